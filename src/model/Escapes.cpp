#include "model/Escapes.h"

#include "i18n/Messages.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"

#include <algorithm>
#include <array>

namespace velquin {

namespace {

// This gives the character a bad digit belongs to, in UTF-8: the whole
// surrogate pair when the unit is one half of one.
std::string offendingCharacter(std::u16string_view text, std::size_t pos)
{
    const char16_t u = text[pos];
    if (IsHighSurrogate(u) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1]))
        return UnitsToUtf8(text.substr(pos, 2));
    if (IsLowSurrogate(u) && pos > 0 && IsHighSurrogate(text[pos - 1]))
        return UnitsToUtf8(text.substr(pos - 1, 2));
    return UnitsToUtf8(text.substr(pos, 1));
}

// This table holds the pair letter of each ASCII unit that escaped text
// writes as a pair, 'x' for the unit 0 (written as \x0000) and 0 for a unit
// written as it is.
constexpr std::array<char, 128> kUnitEscapes = [] {
    std::array<char, 128> escapes{};
    for (std::size_t c = 1; c < escapes.size(); ++c)
        escapes[c] = PairEscapeLetter(static_cast<char>(c));
    escapes[0] = 'x';
    return escapes;
}();

// This appends EscapeUnits of the units to `out`, for either 16-bit type.
template <typename Unit>
void appendEscapedUnits(std::string& out, const Unit* units, std::size_t size)
{
    out.reserve(out.size() + size);
    for (std::size_t i = 0; i < size; ++i) {
        const auto u = static_cast<char16_t>(units[i]);
        if (u < 0x80 && kUnitEscapes[u] == 0) {
            out += static_cast<char>(u);
        } else if (u < 0x80 && kUnitEscapes[u] != 'x') {
            out += '\\';
            out += kUnitEscapes[u];
        } else if (u >= 0x80 && !IsSurrogate(u)) {
            AppendUtf8(out, u);
        } else if (IsHighSurrogate(u) && i + 1 < size && IsLowSurrogate(static_cast<char16_t>(units[i + 1]))) {
            AppendUtf8(out, PairCodePoint(u, static_cast<char16_t>(units[i + 1])));
            ++i;
        } else {
            // The unit 0 or a lone surrogate is written as \x and four digits.
            char escape[6] = {'\\', 'x'};
            out.append(escape, static_cast<std::size_t>(WriteHex(escape + 2, u, 4) - escape));
        }
    }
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
            const char letter = PairEscapeLetter(text[pos]);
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

// This resolves the escapes of units[0, size) in place and returns the
// length of the result. The result is never longer than the units it is
// read from, so writing never overtakes reading.
std::size_t resolveEscapes(char16_t* const data, const std::size_t size)
{
    std::size_t out = 0;
    std::size_t pos = 0;
    while (pos < size) {
        if (data[pos] != u'\\') {
            data[out++] = data[pos++];
            continue;
        }
        const char16_t next = pos + 1 < size ? data[pos + 1] : 0;
        const char pairCharacter = next < 0x80 ? PairEscapeCharacter(static_cast<char>(next)) : 0;
        if (pairCharacter != 0) {
            data[out++] = static_cast<char16_t>(pairCharacter);
            pos += 2;
            continue;
        }
        if (next != u'x') {
            // A backslash that starts no escape is kept as it is.
            data[out++] = u'\\';
            ++pos;
            continue;
        }
        // Four digits follow, most significant first; a position past the
        // end is the digit 0. They are checked from the last to the first,
        // so that the last bad digit is the one reported.
        unsigned value = 0;
        for (int k = 3; k >= 0; --k) {
            const std::size_t at = pos + 2 + static_cast<std::size_t>(k);
            int digit = 0;
            if (at < size) {
                digit = HexValue(data[at]);
                if (digit < 0) {
                    const std::u16string text(data, data + size);
                    throw HexDigitError(offendingCharacter(text, at));
                }
            }
            value |= static_cast<unsigned>(digit) << (4 * (3 - k));
        }
        data[out++] = static_cast<char16_t>(value);
        pos += 6;
    }
    return out;
}

} // namespace

std::u16string LiteralToUnits(std::string_view token)
{
    if (token.empty() || token.front() != '"')
        return {};
    // The text between the quotes (without a closing one, when there is
    // one) becomes units first, then its escapes are resolved. A quote byte
    // is always a character of its own in UTF-8, and an escape is ASCII, so
    // decoding first changes no escape.
    std::string_view text = token.substr(1);
    if (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    std::u16string units = Utf8ToUnits(text);
    units.resize(resolveEscapes(units.data(), units.size()));
    return units;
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
        units += length == 4 ? 2 : 1; // A character beyond U+FFFF is two units.
        end += length;
    }
    return text.substr(0, end);
}

} // namespace velquin
