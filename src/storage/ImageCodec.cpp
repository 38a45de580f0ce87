#include "storage/ImageCodec.h"

#include "model/CmdIdTable.h"

#include <algorithm>
#include <array>

namespace velquin {

namespace {

constexpr std::int32_t kQuickMacroRun = 4217; // EEID_QUICK_MACRO_RUN cannot be played

// Reads records of one image; every access past the end gives 0 and never
// touches memory beyond the image.
class ImageReader {
public:
    explicit ImageReader(std::span<const std::uint16_t> units) : m_units(units) {}

    std::size_t size() const { return m_units.size(); }
    std::uint16_t at(std::size_t index) const { return index < m_units.size() ? m_units[index] : 0; }

    // Units from `pos` up to the next 0 or the end; `pos` moves past the 0.
    std::span<const std::uint16_t> text(std::size_t& pos) const
    {
        const std::size_t end = m_units.size();
        const std::size_t from = pos < end ? pos : end;
        std::size_t stop = from;
        while (stop < end && m_units[stop] != 0)
            ++stop;
        pos = stop + 1;
        return m_units.subspan(from, stop - from);
    }

private:
    std::span<const std::uint16_t> m_units;
};

void appendQuoted(std::string& line, std::span<const std::uint16_t> text)
{
    line += " \"";
    AppendEscapedUnits(line, text);
    line += '"';
}

void appendFlags(std::string& line, const ImageReader& reader, std::size_t& pos, int count)
{
    for (int i = 0; i < count; ++i)
        line += reader.at(pos++) != 0 ? " 1" : " 0";
}

// Tokens of one line, as views into it; every position beyond the last
// token reads as "".
class LineTokens {
public:
    explicit LineTokens(std::string_view line) : m_count(SplitMacroLineViews(line, m_tokens)) {}
    std::string_view operator[](std::size_t index) const
    {
        return index < m_count ? m_tokens[index] : std::string_view();
    }

private:
    std::array<std::string_view, 10> m_tokens{};
    std::size_t m_count;
};

// Appends the units of a literal as the image can hold them (up to its
// first unit 0) and the closing 0; returns how many text units it added.
std::size_t appendText(std::vector<std::uint16_t>& record, std::string_view token)
{
    const std::u16string units = LiteralToUnits(token);
    const std::size_t length = std::min(units.find(u'\0'), units.size());
    record.insert(record.end(), units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length));
    record.push_back(0);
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

// The character of a line `put "c"` written exactly so, with c printable
// ASCII other than a quote or a backslash: the common line of recorded
// macros, whose record is the code and c.
std::optional<char> plainPutCharacter(std::string_view line)
{
    if (line.size() != 7 || line.substr(0, 5) != "put \"" || line[6] != '"')
        return std::nullopt;
    const char c = line[5];
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\')
        return std::nullopt;
    return c;
}

// Encodes one line into `record` (empty for a line that stores nothing);
// returns false when the line is faulty.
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
    case CommandKind::Start:
        break;
    }
    record.clear();
    return true;
}

} // namespace

std::vector<std::string> DecodeImage(std::span<const std::uint16_t> units)
{
    const ImageReader reader(units);
    const std::size_t count = units.size();
    std::vector<std::string> lines;
    lines.reserve(count / 2);
    std::size_t pos = 1;
    while (pos < count) {
        const std::uint16_t code = units[pos];
        switch (code) {
        case 1: {
            if (pos + 1 >= count) {
                pos = count;
                break;
            }
            const std::uint16_t number = units[pos + 1];
            std::size_t next = pos + 2;
            std::size_t run = 1;
            while (next + 1 < count && units[next] == 1 && units[next + 1] == number) {
                ++run;
                next += 2;
            }
            std::string line = "cmdid " + CmdIdToText(number);
            for (std::size_t i = 1; i < run; ++i)
                lines.push_back(line);
            lines.push_back(std::move(line));
            pos = next;
            break;
        }
        case 2: {
            if (pos + 1 >= count) {
                pos = count;
                break;
            }
            const char16_t unit = static_cast<char16_t>(units[pos + 1]);
            if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
                // The common case, a printable ASCII character, built at once.
                const char text[] = {'p', 'u', 't', ' ', '"', static_cast<char>(unit), '"'};
                lines.emplace_back(text, sizeof text);
            } else {
                std::string line = "put";
                appendQuoted(line, units.subspan(pos + 1, 1));
                lines.push_back(std::move(line));
            }
            pos += 2;
            break;
        }
        case 3: {
            ++pos;
            std::string line = "input";
            appendQuoted(line, reader.text(pos));
            lines.push_back(std::move(line));
            break;
        }
        case 4: {
            ++pos;
            std::string line = "find";
            appendQuoted(line, reader.text(pos));
            appendFlags(line, reader, pos, 6);
            lines.push_back(std::move(line));
            break;
        }
        case 5:
        case 6: {
            ++pos;
            std::string line = code == 5 ? "rep" : "repal";
            appendQuoted(line, reader.text(pos));
            appendQuoted(line, reader.text(pos));
            appendFlags(line, reader, pos, code == 5 ? 3 : 4);
            lines.push_back(std::move(line));
            break;
        }
        case 7: {
            ++pos;
            std::string line = "conv";
            appendFlags(line, reader, pos, 6);
            const std::uint16_t mode = reader.at(pos++);
            line += mode <= 2 ? std::array{" 0", " 1", " 2"}[mode] : " 3";
            lines.push_back(std::move(line));
            break;
        }
        default:
            ++pos;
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
    if (lines.empty())
        return;
    const int selected = list.selected();
    const std::size_t at = selected < 0 ? 1 : static_cast<std::size_t>(selected) + 1;
    list.insert(at, std::move(lines)); // the selection stays where it is

}

std::optional<CommandKind> EncodeMacroLine(std::string_view line, std::vector<std::uint16_t>& record)
{
    record.clear();
    if (const std::optional<char> c = plainPutCharacter(line)) {
        record.push_back(static_cast<std::uint16_t>(CommandKind::Put));
        record.push_back(static_cast<std::uint16_t>(*c));
        return std::nullopt;
    }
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

std::string EncodeFaultMessage(CommandKind kind)
{
    std::string_view reason;
    switch (kind) {
    case CommandKind::Cmdid:
        reason = "コマンドIDの設定が正しくありません。";
        break;
    case CommandKind::Put:
        reason = "文字が入力されていません。";
        break;
    case CommandKind::Input:
        reason = "文字列の入力がされていません。";
        break;
    default:
        reason = "検索文字列の入力がされていません。";
        break;
    }
    std::string message = "【";
    message += KeywordOf(kind);
    message += "】命令のエラー\r\n\r\n";
    message += reason;
    return message;
}

EncodeResult EncodeMacro(const std::vector<std::string>& lines)
{
    EncodeResult result;
    result.image.reserve(std::min<std::size_t>(kImageCapacity, 1 + lines.size() * 4));
    result.image.push_back(kImageMarker);
    std::vector<std::uint16_t> record;
    const std::string* recordLine = nullptr; // the line `record` was made from
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (result.image.size() > kImageMarkUnits) {
            result.firstLeftOut = i;
            break;
        }
        // A line equal to the one before stores the same record: recorded
        // macros hold long runs of identical lines.
        if (recordLine == nullptr || *recordLine != lines[i]) {
            recordLine = nullptr;
            record.clear();
            if (const std::optional<char> c = plainPutCharacter(lines[i])) {
                // What EncodeMacroLine makes of it, without the call.
                record.clear();
                record.push_back(static_cast<std::uint16_t>(CommandKind::Put));
                record.push_back(static_cast<std::uint16_t>(*c));
            } else {
                std::optional<CommandKind> faulty;
                try {
                    faulty = EncodeMacroLine(lines[i], record);
                } catch (const HexDigitError& error) {
                    throw EncodeHexDigitError(error, i);
                }
                if (faulty) {
                    result.image.clear();
                    result.fault = EncodeFault{i, *faulty, EncodeFaultMessage(*faulty)};
                    return result;
                }
            }
            recordLine = &lines[i];
        }
        // A record that would run past the buffer is left out together with
        // every line after it, as the lines beyond the mark are.
        if (result.image.size() + record.size() > kImageCapacity) {
            result.firstLeftOut = i;
            break;
        }
        if (record.size() <= 4) {
            for (const std::uint16_t unit : record)
                result.image.push_back(unit);
        } else {
            result.image.insert(result.image.end(), record.begin(), record.end());
        }
    }
    return result;
}

std::string ImageToBytes(std::span<const std::uint16_t> units)
{
    std::string bytes(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<char>(units[i] & 0xFFu);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

std::vector<std::uint16_t> BytesToImage(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint16_t> units(bytes.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return units;
}

std::vector<std::uint16_t> BytesToImage(std::string_view bytes)
{
    return BytesToImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace velquin
