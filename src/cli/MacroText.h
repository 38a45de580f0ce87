#pragma once
// Macro lines as text files hold them: UTF-8, one line each, LF or CR LF.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// The lines of a text: split at LF, one CR before each LF dropped, a final
// line break ends the last line (no empty line after it), a UTF-8 byte
// order mark at the start ignored. Lines are otherwise kept as they stand.
std::vector<std::string> SplitMacroText(std::string_view text);

// The command list a text stands for: `start`, then the text's lines; a
// first line that is a `start` line is that `start` line.
struct MacroTextList {
    std::vector<std::string> lines;
    // Added to an index of `lines` to give the 1-based line of the text.
    std::size_t lineOffset = 0;

    std::size_t textLine(std::size_t index) const { return index + lineOffset; }
};

MacroTextList CommandListOfText(std::string_view text);

} // namespace velquin
