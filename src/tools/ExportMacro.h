#pragma once
// Code export: the command list as source text for a plug-in or for Orvantic.

#include <string>
#include <vector>

namespace velquin {

enum class ExportTarget { Plugin = 1, Orvantic = 2 };

// The text that export puts on the clipboard for `lines` (a whole macro,
// "start" first; see CommandList.h): one line per exported macro line, each ended by
// CR LF; for the plug-in target two comment lines close the text when a put
// of Enter was met. A list with nothing to export gives "".
//
// The plug-in target writes a cmdid name as the command table spells it and
// a cmdid number in decimal. It writes each quoted text as a C wide-string literal that
// holds the same units as the macro text: text with only the escapes \t \n
// \r \" \\ stays as written; a \x escape gets all four digits (and the
// literal is split when a hexadecimal digit follows it, which C would read
// into the escape), a backslash that starts no escape is doubled, a bare
// quote is escaped, a raw control character other than tab (a 0 byte would
// cut the clipboard text short) becomes a \x escape of the same unit, a
// missing closing quote is added. In a replace
// statement the two texts are joined by a NUL escape, written \000 when the
// replacement begins with an octal digit. The Orvantic target writes the
// tokens exactly as they stand.
std::string ExportMacro(const std::vector<std::string>& lines, ExportTarget target);

} // namespace velquin
