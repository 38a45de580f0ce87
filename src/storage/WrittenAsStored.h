#pragma once
// Decides whether a macro line stores exactly what it says. Saving reads a line
// leniently: a missing closing quote, flags written "2" or "yes", a missing
// mode, an unknown escape or an extra argument are all stored somehow, as
// something other than what was written. Read strictly, a line says what it
// stores only when it has each argument of its kind, in its form: texts in
// double quotes with the escapes \t \n \r \" \\ and \x with four digits
// (decimal digits or the capitals A to F, as decoding writes them), flags
// "0" or "1", a conv mode "0" to "3", and a command reference that names or
// numbers a command; the keyword may be written in any letter case and the
// tokens may be parted by any blanks.

#include <optional>
#include <string>
#include <string_view>

namespace velquin {

// Returns the line that decoding would write for what saving `line` stores,
// when that is not what the line says. Returns nullopt when the line says
// exactly what it stores, stores nothing (`start`, a line of no kind), or
// cannot be stored at all (saving reports its fault).
std::optional<std::string> StoredOtherThanWritten(std::string_view line);

// Returns the message that tells the user so, naming the stored line.
std::string StoredOtherThanWrittenMessage(std::string_view stored);

} // namespace velquin
