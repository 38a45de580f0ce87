#include "storage/WrittenAsStored.h"

#include "i18n/Messages.h"
#include "model/CmdIdTable.h"
#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "storage/ImageCodec.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velquin {

namespace {

bool isStrictHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Returns true for a quoted text closed by its own quote that holds no other
// bare quote and only the escapes of the strict form. A `\x` with small
// letters among its digits is refused: `\x41bc` reads as one unit, which a
// writer of `\x41` followed by "bc" did not mean.
bool isStrictText(std::string_view token)
{
    if (token.size() < 2 || token.front() != '"' || token.back() != '"')
        return false;
    const std::string_view body = token.substr(1, token.size() - 2);
    for (std::size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c == '"')
            return false;
        if (c != '\\') {
            ++i;
            continue;
        }
        if (i + 1 >= body.size())
            return false; // The closing quote was escaped.
        const char next = body[i + 1];
        if (IsPairLetter(next)) {
            i += 2;
        } else if (next == 'x') {
            if (i + 6 > body.size())
                return false;
            for (std::size_t d = i + 2; d < i + 6; ++d)
                if (!isStrictHexDigit(body[d]))
                    return false;
            i += 6;
        } else {
            return false;
        }
    }
    return true;
}

bool isFlag(std::string_view token)
{
    return token == "0" || token == "1";
}

// Returns the number of tokens of each kind, keyword included.
std::size_t tokenCount(CommandKind kind)
{
    switch (kind) {
    case CommandKind::Cmdid:
    case CommandKind::Put:
    case CommandKind::Input: return 2;
    case CommandKind::Find:
    case CommandKind::Conv: return 8;
    case CommandKind::Rep: return 6;
    case CommandKind::Repal: return 7;
    case CommandKind::None:
    case CommandKind::Start: break;
    }
    return 0;
}

void appendUnits(std::vector<std::uint16_t>& record, std::string_view token)
{
    for (const char16_t unit : LiteralToUnits(token))
        record.push_back(static_cast<std::uint16_t>(unit));
}

// Returns the record that a strictly written line says, or nullopt when the
// line is not written strictly.
std::optional<std::vector<std::uint16_t>> recordSaid(CommandKind kind, std::span<const std::string_view> tokens)
{
    if (tokens.size() != tokenCount(kind))
        return std::nullopt;
    std::vector<std::uint16_t> record{static_cast<std::uint16_t>(kind)};
    const auto text = [&](std::size_t index, bool closed) {
        if (!isStrictText(tokens[index]))
            return false;
        appendUnits(record, tokens[index]);
        if (closed)
            record.push_back(0);
        return true;
    };
    const auto flags = [&](std::size_t first, std::size_t count) {
        for (std::size_t i = first; i < first + count; ++i) {
            if (!isFlag(tokens[i]))
                return false;
            record.push_back(tokens[i] == "1" ? 1 : 0);
        }
        return true;
    };
    switch (kind) {
    case CommandKind::Cmdid: {
        if (tokens[1].starts_with('"'))
            return std::nullopt;
        const std::int32_t number = UsableCmdId(tokens[1]);
        if (number <= 0 || number > 0xFFFF)
            return std::nullopt;
        record.push_back(static_cast<std::uint16_t>(number));
        return record;
    }
    case CommandKind::Put: return text(1, false) ? std::optional(record) : std::nullopt;
    case CommandKind::Input: return text(1, true) ? std::optional(record) : std::nullopt;
    case CommandKind::Find: return text(1, true) && flags(2, 6) ? std::optional(record) : std::nullopt;
    case CommandKind::Rep:
    case CommandKind::Repal:
        return text(1, true) && text(2, true) && flags(3, kind == CommandKind::Rep ? 3 : 4) ? std::optional(record)
                                                                                            : std::nullopt;
    case CommandKind::Conv: {
        if (!flags(1, 6))
            return std::nullopt;
        const std::string_view mode = tokens[7];
        if (mode.size() != 1 || mode[0] < '0' || mode[0] > '3')
            return std::nullopt;
        record.push_back(static_cast<std::uint16_t>(mode[0] - '0'));
        return record;
    }
    case CommandKind::None:
    case CommandKind::Start: break;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> StoredOtherThanWritten(std::string_view line)
{
    // The common keystroke line needs no further checks.
    if (line.size() == 7 && PlainPutCharacter(std::string(line)))
        return std::nullopt;
    std::vector<std::uint16_t> stored;
    try {
        if (EncodeMacroLine(line, stored))
            return std::nullopt; // The line has a fault of its own.
    } catch (const HexDigitError&) {
        return std::nullopt; // The line has a fault of its own here too.
    }
    if (stored.empty())
        return std::nullopt; // The line stores nothing.
    // Split one token more than any kind takes, so that an extra one is seen.
    std::array<std::string_view, 9> tokens{};
    const std::size_t count = SplitMacroLineViews(line, tokens);
    const CommandKind kind = KindOfToken(tokens[0]);
    if (recordSaid(kind, std::span<const std::string_view>(tokens.data(), count)) == stored)
        return std::nullopt;
    std::vector<std::uint16_t> image{kImageMarker};
    image.insert(image.end(), stored.begin(), stored.end());
    // The decoded lines are start, then the line.
    const std::vector<std::string> lines = DecodeImage(image);
    return lines.size() < 2 ? std::string() : lines[1];
}

std::string StoredOtherThanWrittenMessage(std::string_view stored)
{
    return Say(Message::StoredOtherThanWritten, stored);
}

} // namespace velquin
