#pragma once
// This module reads and writes the escape sequences and quoted literals of
// macro lines.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velquin {

// A backslash pair of escaped text holds the character it stands for and
// the letter written after the backslash.
struct PairEscape {
    char character;
    char letter;
};

// These are the five backslash pairs of macro texts. Escaping writes each
// of these characters as its pair, and reading turns each pair back into
// its character.
inline constexpr std::array<PairEscape, 5> kPairEscapes = {{
    {'\t', 't'},
    {'\n', 'n'},
    {'\r', 'r'},
    {'"', '"'},
    {'\\', '\\'},
}};

// This gives the letter of the pair that escaped text writes for
// `character`, or 0 when the character is written as it is.
constexpr char PairEscapeLetter(char character)
{
    for (const PairEscape& pair : kPairEscapes)
        if (pair.character == character)
            return pair.letter;
    return 0;
}

// This gives the character that the pair with `letter` after the backslash
// stands for, or 0 when a backslash before `letter` makes no pair.
constexpr char PairEscapeCharacter(char letter)
{
    for (const PairEscape& pair : kPairEscapes)
        if (pair.letter == letter)
            return pair.character;
    return 0;
}

// This is true when a backslash before `letter` makes one of the five pairs.
constexpr bool IsPairLetter(char letter)
{
    return PairEscapeCharacter(letter) != 0;
}

// This error reports a `\x` escape holding a character that is not a
// hexadecimal digit. Its what() is the user's message Message::NotAnInteger.
class HexDigitError : public std::runtime_error {
public:
    explicit HexDigitError(std::string character);
    const std::string& character() const { return m_character; }

private:
    std::string m_character;
};

// This gives a token as displayed: the leading quote (and a closing one) is
// removed and the escapes are left as typed. A token that does not begin
// with a quote gives "".
std::string UnquoteToken(std::string_view token);

// This turns plain UTF-8 text into escaped text, writing each character of
// kPairEscapes as its pair.
std::string EscapeText(std::string_view text);

// This turns stored units into escaped text, as decoding writes them. It
// is like EscapeText of the units' UTF-8, and it writes a unit UTF-8 cannot
// carry (a lone surrogate) or the unit 0 as `\x` with four upper-case
// hexadecimal digits, so that the same units come back from LiteralToUnits.
std::string EscapeUnits(std::u16string_view units);

// These append EscapeUnits of the units to `out`, for building a line in
// place; the second one reads the units of an image as they are stored.
void AppendEscapedUnits(std::string& out, std::u16string_view units);
void AppendEscapedUnits(std::string& out, std::span<const std::uint16_t> units);

// This gives EscapeText(text) between two quotes.
std::string QuoteText(std::string_view text);

// This turns a quoted literal into the units the image stores. It throws
// HexDigitError for a bad `\x` digit.
std::u16string LiteralToUnits(std::string_view token);

// This gives the part of a put's text as displayed (escapes as typed, see
// UnquoteToken) that spells the one unit the line stores. That is a `\x`
// escape with its four digit positions (fewer at the end of the text), a
// backslash with the character after it, or else the first character; ""
// gives "". Characters are never cut: one beyond U+FFFF stays whole. The
// put box holds this part, so the line it writes stores the same unit, or
// fails with the same message, as the line it shows.
std::string_view PutSpelling(std::string_view text);

// This gives the value 0 to 15 of one `\x` digit (a single unit), and 0
// for the empty text. It throws HexDigitError for anything else.
int HexDigitValue(std::u16string_view digit);

} // namespace velquin
