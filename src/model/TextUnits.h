#pragma once
// UTF-8 text and the 16-bit units that the quick-macro image stores.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velquin {

// Length in bytes of the character that starts at `pos`: a whole valid UTF-8
// sequence, or 1 for a byte that does not start one (such a byte is a
// character of its own and is kept as it is).
std::size_t Utf8CharLength(std::string_view text, std::size_t pos);

// UTF-8 to UTF-16 units: a character beyond U+FFFF becomes a surrogate pair,
// an invalid byte becomes U+FFFD.
std::u16string Utf8ToUnits(std::string_view text);

// Utf8ToUnits written at `out`, which has room for text.size() units (no
// text gives more); returns how many units it wrote.
std::size_t Utf8ToUnitsAt(std::string_view text, char16_t* out);
std::size_t Utf8ToUnitsAt(std::string_view text, std::uint16_t* out);

// UTF-16 units to UTF-8: a surrogate pair becomes its character. A lone
// surrogate cannot be carried by UTF-8 and becomes U+FFFD here; callers that
// must keep it (decoding) use EscapeUnits instead.
std::string UnitsToUtf8(std::u16string_view units);

// Appends the UTF-8 form of a code point (U+0000 to U+10FFFF; a surrogate
// value is written as its three-byte form, which callers avoid).
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace velquin
