#include "storage/ImageCodec.h"

#include "i18n/Messages.h"
#include "model/CmdIdTable.h"
#include "storage/RecordLines.h"
#include "text/UnitBytes.h"

#include <algorithm>
#include <array>

namespace velquin {

namespace {

constexpr std::int32_t kQuickMacroRun = 4217; // EEID_QUICK_MACRO_RUN cannot be played

using ImageReader = RecordReader<std::uint16_t>;

constexpr RecordFlags kImageFlags{6, 3, 4};

void appendEscaped(std::string& line, std::span<const std::uint16_t> text)
{
    AppendEscapedUnits(line, text);
}

void appendQuoted(std::string& line, std::span<const std::uint16_t> text)
{
    line += " \"";
    appendEscaped(line, text);
    line += '"';
}

// The tokens of one line, as views into it. Every position beyond the last
// token reads as "".
class LineTokens {
public:
    explicit LineTokens(std::string_view line)
        : m_count(SplitMacroLineViews(line, m_tokens))
    {
    }
    std::string_view operator[](std::size_t index) const
    {
        return index < m_count ? m_tokens[index] : std::string_view();
    }

private:
    std::array<std::string_view, 10> m_tokens{};
    std::size_t m_count;
};

// Appends the units of a literal as the image can hold them (up to its first
// unit 0), then the closing 0. Returns how many text units it added.
std::size_t appendText(std::vector<std::uint16_t>& image, std::string_view token)
{
    const std::u16string units = LiteralToUnits(token);
    const std::size_t length = std::min(units.size(), units.find(u'\0'));
    image.insert(image.end(), units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length));
    image.push_back(0);
    return length;
}

void appendFlagTokens(std::vector<std::uint16_t>& record, const LineTokens& tokens, std::size_t first,
                      std::size_t count)
{
    for (std::size_t i = first; i < first + count; ++i)
        record.push_back(tokens[i] == "1" ? 1 : 0);
}

std::uint16_t modeUnit(std::string_view token)
{
    if (token == "0")
        return 0;
    if (token == "1")
        return 1;
    if (token == "2")
        return 2;
    return 3;
}

// Appends the record of one line of a stored kind to `record`. Returns false
// when the line is faulty.
bool encodeLine(CommandKind kind, const LineTokens& tokens, std::vector<std::uint16_t>& record)
{
    record.push_back(static_cast<std::uint16_t>(kind));
    switch (kind) {
    case CommandKind::Cmdid: {
        const std::int32_t number = UsableCmdId(tokens[1]);
        record.push_back(static_cast<std::uint16_t>(static_cast<std::uint32_t>(number) & 0xFFFFu));
        return number != 0 && number != kQuickMacroRun;
    }
    case CommandKind::Put: {
        const std::u16string units = LiteralToUnits(tokens[1]);
        if (units.empty())
            return false;
        record.push_back(static_cast<std::uint16_t>(units.front()));
        return true;
    }
    case CommandKind::Input:
    case CommandKind::Find: {
        if (appendText(record, tokens[1]) == 0)
            return false;
        if (kind == CommandKind::Find)
            appendFlagTokens(record, tokens, 2, 6);
        return true;
    }
    case CommandKind::Rep:
    case CommandKind::Repal: {
        if (appendText(record, tokens[1]) == 0)
            return false;
        appendText(record, tokens[2]);
        appendFlagTokens(record, tokens, 3, kind == CommandKind::Rep ? 3 : 4);
        return true;
    }
    case CommandKind::Conv:
        appendFlagTokens(record, tokens, 1, 6);
        record.push_back(modeUnit(tokens[7]));
        return true;
    case CommandKind::None:
    case CommandKind::Start: break;
    }
    return true;
}

} // namespace

std::vector<std::string> DecodeImage(std::span<const std::uint16_t> units)
{
    const ImageReader reader(units);
    const std::size_t count = units.size();
    std::vector<std::string> lines;
    lines.reserve(count / 2 + 1);
    lines.emplace_back(kStartLine);
    std::size_t pos = 1;
    while (pos < count) {
        const std::uint16_t code = units[pos];
        switch (code) {
        case 1:
        case 2: {
            // A record cut off by the end of the image gives no line.
            if (pos + 1 >= count) {
                pos = count;
                break;
            }
            if (code == 1) {
                // Write the name, or the number when the table does not know it.
                std::string line = "cmdid ";
                if (const CmdIdEntry* entry = FindCmdIdEntry(units[pos + 1]))
                    line += entry->name;
                else
                    line += std::to_string(units[pos + 1]);
                lines.push_back(std::move(line));
            } else {
                std::string line = "put";
                appendQuoted(line, units.subspan(pos + 1, 1));
                lines.push_back(std::move(line));
            }
            pos += 2;
            break;
        }
        default:
            ++pos;
            if (IsTextRecord(code))
                lines.push_back(TextRecordLine(code, reader, pos, kImageFlags, appendEscaped));
            break;
        }
    }
    return lines;
}

void DecodeImageInto(CommandList& list, std::span<const std::uint16_t> units, DecodeMode mode)
{
    std::vector<std::string> lines = DecodeImage(units);
    if (mode == DecodeMode::Replace) {
        list.reset(std::move(lines), 0);
        return;
    }
    if (lines.size() == 1)
        return;
    lines.erase(lines.begin()); // the list keeps its own start
    const int selected = list.selected();
    const std::size_t at = selected < 0 ? 1 : static_cast<std::size_t>(selected) + 1;
    list.insert(at, std::move(lines)); // the selection stays where it is
}

std::optional<CommandKind> EncodeMacroLine(std::string_view line, std::vector<std::uint16_t>& record)
{
    // This is the same step that EncodeMacro takes for each line it parses.
    record.clear();
    const LineTokens tokens(line);
    const CommandKind kind = KindOfToken(tokens[0]);
    if (kind != CommandKind::None && kind != CommandKind::Start && !encodeLine(kind, tokens, record)) {
        record.clear();
        return kind;
    }
    return std::nullopt;
}

std::optional<LineFault> CheckMacroLine(std::string_view line)
{
    std::vector<std::uint16_t> record;
    try {
        if (const std::optional<CommandKind> kind = EncodeMacroLine(line, record))
            return LineFault{*kind, EncodeFaultMessage(*kind)};
    } catch (const HexDigitError& error) {
        return LineFault{KindOfToken(LineTokens(line)[0]), error.what()};
    }
    return std::nullopt;
}

bool StoresAlike(std::string_view a, std::string_view b)
{
    // The record of a line, or an empty record and the message of its refusal.
    struct Stored {
        std::vector<std::uint16_t> record;
        std::string refusal;
    };
    auto store = [](std::string_view line) {
        Stored stored;
        try {
            if (const std::optional<CommandKind> kind = EncodeMacroLine(line, stored.record))
                stored.refusal = EncodeFaultMessage(*kind);
        } catch (const HexDigitError& error) {
            stored.record.clear();
            stored.refusal = error.what();
        }
        return stored;
    };
    const Stored first = store(a);
    const Stored second = store(b);
    return first.record == second.record && first.refusal == second.refusal;
}

std::string EncodeFaultMessage(CommandKind kind)
{
    Message reason;
    switch (kind) {
    case CommandKind::Cmdid: reason = Message::CmdidFault; break;
    case CommandKind::Put: reason = Message::PutFault; break;
    case CommandKind::Input: reason = Message::InputFault; break;
    default: reason = Message::SearchFault; break;
    }
    return Say(Message::CommandFault, KeywordOf(kind), Say(reason));
}

EncodeResult EncodeMacro(const std::vector<std::string>& lines)
{
    EncodeResult result;
    std::vector<std::uint16_t>& image = result.image;
    image.reserve(std::min<std::size_t>(kImageCapacity, 1 + lines.size() * 4));
    image.push_back(kImageMarker);
    // The last record made from a parsed line is image[recordAt, recordAt +
    // recordSize), made from the line recordLine.
    const std::string* recordLine = nullptr;
    std::size_t recordAt = 0;
    std::size_t recordSize = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = image.size();
        if (at > kImageMarkUnits) {
            result.firstLeftOut = i;
            break;
        }
        if (const std::optional<char> c = PlainPutCharacter(lines[i])) {
            // This is the common line of recorded macros, one typed key, so
            // its record is written at once. Two units always fit, as the
            // image holds at most the mark here.
            image.push_back(static_cast<std::uint16_t>(CommandKind::Put));
            image.push_back(static_cast<std::uint16_t>(*c));
            continue;
        }
        if (recordLine != nullptr && *recordLine == lines[i]) {
            // A line equal to the one parsed before stores the same record:
            // recorded macros hold long runs of the same command.
            if (at + recordSize > kImageCapacity) {
                result.firstLeftOut = i;
                break;
            }
            image.resize(at + recordSize);
            std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(recordAt), recordSize,
                        image.begin() + static_cast<std::ptrdiff_t>(at));
            recordAt = at;
            continue;
        }
        const LineTokens tokens(lines[i]);
        const CommandKind kind = KindOfToken(tokens[0]);
        bool usable = true;
        try {
            if (kind != CommandKind::None && kind != CommandKind::Start)
                usable = encodeLine(kind, tokens, image);
        } catch (const HexDigitError& error) {
            throw EncodeHexDigitError(error, i);
        }
        if (!usable) {
            image.clear();
            result.fault = EncodeFault{i, kind, EncodeFaultMessage(kind)};
            return result;
        }
        // A record that would run past the buffer is left out together with
        // every line after it, as the lines beyond the mark are.
        if (image.size() > kImageCapacity) {
            image.resize(at);
            result.firstLeftOut = i;
            break;
        }
        recordLine = &lines[i];
        recordAt = at;
        recordSize = image.size() - at;
    }
    return result;
}

std::string ImageToBytes(std::span<const std::uint16_t> units)
{
    std::string bytes;
    AppendUnitBytes(bytes, units);
    return bytes;
}

std::vector<std::uint16_t> BytesToImage(std::span<const std::uint8_t> bytes)
{
    return UnitsFromBytes<std::vector<std::uint16_t>>(bytes);
}

std::vector<std::uint16_t> BytesToImage(std::string_view bytes)
{
    return BytesToImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace velquin
