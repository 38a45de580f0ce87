#pragma once
// Converts between UTF-8 text and UTF-16 units, the 16-bit units that the
// quick-macro image and the registry store.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velquin {

// Returns the length in bytes of the character that starts at `pos`: that of
// a whole valid UTF-8 sequence, or 1 for a byte that does not start one (such
// a byte is a character of its own and is kept as it is).
std::size_t Utf8CharLength(std::string_view text, std::size_t pos);

// Returns the code point of the valid sequence of `length` bytes that starts
// at `pos`. The length comes from Utf8CharLength: 2 to 4, or 1 for ASCII.
char32_t Utf8CodePoint(std::string_view text, std::size_t pos, std::size_t length);

// Converts UTF-8 to UTF-16 units. A character beyond U+FFFF becomes a
// surrogate pair, and an invalid byte becomes U+FFFD.
std::u16string Utf8ToUnits(std::string_view text);

// Converts UTF-16 units to UTF-8. A surrogate pair becomes its character. A
// lone surrogate cannot be carried by UTF-8 and becomes U+FFFD here; callers
// that must keep it (decoding) use EscapeUnits instead.
std::string UnitsToUtf8(std::u16string_view units);

// Appends the UTF-8 form of a code point from U+0000 to U+10FFFF. A surrogate
// value gets its three-byte form; callers avoid that.
void AppendUtf8(std::string& out, char32_t codePoint);

// Appends the units of a code point: one unit, or a pair beyond U+FFFF.
void AppendUnits(std::u16string& out, char32_t codePoint);

constexpr bool IsHighSurrogate(char32_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t u)
{
    return u >= 0xD800 && u <= 0xDFFF;
}
constexpr char32_t PairCodePoint(char32_t high, char32_t low)
{
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

} // namespace velquin
