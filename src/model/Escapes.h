#pragma once
// Escape sequences and quoted literals of macro lines.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velquin {

// A `\x` escape holding a character that is not a hexadecimal digit.
// what() is the user's message Message::NotAnInteger.
class HexDigitError : public std::runtime_error {
public:
    explicit HexDigitError(std::string character);
    const std::string& character() const { return m_character; }

private:
    std::string m_character;
};

// A token as displayed: leading quote (and a closing one) removed, escapes
// left as typed. A token that does not begin with a quote gives "".
std::string UnquoteToken(std::string_view token);

// Plain UTF-8 text to escaped text (tab, LF, CR, quote, backslash escaped).
std::string EscapeText(std::string_view text);

// Stored units to escaped text, as decoding writes them: like EscapeText of
// the units' UTF-8, and a unit UTF-8 cannot carry (a lone surrogate) or the
// unit 0 written as `\x` with four upper-case hexadecimal digits, so that
// the same units come back from LiteralToUnits.
std::string EscapeUnits(std::u16string_view units);

// EscapeUnits appended to `out`, for building a line in place; also over
// the units of an image as they are read.
void AppendEscapedUnits(std::string& out, std::u16string_view units);
void AppendEscapedUnits(std::string& out, std::span<const std::uint16_t> units);

// '"' + EscapeText(text) + '"'
std::string QuoteText(std::string_view text);

// A quoted literal to the units the image stores. Throws HexDigitError.
std::u16string LiteralToUnits(std::string_view token);

// LiteralToUnits written at `out`, which has room for token.size() units
// (no literal gives more); returns how many units it wrote. Throws
// HexDigitError, having written anything up to token.size() units.
std::size_t LiteralToUnitsAt(std::string_view token, std::uint16_t* out);

// The part of a put's text as displayed (escapes as typed, see
// UnquoteToken) that spells the one unit the line stores: a `\x` escape with
// its four digit positions (fewer at the end of the text), a backslash with
// the character after it, else the first character; "" for "". Characters
// are never cut: one beyond U+FFFF stays whole. The put box holds this, so
// the line it writes stores the same unit, or fails with the same message,
// as the line it shows.
std::string_view PutSpelling(std::string_view text);

// Value 0..15 of one `\x` digit (a single unit); the empty text gives 0.
// Throws HexDigitError for anything else.
int HexDigitValue(std::u16string_view digit);

} // namespace velquin
