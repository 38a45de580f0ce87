#include "model/Escapes.h"

#include "i18n/Messages.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

namespace velquin {

namespace {

// The escape letter of a character that escaped text writes as a pair, or 0.
constexpr char escapeLetter(char c)
{
    switch (c) {
    case '\t': return 't';
    case '\n': return 'n';
    case '\r': return 'r';
    case '"': return '"';
    case '\\': return '\\';
    default: return 0;
    }
}

// The character a bad digit belongs to, in UTF-8: the whole pair when the
// unit is one half of a surrogate pair.
std::string offendingCharacter(std::u16string_view text, std::size_t pos)
{
    const char16_t u = text[pos];
    if (IsHighSurrogate(u) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1]))
        return UnitsToUtf8(text.substr(pos, 2));
    if (IsLowSurrogate(u) && pos > 0 && IsHighSurrogate(text[pos - 1]))
        return UnitsToUtf8(text.substr(pos - 1, 2));
    return UnitsToUtf8(text.substr(pos, 1));
}

// The escape letter of each ASCII unit that escaped text writes as a pair,
// 'x' for the unit 0 (written as \x0000), 0 for a unit written as it is.
constexpr std::array<char, 128> kUnitEscapes = [] {
    std::array<char, 128> escapes{};
    for (std::size_t c = 1; c < escapes.size(); ++c)
        escapes[c] = escapeLetter(static_cast<char>(c));
    escapes[0] = 'x';
    return escapes;
}();

// EscapeUnits appended to `out`, for units of either 16-bit type. The text
// is written into room for three bytes a unit (the most any unit needs but
// a \x escape, which makes room for itself) and cut to its length at the end.
template <typename Unit>
void appendEscapedUnits(std::string& out, const Unit* units, std::size_t size)
{
    std::size_t at = out.size();
    out.resize(at + 3 * size);
    char* p = out.data() + at;
    for (std::size_t i = 0; i < size; ++i) {
        const auto u = static_cast<char16_t>(units[i]);
        if (u < 0x80) {
            const char letter = kUnitEscapes[u];
            if (letter == 0) {
                *p++ = static_cast<char>(u);
                continue;
            }
            if (letter != 'x') {
                *p++ = '\\';
                *p++ = letter;
                continue;
            }
        } else if (!IsSurrogate(u)) {
            p = WriteUtf8(p, u);
            continue;
        } else if (IsHighSurrogate(u) && i + 1 < size && IsLowSurrogate(static_cast<char16_t>(units[i + 1]))) {
            p = WriteUtf8(p, PairCodePoint(u, static_cast<char16_t>(units[i + 1])));
            ++i;
            continue;
        }
        // The unit 0 or a lone surrogate: \x and four digits, three bytes
        // more than its share of the room.
        at = static_cast<std::size_t>(p - out.data());
        out.resize(out.size() + 3);
        p = out.data() + at;
        *p++ = '\\';
        *p++ = 'x';
        p = WriteHex(p, u, 4);
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

} // namespace

HexDigitError::HexDigitError(std::string character)
    : std::runtime_error(Say(Message::NotAnInteger, character))
    , m_character(std::move(character))
{
}

std::string UnquoteToken(std::string_view token)
{
    if (token.empty() || token.front() != '"')
        return {};
    token.remove_prefix(1);
    if (!token.empty() && token.back() == '"')
        token.remove_suffix(1);
    return std::string(token);
}

std::string EscapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t len = Utf8CharLength(text, pos);
        if (len == 1) {
            const char letter = escapeLetter(text[pos]);
            if (letter != 0) {
                out += '\\';
                out += letter;
            } else {
                out += text[pos];
            }
        } else {
            // A multi-byte character is copied whole; none of its bytes is
            // ever one of the escaped ASCII characters.
            out.append(text, pos, len);
        }
        pos += len;
    }
    return out;
}

std::string EscapeUnits(std::u16string_view units)
{
    std::string out;
    AppendEscapedUnits(out, units);
    return out;
}

void AppendEscapedUnits(std::string& out, std::u16string_view units)
{
    appendEscapedUnits(out, units.data(), units.size());
}

void AppendEscapedUnits(std::string& out, std::span<const std::uint16_t> units)
{
    appendEscapedUnits(out, units.data(), units.size());
}

std::string QuoteText(std::string_view text)
{
    std::string out = EscapeText(text);
    out.insert(out.begin(), '"');
    out += '"';
    return out;
}

int HexDigitValue(std::u16string_view digit)
{
    if (digit.empty())
        return 0;
    if (digit.size() == 1) {
        const int value = HexValue(digit[0]);
        if (value >= 0)
            return value;
    }
    throw HexDigitError(UnitsToUtf8(digit));
}

namespace {

// The escapes of units[0, size) resolved in place: the result is never
// longer than the units it is read from, so writing never overtakes
// reading. Returns the length of the result.
template <typename Unit>
std::size_t resolveEscapes(Unit* const data, const std::size_t size)
{
    std::size_t out = 0;
    std::size_t pos = 0;
    while (pos < size) {
        // The run up to the next backslash moves down as it is.
        const Unit* const backslash = std::find(data + pos, data + size, Unit(u'\\'));
        const std::size_t run = static_cast<std::size_t>(backslash - data);
        if (run > pos) {
            if (out != pos)
                std::copy(data + pos, data + run, data + out);
            out += run - pos;
            pos = run;
            if (pos >= size)
                break;
        }
        const char16_t next = pos + 1 < size ? static_cast<char16_t>(data[pos + 1]) : 0;
        switch (next) {
        case u't':
            data[out++] = u'\t';
            pos += 2;
            break;
        case u'n':
            data[out++] = u'\n';
            pos += 2;
            break;
        case u'r':
            data[out++] = u'\r';
            pos += 2;
            break;
        case u'"':
            data[out++] = u'"';
            pos += 2;
            break;
        case u'\\':
            data[out++] = u'\\';
            pos += 2;
            break;
        case u'x': {
            // Four digits, most significant first; a position past the end
            // is the digit 0. Checked from the last to the first, so the last
            // bad digit is the one reported.
            unsigned value = 0;
            for (int k = 3; k >= 0; --k) {
                const std::size_t at = pos + 2 + static_cast<std::size_t>(k);
                int digit = 0;
                if (at < size) {
                    digit = HexValue(static_cast<char16_t>(data[at]));
                    if (digit < 0) {
                        const std::u16string text(data, data + size);
                        throw HexDigitError(offendingCharacter(text, at));
                    }
                }
                value |= static_cast<unsigned>(digit) << (4 * (3 - k));
            }
            data[out++] = static_cast<Unit>(value);
            pos += 6;
            break;
        }
        default:
            data[out++] = u'\\';
            ++pos;
            break;
        }
    }
    return out;
}

// The units of the text of a literal without a \x escape, in one pass:
// ASCII and the escapes of one letter resolved inline, each run of other
// bytes decoded as UTF-8. Gives nothing at the first \x, which the general
// way reads.
// Lead bytes E1..EF but ED: any two continuation bytes after one make a
// character of the Basic Multilingual Plane, never a surrogate.
constexpr std::array<bool, 256> kPlainThreeByteLead = [] {
    std::array<bool, 256> leads{};
    for (std::size_t b = 0xE1; b <= 0xEF; ++b)
        leads[b] = b != 0xED;
    return leads;
}();

std::optional<std::size_t> literalWithoutHexAt(std::string_view text, std::uint16_t* const first)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    std::uint16_t* out = first;
    while (p < end) {
        // A run of ASCII bytes other than a backslash: each is one unit.
        unsigned char b = *p;
        while (b < 0x80 && b != '\\') {
            *out++ = b;
            if (++p == end)
                return static_cast<std::size_t>(out - first);
            b = *p;
        }
        if (b == '\\') {
            switch (p + 1 < end ? p[1] : 0) {
            case 't':
                *out++ = u'\t';
                p += 2;
                break;
            case 'n':
                *out++ = u'\n';
                p += 2;
                break;
            case 'r':
                *out++ = u'\r';
                p += 2;
                break;
            case '"':
                *out++ = u'"';
                p += 2;
                break;
            case '\\':
                *out++ = u'\\';
                p += 2;
                break;
            case 'x': return std::nullopt;
            default:
                *out++ = u'\\';
                ++p;
                break;
            }
            continue;
        }
        // A run of the common three-byte characters (kana and kanji), whose
        // lead bytes allow every continuation byte.
        const auto* const from = p;
        while (end - p > 2 && kPlainThreeByteLead[*p] && ((p[1] & 0xC0) | ((p[2] & 0xC0) >> 2)) == 0xA0) {
            *out++ = static_cast<std::uint16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        }
        if (p != from)
            continue;
        // Bytes of 0x80 and above are all a multi-byte character holds, so
        // the run decodes on its own as it would in the whole text.
        const auto* run = p + 1;
        while (run < end && *run >= 0x80)
            ++run;
        const std::string_view bytes(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
        out += Utf8ToUnitsAt(bytes, out);
        p = run;
    }
    return static_cast<std::size_t>(out - first);
}

template <typename Unit>
std::size_t literalToUnitsAt(std::string_view token, Unit* const out)
{
    if (token.empty() || token.front() != '"')
        return 0;
    // The text between the quotes (a closing one is dropped when there is
    // one). A quote byte is always a character of its own in UTF-8.
    std::string_view text = token.substr(1);
    if (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    if constexpr (std::is_same_v<Unit, std::uint16_t>) {
        if (const std::optional<std::size_t> length = literalWithoutHexAt(text, out))
            return *length;
    }
    return resolveEscapes(out, Utf8ToUnitsAt(text, out));
}

} // namespace

std::u16string LiteralToUnits(std::string_view token)
{
    // The common case, plain ASCII without a backslash: a unit per byte.
    if (!token.empty() && token.front() == '"') {
        std::string_view text = token.substr(1);
        if (!text.empty() && text.back() == '"')
            text.remove_suffix(1);
        const bool plain = std::all_of(text.begin(), text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\\'; });
        if (plain)
            return std::u16string(text.begin(), text.end());
    }
    std::u16string units(token.size(), u'\0');
    units.resize(literalToUnitsAt(token, units.data()));
    return units;
}

std::size_t LiteralToUnitsAt(std::string_view token, std::uint16_t* out)
{
    return literalToUnitsAt(token, out);
}

std::string_view PutSpelling(std::string_view text)
{
    if (text.empty())
        return text;
    if (text.front() != '\\')
        return text.substr(0, Utf8CharLength(text, 0));
    if (text.size() < 2 || text[1] != 'x')
        return text.substr(0, text.size() < 2 ? 1 : 1 + Utf8CharLength(text, 1));
    // LiteralToUnits reads the four units after `\x` as the digits, so as
    // many whole characters as cover them belong to the escape.
    std::size_t end = 2;
    std::size_t units = 0;
    while (units < 4 && end < text.size()) {
        const std::size_t length = Utf8CharLength(text, end);
        units += length == 4 ? 2 : 1; // a character beyond U+FFFF is two units
        end += length;
    }
    return text.substr(0, end);
}

} // namespace velquin
