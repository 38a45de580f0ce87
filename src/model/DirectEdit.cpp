#include "model/DirectEdit.h"

#include "model/CommandList.h"
#include "text/Ascii.h"

#include <algorithm>

namespace velquin {

namespace {

// Returns the length of the line break at `pos` ("\r\n", "\n" or "\r"), or 0
// when there is none.
std::size_t breakLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (text[pos] == '\n')
        return 1;
    if (text[pos] == '\r')
        return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    return 0;
}

// Calls `visit(line)` for every line of `text`. A final empty line after the
// last break does not count as a line.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit)
{
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t len = breakLength(text, pos);
        if (len == 0) {
            ++pos;
            continue;
        }
        visit(text.substr(start, pos - start));
        pos += len;
        start = pos;
    }
    if (start < text.size())
        visit(text.substr(start));
}

// Returns the number of line breaks in `text`.
std::size_t countBreaks(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = breakLength(text, pos);
        if (len == 0) {
            ++pos;
        } else {
            ++count;
            pos += len;
        }
    }
    return count;
}

bool isTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trim(std::string_view line)
{
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && isTrimmed(line[begin]))
        ++begin;
    while (end > begin && isTrimmed(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

// Returns the first word of `line`, lowered. It ends at the first space or
// tab; double quotes mean nothing here.
std::string firstWordLowered(std::string_view line)
{
    const std::size_t end = line.find_first_of(" \t");
    return AsciiLowered(line.substr(0, end));
}

bool isStoredKeyword(std::string_view word)
{
    const CommandKind kind = KindOfKeyword(word);
    return kind != CommandKind::None && kind != CommandKind::Start;
}

} // namespace

EditorText LoadEditorText(const CommandList& list)
{
    EditorText result;
    const auto& lines = list.lines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        result.text += lines[i];
        result.text += '\n';
    }
    const int selected = list.selected();
    result.caretLine = selected > 0 ? static_cast<std::size_t>(selected - 1) : 0;
    return result;
}

std::optional<std::string_view> KeptEditorLine(std::string_view line)
{
    const std::string_view trimmed = trim(line);
    if (trimmed.empty() || !isStoredKeyword(firstWordLowered(trimmed)))
        return std::nullopt;
    return trimmed;
}

std::vector<std::string> ApplyEditorText(std::string_view text)
{
    std::vector<std::string> kept;
    forEachLine(text, [&kept](std::string_view raw) {
        if (const std::optional<std::string_view> line = KeptEditorLine(raw))
            kept.emplace_back(*line);
    });
    return kept;
}

std::size_t CountEditorLines(std::string_view text)
{
    std::size_t count = 0;
    forEachLine(text, [&count](std::string_view) { ++count; });
    return count;
}

std::size_t EditorLineOffset(std::string_view text, std::size_t line)
{
    std::size_t pos = 0;
    std::size_t current = 0;
    while (current < line && pos < text.size()) {
        const std::size_t len = breakLength(text, pos);
        if (len == 0) {
            ++pos;
        } else {
            pos += len;
            ++current;
        }
    }
    return current == line ? pos : text.size();
}

std::size_t DefaultLineCaretColumn(CommandKind kind)
{
    switch (kind) {
    case CommandKind::Cmdid: return 6; // after "cmdid "
    case CommandKind::Put: return 5;   // put "|"
    case CommandKind::Input: return 7; // input "|"
    case CommandKind::Find: return 6;  // find "|"
    case CommandKind::Rep: return 5;   // rep "|"
    case CommandKind::Repal: return 7; // repal "|"
    case CommandKind::Conv: return 5;  // conv |0
    case CommandKind::Start:
    case CommandKind::None: break;
    }
    return 0;
}

EditorInsertion PlanEditorInsertion(std::string_view text, std::size_t caretLine, CommandKind kind)
{
    // The caret can stand on one line more than there are breaks; the last
    // one is the empty line after a final break (or the empty text).
    const std::size_t lines = CountEditorLines(text);
    const std::size_t caret = std::min(caretLine, countBreaks(text));
    const std::string defaultLine = DefaultLine(kind);

    EditorInsertion insertion;
    insertion.caretColumn = DefaultLineCaretColumn(kind);
    if (caret == lines) {
        // On the empty last line, or in an empty text, the line goes here.
        insertion.place = EditorInsertion::Place::LineStart;
        insertion.line = caret;
        insertion.inserted = defaultLine + '\n';
        insertion.caretLine = caret;
    } else if (caret + 1 <= countBreaks(text)) {
        // A line break ends the caret's line, so the new line goes after it.
        insertion.place = EditorInsertion::Place::LineStart;
        insertion.line = caret + 1;
        insertion.inserted = defaultLine + '\n';
        insertion.caretLine = caret + 1;
    } else {
        // The caret's line is the last and has no line break.
        insertion.place = EditorInsertion::Place::TextEnd;
        insertion.line = caret + 1;
        insertion.inserted = '\n' + defaultLine;
        insertion.caretLine = caret + 1;
    }
    return insertion;
}

std::string ApplyEditorInsertion(std::string_view text, const EditorInsertion& insertion)
{
    std::string result(text);
    const std::size_t at = insertion.place == EditorInsertion::Place::TextEnd ? result.size()
                                                                              : EditorLineOffset(text, insertion.line);
    result.insert(at, insertion.inserted);
    return result;
}

} // namespace velquin
