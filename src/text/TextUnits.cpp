#include "text/TextUnits.h"

namespace velquin {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

unsigned char byteAt(std::string_view text, std::size_t pos)
{
    return static_cast<unsigned char>(text[pos]);
}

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
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(WriteUtf8(bytes, cp) - bytes));
}

void AppendUnits(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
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
    // Well-formed sequences only: no overlong forms, no surrogates, nothing
    // beyond U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF)
        return isContinuation(text, pos + 1) ? 2 : 1;
    if (b >= 0xE0 && b <= 0xEF) {
        const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = b == 0xED ? 0x9F : 0xBF;
        return isContinuation(text, pos + 1, low, high) && isContinuation(text, pos + 2) ? 3 : 1;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(text, pos + 1, low, high) && isContinuation(text, pos + 2)
                && isContinuation(text, pos + 3)
            ? 4
            : 1;
    }
    return 1;
}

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
        // Not the start of a valid sequence: U+FFFD.
        char32_t cp = len == 1 ? kReplacement : Utf8CodePoint(text, pos, len);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = static_cast<Unit>(0xD800 + (cp >> 10));
            *out++ = static_cast<Unit>(0xDC00 + (cp & 0x3FF));
        } else {
            *out++ = static_cast<Unit>(cp);
        }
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
        if (!IsSurrogate(u)) {
            out = WriteUtf8(out, u);
        } else if (IsHighSurrogate(u) && i + 1 < size && IsLowSurrogate(units[i + 1])) {
            out = WriteUtf8(out, PairCodePoint(u, units[i + 1]));
            ++i;
        } else {
            out = WriteUtf8(out, kReplacement); // a lone surrogate
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

} // namespace velquin
