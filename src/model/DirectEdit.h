#pragma once
// The text rules of direct edit mode, in which the whole command list except
// its "start" line is edited as plain text.
//
// Line breaks: the editor text uses "\n" between lines, as a Qt text
// document hands out its plain text. When reading a text, "\r\n" and a lone
// "\r" count as line breaks as well, so pasted Windows text applies the same.
// Lines and columns count from 0; a column counts whole characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/MacroLine.h"

namespace velquin {

class CommandList;

struct EditorText {
    std::string text;      // every line after "start", each followed by "\n"
    std::size_t caretLine; // the editor line of the selected list line
};

// Returns the editor text of a list, with the caret in the selected line's
// place: editor line s - 1 for list index s, and line 0 when "start" is
// selected.
EditorText LoadEditorText(const CommandList& list);

// Returns the lines of `text` that become the command list after "start",
// in order. Each line is trimmed of bytes up to 0x20 at both ends. It is kept
// when its first word (up to the first space or tab, ASCII case ignored) is
// one of the seven stored keywords, and dropped otherwise. A kept line is
// the trimmed line as typed.
std::vector<std::string> ApplyEditorText(std::string_view text);

// Returns one line of the editor text (with no line break in it) as
// applying keeps it: trimmed when its first word is a stored keyword, and
// nullopt (dropped) otherwise.
std::optional<std::string_view> KeptEditorLine(std::string_view line);

// Returns the number of lines of `text`. An empty last line after a final
// line break is not counted, so "" has 0 lines and "a\n" has 1.
std::size_t CountEditorLines(std::string_view text);

// Where an add command types its default line into the editor text.
struct EditorInsertion {
    enum class Place {
        LineStart, // insert before line `line`
        TextEnd,   // append at the end of the text
    };
    Place place = Place::LineStart;
    std::size_t line = 0;        // for LineStart: the line the text goes before
    std::string inserted;        // the default line with its line break
    std::size_t caretLine = 0;   // line of the new default line afterwards
    std::size_t caretColumn = 0; // caret column in it, in characters
};

// Returns the caret column in a fresh default line of `kind`, which is where
// its first argument is typed: after "cmdid ", between the first pair of
// quotes, or before the first flag of "conv". It is 0 for Start and None.
std::size_t DefaultLineCaretColumn(CommandKind kind);

// Plans how to type the default line of `kind` with the caret on line
// `caretLine` of `text`. On the empty line after a final line break, or in
// an empty text, the line goes there; otherwise it goes below the caret's
// line.
EditorInsertion PlanEditorInsertion(std::string_view text, std::size_t caretLine, CommandKind kind);

// Returns `text` with `insertion` carried out.
std::string ApplyEditorInsertion(std::string_view text, const EditorInsertion& insertion);

// Returns the byte offset of the start of line `line` of `text`, or
// text.size() when the text has fewer lines.
std::size_t EditorLineOffset(std::string_view text, std::size_t line);

} // namespace velquin
