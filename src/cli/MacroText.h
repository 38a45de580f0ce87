#pragma once
// Reads macro lines as text files hold them: UTF-8, one per line, ended by LF
// or CR LF. The tool reads them strictly: a line that is no command is a
// fault, not a line that stores nothing, since nobody looks at a file before
// it is stored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// Macro text longer than this is not read. The limit is far more than the
// largest macro an image can hold.
inline constexpr std::size_t kMacroTextMaxSize = 16u * 1024u * 1024u;
inline constexpr const char* kMacroTextMaxSizeText = "16 MiB";

// Returns the lines of a text. The text is split at LF, and one CR before
// each LF is dropped. A final line break ends the last line (no empty line
// follows it), and a UTF-8 byte order mark at the start is ignored. Lines are
// otherwise kept as they stand.
std::vector<std::string> SplitMacroText(std::string_view text);

// Says why a whole text is not macro lines at all: it begins with the header
// of an *.eq3 or *.eqm file, or it holds a NUL byte. Returns "" when the text
// may be read.
std::string MacroTextRefusal(std::string_view text);

struct MacroTextFault {
    std::size_t line = 0; // 1-based line of the text
    std::string message;
};

// The command list that a text stands for, as a whole macro (see
// CommandList.h): `start`, then the text's command lines. A text may leave
// `start` out. Blank lines (only spaces and tabs) are skipped, and a first
// line `start` is taken as the list's `start`. Every other line must be one
// of the seven stored kinds and valid UTF-8 without a lone CR; otherwise the
// first such line is the fault.
struct MacroTextList {
    std::vector<std::string> lines;
    std::vector<std::size_t> textLines; // 1-based text line of each of `lines`; 0 for an added start
    std::optional<MacroTextFault> fault;

    std::size_t textLine(std::size_t index) const { return index < textLines.size() ? textLines[index] : 0; }
};

// Call only on a text MacroTextRefusal accepts.
MacroTextList CommandListOfText(std::string_view text);

} // namespace velquin
