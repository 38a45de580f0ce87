/*
 * Turns macro text into the lines of a command list, or names what stands in the way.
 * MacroTextRefusal judges the text as a whole and CommandListOfText does not call it, so a caller
 * has to ask it separately. CommandListOfText splits the text, skips blank lines and stops at the
 * first fault. Its two vectors grow in step, which ties each command to its text line.
 */
#include "cli/MacroText.h"

#include "i18n/Messages.h"
#include "model/CommandList.h"
#include "model/MacroLine.h"
#include "text/TextUnits.h"

namespace velquin {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Returns the 1-based byte column of the first byte that is not part of
// valid UTF-8, or 0 when the line is valid.
std::size_t firstInvalidUtf8(std::string_view line)
{
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t length = Utf8CharLength(line, pos);
        // Length 1 covers both ASCII and a byte that starts no valid sequence; the 0x80 test
        // separates them. "ab\xFF" gives 3.
        if (length == 1 && static_cast<unsigned char>(line[pos]) >= 0x80)
            return pos + 1;
        pos += length;
    }
    return 0;
}

// Returns the fault of one line, or "" when it is a command line.
std::string lineFault(std::string_view line, bool startAllowed)
{
    if (const std::size_t column = firstInvalidUtf8(line))
        return Say(Message::TextInvalidUtf8, column);
    // SplitMacroText drops one CR before a line feed, so this one is inside the line or doubled.
    if (line.find('\r') != std::string_view::npos)
        return Say(Message::TextCarriageReturn);
    const MacroTokens tokens = SplitMacroLine(line, 1);
    const CommandKind kind = KindOfKeyword(tokens[0]);
    if (kind == CommandKind::Start)
        return startAllowed ? std::string() : Say(Message::TextStartNotFirst);
    if (kind == CommandKind::None)
        return Say(Message::TextNotACommand, tokens[0]);
    return {};
}

} // namespace

std::vector<std::string> SplitMacroText(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> lines;
    // A final line feed opens no further line: "a\n" gives one line, "a\n\nb" three.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string MacroTextRefusal(std::string_view text)
{
    // The explicit length keeps the 0 byte, where a plain literal would end.
    static constexpr std::string_view kEq3Start("EQ3\0", 4);
    static constexpr std::string_view kEqmStart("QMD\0", 4);
    if (text.starts_with(kEq3Start))
        return Say(Message::TextIsEq3File);
    if (text.starts_with(kEqmStart))
        return Say(Message::TextIsEqmFile);
    // Comes last because both signatures also contain a 0 byte.
    if (text.find('\0') != std::string_view::npos)
        return Say(Message::TextHasNul);
    return {};
}

MacroTextList CommandListOfText(std::string_view text)
{
    MacroTextList list;
    const std::vector<std::string> lines = SplitMacroText(text);
    list.lines.reserve(lines.size() + 1);
    list.textLines.reserve(lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (isBlank(line))
            continue;
        const bool first = list.lines.empty();
        std::string fault = lineFault(line, first);
        if (!fault.empty()) {
            // The commands before the fault stay in the list; the number counts blank lines too.
            list.fault = MacroTextFault{i + 1, std::move(fault)};
            return list;
        }
        // An empty line followed by a put line gives textLines 0, 2.
        if (first && KindOfLine(line) != CommandKind::Start) {
            list.lines.emplace_back(kStartLine);
            list.textLines.push_back(0);
        }
        list.lines.push_back(line);
        list.textLines.push_back(i + 1);
    }
    // Empty or blank text becomes a lone start line.
    if (list.lines.empty()) {
        list.lines.emplace_back(kStartLine);
        list.textLines.push_back(0);
    }
    return list;
}

} // namespace velquin
