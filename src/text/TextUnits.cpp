/*
 * Turns UTF-8 bytes into UTF-16 units and back. Towards units, Utf8CharLength first decides how
 * many bytes belong together, Utf8CodePoint then takes them apart without checking them, and
 * AppendUnits splits what exceeds one unit. Towards bytes, surrogates are paired in the loop and
 * AppendUtf8 writes the result. Both directions put U+FFFD for what they cannot carry, so bad
 * input does not survive a round trip.
 */
#include "text/TextUnits.h"

namespace velquin {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

unsigned char byteAt(std::string_view text, std::size_t pos)
{
    return static_cast<unsigned char>(text[pos]);
}

// A position past the end gives false, so a sequence cut off by the end of the text counts as
// invalid and is not read beyond it.
bool isContinuation(std::string_view text, std::size_t pos, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    if (pos >= text.size())
        return false;
    const unsigned char b = byteAt(text, pos);
    return b >= low && b <= high;
}

} // namespace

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

void AppendUnits(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600 here; its upper bits 0x3D give 0xD83D and its low ten bits 0x200
        // give 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

std::size_t Utf8CharLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const unsigned char b = byteAt(text, pos);
    if (b < 0x80)
        return 1;
    // Only well-formed sequences count: no overlong forms, no surrogates and
    // nothing beyond U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF)
        return isContinuation(text, pos + 1) ? 2 : 1;
    if (b >= 0xE0 && b <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate.
        const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = b == 0xED ? 0x9F : 0xBF;
        return isContinuation(text, pos + 1, low, high) && isContinuation(text, pos + 2) ? 3 : 1;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(text, pos + 1, low, high) && isContinuation(text, pos + 2)
                && isContinuation(text, pos + 3)
            ? 4
            : 1;
    }
    // Stray continuation bytes, C0, C1 and F5 upwards end here; a length of 1 keeps a caller's
    // loop moving.
    return 1;
}

// Masks strip the marker bits and join the rest: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
char32_t Utf8CodePoint(std::string_view text, std::size_t pos, std::size_t length)
{
    const unsigned char b = byteAt(text, pos);
    switch (length) {
    case 1: return b;
    case 2: return (char32_t(b & 0x1F) << 6) | (byteAt(text, pos + 1) & 0x3F);
    case 3:
        return (char32_t(b & 0x0F) << 12) | (char32_t(byteAt(text, pos + 1) & 0x3F) << 6)
            | (byteAt(text, pos + 2) & 0x3F);
    default:
        return (char32_t(b & 0x07) << 18) | (char32_t(byteAt(text, pos + 1) & 0x3F) << 12)
            | (char32_t(byteAt(text, pos + 2) & 0x3F) << 6) | (byteAt(text, pos + 3) & 0x3F);
    }
}

std::u16string Utf8ToUnits(std::string_view text)
{
    std::u16string units;
    // No byte yields more than one unit (four bytes give two), so this is enough room.
    units.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8CharLength(text, pos);
        // A byte that does not start a valid sequence becomes U+FFFD.
        const bool valid = length > 1 || byteAt(text, pos) < 0x80;
        AppendUnits(units, valid ? Utf8CodePoint(text, pos, length) : kReplacement);
        pos += length;
    }
    return units;
}

std::string UnitsToUtf8(std::u16string_view units)
{
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (!IsSurrogate(u)) {
            AppendUtf8(text, u);
        } else if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(text, PairCodePoint(u, units[i + 1]));
            // The low half is already used; read again, it would add a U+FFFD.
            ++i;
        } else {
            AppendUtf8(text, kReplacement); // a lone surrogate
        }
    }
    return text;
}

} // namespace velquin
