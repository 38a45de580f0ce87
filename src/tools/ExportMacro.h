#pragma once
// Code export: the command list as source text for a plug-in or for Orvantic.

#include <string>
#include <vector>

namespace velquin {

enum class ExportTarget { Plugin = 1, Orvantic = 2 };

// The text that export puts on the clipboard for `lines` (the whole command
// list, "start" first): one line per exported macro line, each ended by
// CR LF; for the plug-in target two comment lines close the text when a put
// of Enter was met. A list with nothing to export gives "".
//
// In a replace statement the search and replacement texts are joined by a
// NUL escape; it is written \000 when the replacement begins with an octal
// digit, so that the digit is not read as part of the escape.
std::string ExportMacro(const std::vector<std::string>& lines, ExportTarget target);

} // namespace velquin
