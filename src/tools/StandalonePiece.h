#pragma once
// Escaped text made safe to join with other escaped text inside one quoted
// literal.

#include <optional>
#include <string>
#include <string_view>

namespace velquin {

// The escaped text `piece` (a literal's body as UnquoteToken gives it),
// written so that it stores the same units when it stands between quotes
// next to other pieces: a bare double quote becomes \", a backslash that
// starts no escape becomes \\, a \x escape cut short by the end gets its
// missing digits as 0, a byte that starts no UTF-8 character becomes
// \xFFFD (the unit it stores). Well-formed escaped text comes back
// unchanged.
// Gives nothing when no such form exists: a \x escape with a bad digit
// (the line keeps its error) or the unit 0 (which would cut a stored text
// short).
std::optional<std::string> StandalonePiece(std::string_view piece);

// The first character or escape of `piece` as a literal reads it: one of
// \t \n \r \" \\, a \x escape with up to four digits, a lone backslash, or
// one UTF-8 character. Empty for an empty piece.
std::string_view FirstLiteralItem(std::string_view piece);

} // namespace velquin
