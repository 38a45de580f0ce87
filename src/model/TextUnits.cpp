/*
 * Converts between UTF-8 text and 16-bit units, replacing what the target form cannot hold with
 * U+FFFD instead of failing. Utf8CharLength decides what counts as a valid sequence, and the UTF-8
 * to units direction relies on it for everything but ASCII and the common three-byte characters,
 * which it decodes in place. Both overloads of Utf8ToUnitsAt and the string form Utf8ToUnits share
 * one template, so they give the same units for the same text. Both string conversions allocate
 * for the worst case, write through a raw pointer without checking room, and then cut the string
 * to what was written.
 */
#include "model/TextUnits.h"

namespace velquin {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

unsigned char byteAt(std::string_view text, std::size_t pos)
{
    return static_cast<unsigned char>(text[pos]);
}

// Tests for a byte in the given range and answers false past the end, so a sequence cut off by the
// end of the text counts as invalid. The narrower ranges are for second bytes whose lead byte
// rules some values out.
bool isContinuation(std::string_view text, std::size_t pos, unsigned char low = 0x80,
                    unsigned char high = 0xBF)
{
    if (pos >= text.size())
        return false;
    const unsigned char b = byteAt(text, pos);
    return b >= low && b <= high;
}

} // namespace

// The lead byte carries the top bits and each later byte six more. U+3042, for example, takes the
// three-byte branch and gives E3 81 82.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Utf8CharLength(std::string_view text, std::size_t pos)
{
    // Only a position at or past the end gives 0, so a loop that stops at the end of the text
    // always moves forward.
    if (pos >= text.size())
        return 0;
    const unsigned char b = byteAt(text, pos);
    if (b < 0x80)
        return 1;
    // Well-formed sequences only: no overlong forms, no surrogates, nothing
    // beyond U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF)
        return isContinuation(text, pos + 1) ? 2 : 1;
    if (b >= 0xE0 && b <= 0xEF) {
        // After E0 a second byte below A0 would spell a value under U+0800, which has a shorter
        // form; after ED one above 9F would spell a surrogate.
        const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = b == 0xED ? 0x9F : 0xBF;
        return isContinuation(text, pos + 1, low, high) && isContinuation(text, pos + 2) ? 3 : 1;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // After F0 a second byte below 90 would spell a value under U+10000; after F4 one above 8F
        // would pass U+10FFFF.
        const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(text, pos + 1, low, high) && isContinuation(text, pos + 2)
                       && isContinuation(text, pos + 3)
                   ? 4
                   : 1;
    }
    // Stray continuation bytes, C0, C1 and F5 to FF end here.
    return 1;
}

namespace {

template <typename Unit>
std::size_t utf8ToUnitsAt(std::string_view text, Unit* const first)
{
    Unit* out = first;
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size) {
        // A run of ASCII bytes: each is one unit.
        while (pos < size && byteAt(text, pos) < 0x80)
            *out++ = static_cast<Unit>(byteAt(text, pos++));
        if (pos >= size)
            break;
        const unsigned char b = byteAt(text, pos);
        // E0 and ED limit their second byte, so they are left to the full check below. The size
        // test comes before the two reads, since the view need not have bytes after its end.
        if (b >= 0xE1 && b <= 0xEF && b != 0xED && pos + 2 < size && (byteAt(text, pos + 1) & 0xC0) == 0x80
            && (byteAt(text, pos + 2) & 0xC0) == 0x80) {
            // The common three-byte character (kana and kanji), whose lead
            // byte allows every continuation byte.
            *out++ = static_cast<Unit>(((b & 0x0F) << 12) | ((byteAt(text, pos + 1) & 0x3F) << 6)
                                       | (byteAt(text, pos + 2) & 0x3F));
            pos += 3;
            continue;
        }
        const std::size_t len = Utf8CharLength(text, pos);
        char32_t cp = 0;
        // ASCII was consumed above, so a length of 1 here can only mean an invalid byte.
        switch (len) {
        case 1:
            cp = kReplacement; // not the start of a valid sequence
            break;
        case 2:
            cp = (char32_t(b & 0x1F) << 6) | (byteAt(text, pos + 1) & 0x3F);
            break;
        case 3:
            cp = (char32_t(b & 0x0F) << 12) | (char32_t(byteAt(text, pos + 1) & 0x3F) << 6)
                 | (byteAt(text, pos + 2) & 0x3F);
            break;
        default:
            cp = (char32_t(b & 0x07) << 18) | (char32_t(byteAt(text, pos + 1) & 0x3F) << 12)
                 | (char32_t(byteAt(text, pos + 2) & 0x3F) << 6) | (byteAt(text, pos + 3) & 0x3F);
            break;
        }
        // The 20 bits left after the subtraction are split in two halves of ten. U+1F600 leaves
        // F600, which gives D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = static_cast<Unit>(0xD800 + (cp >> 10));
            *out++ = static_cast<Unit>(0xDC00 + (cp & 0x3FF));
        } else {
            *out++ = static_cast<Unit>(cp);
        }
        // An invalid byte advances by one only, so E3 81 followed by "A" gives two U+FFFD and then
        // "A": the valid character after the damage is not swallowed.
        pos += len;
    }
    return static_cast<std::size_t>(out - first);
}

} // namespace

std::size_t Utf8ToUnitsAt(std::string_view text, char16_t* out)
{
    return utf8ToUnitsAt(text, out);
}

std::size_t Utf8ToUnitsAt(std::string_view text, std::uint16_t* out)
{
    return utf8ToUnitsAt(text, out);
}

std::u16string Utf8ToUnits(std::string_view text)
{
    // Every byte gives at most one unit (a four-byte character gives two),
    // so the result is written into room for text.size() units and cut to
    // its length at the end.
    std::u16string units(text.size(), u'\0');
    units.resize(utf8ToUnitsAt(text, units.data()));
    return units;
}

std::string UnitsToUtf8(std::u16string_view units)
{
    // At most three bytes per unit (a pair of two units gives four).
    std::string text(units.size() * 3, '\0');
    char* out = text.data();
    const std::size_t size = units.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *out++ = static_cast<char>(0xC0 | (u >> 6));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0xD800 || u > 0xDFFF) {
            *out++ = static_cast<char>(0xE0 | (u >> 12));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (u <= 0xDBFF && i + 1 < size && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // This reverses the split in utf8ToUnitsAt: D83D and DE00 give 10000 + F400 + 200, in
            // hex, which is U+1F600.
            const char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            *out++ = static_cast<char>(0xF0 | (cp >> 18));
            *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
            // The low half was consumed with the high one; without this step it would be read
            // again as a lone surrogate.
            ++i;
        } else {
            // A lone surrogate: U+FFFD.
            *out++ = static_cast<char>(0xEF);
            *out++ = static_cast<char>(0xBF);
            *out++ = static_cast<char>(0xBD);
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

} // namespace velquin
