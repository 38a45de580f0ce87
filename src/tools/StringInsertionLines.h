#pragma once
// Simple string insertion: typed text as input and Enter lines.

#include <string>
#include <string_view>
#include <vector>

namespace velquin {

enum class InsertedText {
    Plain,   // plain text, escaped here
    Escaped, // already written with escape sequences, used as typed
};

// The lines that inserting `text` adds after the selected line, in order:
// `input "…"` for each non-empty text line and `put "\r"` for each line
// break, a final line break included. An empty last line after a final line
// break is no line of its own.
//
// Line breaks: the dialog's own breaks are CR LF; "\r\n", "\n" and a lone
// "\r" each count as one line break, so text from a Qt text box ("\n") and
// pasted Windows text give the same lines.
//
// The window inserts the result at selected + 1 and, when it is not empty,
// selects its first line.
std::vector<std::string> StringInsertionLines(std::string_view text, InsertedText form);

} // namespace velquin
