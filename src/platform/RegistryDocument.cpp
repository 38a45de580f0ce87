#include "platform/RegistryDocument.h"

#include "i18n/Messages.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"
#include "text/UnitBytes.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace velquin {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimKey(std::string_view key)
{
    while (!key.empty() && key.front() == '\\')
        key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\')
        key.remove_suffix(1);
    return key;
}

std::string FoldKey(std::string_view key)
{
    return AsciiLowered(TrimKey(key));
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

bool OnlyBlanksFrom(std::string_view text, std::size_t pos)
{
    return SkipBlanks(text, pos) == text.size();
}

std::string FileTimeText(std::time_t now)
{
    const auto ticks = (static_cast<std::uint64_t>(now) + 11644473600ULL) * 10000000ULL;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%x%08x", static_cast<unsigned>(ticks >> 32),
                  static_cast<unsigned>(ticks & 0xFFFFFFFFu));
    return buffer;
}

// Reads up to `max` hex digits. Returns -1 when there is none.
long ReadHex(std::string_view text, std::size_t& pos, std::size_t max)
{
    long value = 0;
    std::size_t digits = 0;
    while (pos < text.size() && digits < max && IsHexDigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 16 + HexValue(static_cast<unsigned char>(text[pos]));
        ++pos;
        ++digits;
    }
    return digits ? value : -1;
}

// The value of each byte as a hex digit, or -1 for a byte that is none.
constexpr auto kHexValue = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<signed char>(HexValue(static_cast<char32_t>(c)));
    return values;
}();

// Appends `value` in lower-case hex, with at least `minDigits` digits.
void AppendHex(std::string& out, unsigned value, int minDigits)
{
    char digits[8];
    int count = 0;
    do {
        digits[count++] = kLowerHexDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0 && count < 8);
    while (count < minDigits)
        digits[count++] = '0';
    while (count > 0)
        out += digits[--count];
}

} // namespace

std::string EscapeRegText(std::u16string_view units, std::string_view specials)
{
    static constexpr char kLetters[32] = {'.', '.', '.', '.', '.', '.', '.', 'a', 'b', 't', 'n',
                                          'v', 'f', 'r', '.', '.', '.', '.', '.', '.', '.', '.',
                                          '.', '.', '.', '.', '.', 'e', '.', '.', '.', '.'};
    std::string out;
    out.reserve(units.size());
    char buffer[16];
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool hasNext = i + 1 < units.size();
        const char16_t next = hasNext ? units[i + 1] : u'\0';
        if (unit > 127) {
            const bool hexFollows = hasNext && next < 128 && IsHexDigit(static_cast<char>(next));
            out += "\\x";
            AppendHex(out, unit, hexFollows ? 4 : 1);
        } else if (unit < 32) {
            if (kLetters[unit] != '.') {
                out += '\\';
                out += kLetters[unit];
            } else {
                const bool octalFollows = hasNext && next >= u'0' && next <= u'7';
                std::snprintf(buffer, sizeof buffer, octalFollows ? "\\%03o" : "\\%o", static_cast<unsigned>(unit));
                out += buffer;
            }
        } else {
            const char c = static_cast<char>(unit);
            if (c == '\\' || specials.find(c) != std::string_view::npos)
                out += '\\';
            out += c;
        }
    }
    return out;
}

std::optional<std::u16string> UnescapeRegText(std::string_view text, std::size_t& pos, char terminator)
{
    std::u16string out;
    const auto appendChar = [&] {
        const std::size_t length = Utf8CharLength(text, pos);
        if (length > 1 || static_cast<unsigned char>(text[pos]) < 0x80) {
            AppendUnits(out, Utf8CodePoint(text, pos, length));
            pos += length;
        } else {
            // The byte is not UTF-8, so keep its value rather than lose it.
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[pos])));
            ++pos;
        }
    };
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == terminator) {
            ++pos;
            return out;
        }
        if (c != '\\') {
            appendChar();
            continue;
        }
        if (++pos >= text.size())
            return std::nullopt;
        const char e = text[pos];
        switch (e) {
        case 'a':
            out.push_back(u'\a');
            ++pos;
            break;
        case 'b':
            out.push_back(u'\b');
            ++pos;
            break;
        case 'e':
            out.push_back(u'\x1B');
            ++pos;
            break;
        case 'f':
            out.push_back(u'\f');
            ++pos;
            break;
        case 'n':
            out.push_back(u'\n');
            ++pos;
            break;
        case 'r':
            out.push_back(u'\r');
            ++pos;
            break;
        case 't':
            out.push_back(u'\t');
            ++pos;
            break;
        case 'v':
            out.push_back(u'\v');
            ++pos;
            break;
        case 'x': {
            ++pos;
            const long value = ReadHex(text, pos, 4);
            out.push_back(value < 0 ? u'x' : static_cast<char16_t>(value));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = 0;
                for (int digits = 0; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++digits)
                    value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
                out.push_back(static_cast<char16_t>(value));
            } else {
                appendChar();
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> FormatRegValue(std::string_view name, const RegValue& value)
{
    std::string line = name.empty() ? std::string("@=") : "\"" + EscapeRegText(Utf8ToUnits(name), "\"") + "\"=";
    const std::size_t size = value.data.size();
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        // Only a properly terminated string is written as text.
        if (size >= 2 && size % 2 == 0 && value.data[size - 1] == 0 && value.data[size - 2] == 0) {
            if (value.type != REG_SZ) {
                line += "str(";
                AppendHex(line, value.type, 1);
                line += "):";
            }
            std::u16string units(value.data.size() / 2, u'\0');
            UnitsOfBytes(value.data.data(), units.size(), units.data());
            line += '"' + EscapeRegText(std::u16string_view(units).substr(0, units.size() - 1), "\"") + "\"\n";
            return {line};
        }
        break;
    case REG_DWORD:
        if (size == 4) {
            unsigned dword = 0;
            for (int i = 3; i >= 0; --i)
                dword = (dword << 8) | value.data[static_cast<std::size_t>(i)];
            line += "dword:";
            AppendHex(line, dword, 8);
            line += '\n';
            return {line};
        }
        break;
    default: break;
    }

    std::vector<std::string> lines;
    if (value.type == REG_BINARY) {
        line += "hex:";
    } else {
        line += "hex(";
        AppendHex(line, value.type, 1);
        line += "):";
    }
    // Lines of up to 80 characters hold about 25 bytes each.
    lines.reserve(size / 25 + 1);
    line.reserve(84);
    std::size_t count = line.size();
    for (std::size_t i = 0; i < size; ++i) {
        line += kLowerHexDigits[value.data[i] >> 4];
        line += kLowerHexDigits[value.data[i] & 0xFu];
        count += 2;
        if (i + 1 < size) {
            line += ',';
            if (++count > 76) {
                line += "\\\n";
                lines.push_back(std::move(line));
                line.assign("  ");
                line.reserve(84);
                count = 2;
            }
        }
    }
    line += '\n';
    lines.push_back(std::move(line));
    return lines;
}

namespace {

// The line at `pos` of `text`: its content without the line end, and the
// position of the next line.
struct Line {
    std::string_view content;
    std::size_t next;
};

// Returns the line from `pos` to `next`.
Line LineAt(std::string_view text, std::size_t pos, std::size_t next)
{
    std::string_view content = text.substr(pos, next - pos);
    if (!content.empty() && content.back() == '\n')
        content.remove_suffix(1);
    if (!content.empty() && content.back() == '\r')
        content.remove_suffix(1);
    return {content, next};
}

Line LineAt(std::string_view text, std::size_t pos)
{
    const std::size_t newline = text.find('\n', pos);
    return LineAt(text, pos, newline != std::string_view::npos ? newline + 1 : text.size());
}

// Finds the unescaped `terminator` as UnescapeRegText does, without decoding,
// and moves `pos` past it. An escape never ends on a terminator or a
// backslash, nor does a UTF-8 sequence, so a terminator is escaped exactly
// when an odd run of backslashes stands before it.
bool SkipRegText(std::string_view text, std::size_t& pos, char terminator)
{
    const std::size_t start = pos;
    for (std::size_t at = text.find(terminator, pos); at != std::string_view::npos;
         at = text.find(terminator, at + 1)) {
        std::size_t backslashes = 0;
        while (at - backslashes > start && text[at - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0) {
            pos = at + 1;
            return true;
        }
    }
    return false;
}

// Returns a name or key as the lookups compare it: decoded, as UTF-8, in
// ASCII lower case. `raw` is the text before its unescaped `terminator`.
// Plain ASCII (escaped backslashes aside) is folded as it stands.
std::string FoldedName(std::string_view raw, char terminator)
{
    std::string out;
    out.reserve(raw.size());
    bool plain = true;
    for (std::size_t i = 0; plain && i < raw.size(); ++i) {
        char c = raw[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            plain = false;
        } else if (c == '\\') {
            plain = i + 1 < raw.size() && raw[i + 1] == '\\';
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        out += c;
    }
    if (plain)
        return out;
    std::string text(raw);
    text += terminator;
    std::size_t pos = 0;
    return AsciiLowered(UnitsToUtf8(UnescapeRegText(text, pos, terminator).value_or(std::u16string())));
}

} // namespace

// Reads one value's lines from the start of its first line. Returns the name
// as written (between its quotes; empty for "@") and the position after its
// last line. With `out`, the value is decoded into it. Throws
// RegistryParseError, with lines numbered from `lineNumber` (that of the
// first line).
RegistryDocument::ValueSpan RegistryDocument::readValue(std::string_view text, std::size_t start,
                                                        std::size_t& lineNumber, RegValue* out, std::size_t firstEnd)
{
    const Line first = firstEnd == std::string_view::npos ? LineAt(text, start) : LineAt(text, start, firstEnd);
    const std::string_view line = first.content;
    const auto bad = [&](std::size_t number) {
        return RegistryParseError(number, Say(Message::RegistryBadValue, number));
    };
    ValueSpan span{start, first.next, start, start};
    std::size_t pos = SkipBlanks(line, 0);
    if (line[pos] == '@') {
        ++pos;
    } else {
        const std::size_t nameStart = ++pos;
        if (!SkipRegText(line, pos, '"'))
            throw bad(lineNumber);
        span.nameBegin = start + nameStart;
        span.nameEnd = start + pos - 1;
    }
    pos = SkipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '=')
        throw bad(lineNumber);
    pos = SkipBlanks(line, pos + 1);
    const std::string_view rest = line.substr(pos);

    const auto readText = [&](std::size_t at, std::uint32_t type) {
        if (out) {
            auto units = UnescapeRegText(line, at, '"');
            if (!units)
                throw bad(lineNumber);
            units->push_back(u'\0');
            out->type = type;
            out->data.clear();
            AppendUnitBytes(out->data, *units);
        } else if (!SkipRegText(line, at, '"')) {
            throw bad(lineNumber);
        }
        if (!OnlyBlanksFrom(line, at))
            throw bad(lineNumber);
    };
    const auto readType = [&](std::size_t& at) {
        const long type = ReadHex(line, at, 8);
        if (type < 0 || at >= line.size() || line[at] != ')')
            throw bad(lineNumber);
        ++at;
        return static_cast<std::uint32_t>(type);
    };
    const auto readHexList = [&](std::size_t at, std::uint32_t type) {
        if (out) {
            out->type = type;
            out->data.clear();
        }
        std::string_view cur = line;
        std::size_t next = first.next;
        for (;;) {
            // Most of a list is "hh," after "hh,", so take those quickly.
            while (at + 3 <= cur.size() && cur[at + 2] == ',') {
                const int high = kHexValue[static_cast<unsigned char>(cur[at])];
                const int low = kHexValue[static_cast<unsigned char>(cur[at + 1])];
                if ((high | low) < 0)
                    break;
                if (out)
                    out->data.push_back(static_cast<std::uint8_t>(high << 4 | low));
                at += 3;
            }
            at = SkipBlanks(cur, at);
            if (at == cur.size())
                break;
            if (cur[at] == '\\') {
                if (!OnlyBlanksFrom(cur, at + 1))
                    throw bad(lineNumber);
                if (next >= text.size())
                    throw RegistryParseError(lineNumber, Say(Message::RegistryValueCutOff, lineNumber));
                const Line continued = LineAt(text, next);
                cur = continued.content;
                next = continued.next;
                ++lineNumber;
                at = 0;
                continue;
            }
            const long byte = ReadHex(cur, at, 2);
            if (byte < 0)
                throw bad(lineNumber);
            if (out)
                out->data.push_back(static_cast<std::uint8_t>(byte));
            at = SkipBlanks(cur, at);
            if (at < cur.size() && cur[at] == ',')
                ++at;
            else if (at < cur.size() && cur[at] != '\\')
                throw bad(lineNumber);
        }
        span.end = next;
    };

    if (rest.starts_with('"')) {
        readText(pos + 1, REG_SZ);
    } else if (rest.starts_with("str:\"")) {
        readText(pos + 5, REG_SZ); // an older spelling Wine still reads
    } else if (rest.starts_with("str(")) {
        std::size_t at = pos + 4;
        const std::uint32_t type = readType(at);
        if (line.substr(at, 2) != ":\"")
            throw bad(lineNumber);
        readText(at + 2, type);
    } else if (rest.starts_with("dword:")) {
        std::size_t at = pos + 6;
        const long dword = ReadHex(line, at, 8);
        if (dword < 0 || !OnlyBlanksFrom(line, at))
            throw bad(lineNumber);
        if (out) {
            out->type = REG_DWORD;
            out->data.clear();
            for (int shift = 0; shift < 32; shift += 8)
                out->data.push_back(static_cast<std::uint8_t>((static_cast<unsigned long>(dword) >> shift) & 0xFF));
        }
    } else if (rest.starts_with("hex:")) {
        readHexList(pos + 4, REG_BINARY);
    } else if (rest.starts_with("hex(")) {
        std::size_t at = pos + 4;
        const std::uint32_t type = readType(at);
        if (at >= line.size() || line[at] != ':')
            throw bad(lineNumber);
        readHexList(at + 1, type);
    } else {
        throw bad(lineNumber);
    }
    return span;
}

RegistryDocument::RegistryDocument()
    : m_text(std::string(kRegistryHeader) + "\n")
{
}

RegistryDocument RegistryDocument::parse(std::string_view content)
{
    return parse(std::string(content));
}

RegistryDocument RegistryDocument::parse(std::string&& content)
{
    RegistryDocument doc;
    if (content.empty())
        return doc;
    doc.m_text = std::move(content);
    const Line header = LineAt(doc.m_text, 0);
    if (header.content != kRegistryHeader)
        throw RegistryParseError(1, Say(Message::RegistryBadHeader, kRegistryHeader));
    // New lines end as the file's lines do, so a file written with CR LF stays so.
    if (std::string_view(doc.m_text).substr(0, header.next).ends_with("\r\n"))
        doc.m_lineEnd = "\r\n";
    doc.index(header.next);
    return doc;
}

void RegistryDocument::index(std::size_t from)
{
    // Every line is checked, so that a file that cannot be read whole is
    // never written. Values are decoded only when asked for.
    const std::string_view text = m_text;
    m_sections.clear();
    std::size_t number = 2; // that of the line at `from`, after the header
    for (std::size_t pos = from; pos < text.size(); ++number) {
        const Line line = LineAt(text, pos);
        std::size_t at = SkipBlanks(line.content, 0);
        const char first = at < line.content.size() ? line.content[at] : '\0';
        if (first == '[') {
            const std::size_t nameStart = ++at;
            if (!SkipRegText(line.content, at, ']'))
                throw RegistryParseError(number, Say(Message::RegistryBadKeyName, number));
            if (!m_sections.empty())
                m_sections.back().end = pos;
            const std::size_t nameLength = at - 1 - nameStart;
            m_sections.push_back(Section{pos, text.size(), nameStart, nameLength});
        } else if (first == '"' || first == '@') {
            if (m_sections.empty())
                throw RegistryParseError(number, Say(Message::RegistryValueOutsideKey, number));
            pos = readValue(text, pos, number, nullptr, line.next).end;
            continue;
        }
        // Anything else is a blank line, a comment, #time= and the like, or a
        // line kept as it is.
        pos = line.next;
    }
}

const std::string& RegistryDocument::text() const
{
    return m_text;
}

std::string RegistryDocument::serialize() const
{
    return m_text;
}

std::vector<RegistryDocument::ValueSpan> RegistryDocument::valuesOf(const Section& section) const
{
    std::vector<ValueSpan> values;
    const std::string_view text = m_text;
    std::size_t pos = LineAt(text, section.header).next;
    std::size_t number = 0; // the file was checked: no error to number
    while (pos < section.end) {
        const Line line = LineAt(text, pos);
        const std::size_t at = SkipBlanks(line.content, 0);
        if (at < line.content.size() && (line.content[at] == '"' || line.content[at] == '@')) {
            values.push_back(readValue(text, pos, number, nullptr, line.next));
            pos = values.back().end;
        } else {
            pos = line.next;
        }
    }
    return values;
}

std::string RegistryDocument::foldedName(const ValueSpan& value) const
{
    return FoldedName(std::string_view(m_text).substr(value.nameBegin, value.nameEnd - value.nameBegin), '"');
}

std::string RegistryDocument::keyOf(const Section& section) const
{
    return std::string(TrimKey(
        FoldedName(std::string_view(m_text).substr(section.header + section.nameOffset, section.nameLength), ']')));
}

bool RegistryDocument::keyIs(const Section& section, std::string_view folded, bool orBelow) const
{
    // Compare while reading the name, without decoding it first, since most
    // keys differ within a few characters. Anything but ASCII and escaped
    // backslashes is left to keyOf.
    const std::string_view raw = std::string_view(m_text).substr(section.header + section.nameOffset,
                                                                 section.nameLength);
    const auto slow = [&] {
        const std::string key = keyOf(section);
        return key == folded
            || (orBelow && key.size() > folded.size() && key.starts_with(folded) && key[folded.size()] == '\\');
    };
    std::size_t i = 0;
    while (i + 1 < raw.size() && raw[i] == '\\' && raw[i + 1] == '\\')
        i += 2; // leading backslashes are not part of the name
    std::size_t matched = 0;
    bool past = false; // all of `folded` matched, and a backslash after it
    while (i < raw.size()) {
        char c = raw[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            return slow();
        if (c == '\\') {
            if (i + 1 >= raw.size() || raw[i + 1] != '\\')
                return slow();
            i += 2;
        } else {
            ++i;
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        if (past) {
            if (c != '\\')
                return orBelow; // a key under it
        } else if (matched < folded.size()) {
            if (folded[matched] != c)
                return false;
            ++matched;
        } else if (c == '\\') {
            past = true;
        } else {
            return false;
        }
    }
    // Trailing backslashes are not part of the name either.
    return matched == folded.size();
}

RegValue RegistryDocument::decode(const ValueSpan& value) const
{
    RegValue decoded;
    std::size_t number = 0;
    readValue(m_text, value.first, number, &decoded);
    return decoded;
}

std::vector<std::size_t> RegistryDocument::sectionsOf(std::string_view key) const
{
    const std::string folded = FoldKey(key);
    std::vector<std::size_t> found;
    for (std::size_t k = 0; k < m_sections.size(); ++k)
        if (keyIs(m_sections[k], folded, false))
            found.push_back(k);
    return found;
}

std::optional<RegistryDocument::ValueSpan> RegistryDocument::lastNamed(const Section& section,
                                                                       std::string_view foldedName) const
{
    std::optional<ValueSpan> found;
    for (const ValueSpan& value : valuesOf(section))
        if (this->foldedName(value) == foldedName)
            found = value;
    return found;
}

std::optional<RegistryDocument::Found> RegistryDocument::find(const std::vector<std::size_t>& sections,
                                                              std::string_view name) const
{
    // Take the last of the values of that name in the key's sections, as the
    // registry keeps the last one it reads.
    const std::string foldedName = AsciiLowered(name);
    for (auto k = sections.rbegin(); k != sections.rend(); ++k)
        if (const std::optional<ValueSpan> value = lastNamed(m_sections[*k], foldedName))
            return Found{*k, *value};
    return std::nullopt;
}

bool RegistryDocument::keyExists(std::string_view key) const
{
    const std::string folded = FoldKey(key);
    if (folded.empty())
        return true;
    // Look for the key itself or one of its subkeys.
    return std::any_of(m_sections.begin(), m_sections.end(),
                       [&](const Section& section) { return keyIs(section, folded, true); });
}

std::optional<RegValue> RegistryDocument::value(std::string_view key, std::string_view name) const
{
    if (const std::optional<Found> found = find(sectionsOf(key), name))
        return decode(found->value);
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> RegistryDocument::valueNames() const
{
    std::vector<std::pair<std::string, std::string>> names;
    for (const Section& section : m_sections)
        for (const ValueSpan& value : valuesOf(section))
            names.emplace_back(keyOf(section), foldedName(value));
    return names;
}

void RegistryDocument::replace(std::size_t at, std::size_t length, std::string_view with)
{
    m_text.replace(at, length, with);
    const auto move = [&](std::size_t& pos) {
        if (pos >= at + length)
            pos = pos - length + with.size();
        else if (pos > at)
            pos = at;
    };
    for (Section& section : m_sections) {
        move(section.header);
        move(section.end);
    }
}

void RegistryDocument::touch(std::size_t sectionIndex, std::time_t now)
{
    const std::string_view text = m_text;
    const Section& section = m_sections[sectionIndex];
    const std::size_t headerAt = section.header;
    const Line header = LineAt(text, headerAt);
    // The header is "[name] <unix time>"; read the time when the line
    // carries one.
    const std::string_view line = header.content;
    std::size_t pos = SkipBlanks(line, 0) + 1;
    std::size_t digits = 0;
    std::size_t digitsEnd = 0;
    if (SkipRegText(line, pos, ']')) {
        digits = SkipBlanks(line, pos);
        digitsEnd = digits;
        while (digitsEnd < line.size() && line[digitsEnd] >= '0' && line[digitsEnd] <= '9')
            ++digitsEnd;
        if (digitsEnd == digits || !OnlyBlanksFrom(line, digitsEnd))
            digitsEnd = digits;
    }
    // Find the "#time=" line above the key's first value.
    std::size_t timeLine = std::string_view::npos;
    std::size_t timeLength = 0;
    for (std::size_t at = header.next; at < section.end;) {
        const Line next = LineAt(text, at);
        const std::size_t first = SkipBlanks(next.content, 0);
        if (first < next.content.size() && (next.content[first] == '"' || next.content[first] == '@'))
            break;
        if (next.content.starts_with("#time=")) {
            timeLine = at;
            timeLength = next.content.size();
            break;
        }
        at = next.next;
    }
    // Change the later line first, so that the position of the other stays.
    if (timeLine != std::string_view::npos)
        replace(timeLine, timeLength, "#time=" + FileTimeText(now));
    if (digitsEnd > digits)
        replace(headerAt + digits, digitsEnd - digits, std::to_string(static_cast<long long>(now)));
}

std::size_t RegistryDocument::insertionPoint(const Section& section) const
{
    // The insertion point is after the key's last line that is neither blank nor
    // a comment, so that a comment just above the next key stays with that key.
    const std::string_view text = m_text;
    std::size_t last = LineAt(text, section.header).next;
    for (std::size_t pos = last; pos < section.end;) {
        const Line line = LineAt(text, pos);
        const std::size_t at = SkipBlanks(line.content, 0);
        if (at < line.content.size() && line.content[at] != ';')
            last = line.next;
        pos = line.next;
    }
    // A value's continuation line may be blank, and it still belongs to the
    // value.
    for (const ValueSpan& value : valuesOf(section))
        last = std::max(last, value.end);
    return last;
}

std::string RegistryDocument::withLineEnds(std::string lines) const
{
    if (m_lineEnd == "\n")
        return lines;
    std::string out;
    out.reserve(lines.size() + lines.size() / 16);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\n' && (i == 0 || lines[i - 1] != '\r'))
            out += m_lineEnd;
        else
            out += lines[i];
    }
    return out;
}

std::size_t RegistryDocument::endLastLine()
{
    // A last line that ends in a lone CR already has half a CR LF.
    if (!m_text.ends_with('\n'))
        replace(m_text.size(), 0, m_text.ends_with('\r') ? std::string_view("\n") : std::string_view(m_lineEnd));
    return m_text.size();
}

void RegistryDocument::appendSection(std::string_view key, const std::string& valueLines, std::time_t now)
{
    const std::size_t at = endLastLine();
    const std::string name = EscapeRegText(Utf8ToUnits(TrimKey(key)), "[]");
    std::string lines = "\n[" + name + "] " + std::to_string(static_cast<long long>(now))
        + "\n#time=" + FileTimeText(now) + "\n";
    lines += valueLines;
    lines = withLineEnds(std::move(lines));
    const std::size_t header = at + LineAt(lines, 0).next;
    m_text += lines;
    if (!m_sections.empty())
        m_sections.back().end = header;
    m_sections.push_back(Section{header, m_text.size(), 1, name.size()});
}

bool RegistryDocument::createKey(std::string_view key, std::time_t now)
{
    if (keyExists(key))
        return false;
    appendSection(key, {}, now);
    return true;
}

bool RegistryDocument::setValue(std::string_view key, std::string_view name, const RegValue& value, std::time_t now)
{
    std::string lines;
    for (const std::string& line : FormatRegValue(name, value))
        lines += line;
    lines = withLineEnds(std::move(lines));
    const std::vector<std::size_t> sections = sectionsOf(key);
    if (sections.empty()) {
        appendSection(key, lines, now);
        return true;
    }
    const std::optional<Found> existing = find(sections, name);
    if (existing && decode(existing->value) == value)
        return false;

    // Touch the key's time first, because it moves what follows.
    const std::size_t target = existing ? existing->section : sections.back();
    touch(target, now);
    if (existing) {
        const ValueSpan old = *lastNamed(m_sections[target], AsciiLowered(name));
        replace(old.first, old.end - old.first, lines);
    } else {
        std::size_t at = insertionPoint(m_sections[target]);
        if (at == m_text.size())
            at = endLastLine();
        replace(at, 0, lines);
    }
    return true;
}

bool RegistryDocument::removeValue(std::string_view key, std::string_view name, std::time_t now)
{
    const std::string folded = FoldKey(key);
    const std::string foldedName = AsciiLowered(name);
    bool removed = false;
    // Work from the end, so that what is still to change keeps its position.
    for (std::size_t k = m_sections.size(); k-- > 0;) {
        if (!keyIs(m_sections[k], folded, false))
            continue;
        const auto named = [&] {
            std::vector<ValueSpan> found;
            for (const ValueSpan& value : valuesOf(m_sections[k]))
                if (this->foldedName(value) == foldedName)
                    found.push_back(value);
            return found;
        };
        if (named().empty())
            continue;
        // Touch the key's time first, because it moves what follows.
        touch(k, now);
        const std::vector<ValueSpan> values = named();
        for (auto it = values.rbegin(); it != values.rend(); ++it)
            replace(it->first, it->end - it->first, {});
        removed = true;
    }
    return removed;
}

bool RegistryDocument::removeKey(std::string_view key)
{
    const std::string folded = FoldKey(key);
    if (folded.empty())
        return false; // never the whole registry
    const std::string_view text = m_text;
    // Returns the line before `pos` when it is blank.
    const auto blankBefore = [&](std::size_t pos) -> std::optional<std::size_t> {
        if (pos == 0)
            return std::nullopt;
        std::size_t lineStart = 0;
        if (pos >= 2) {
            const std::size_t newline = text.rfind('\n', pos - 2);
            if (newline != std::string_view::npos)
                lineStart = newline + 1;
        }
        if (OnlyBlanksFrom(LineAt(text, lineStart).content, 0))
            return lineStart;
        return std::nullopt;
    };
    // Each section goes with the blank lines that set it apart before it, and
    // those after it then set apart the next one; the first section of the
    // file goes with the blank lines after it instead. Comments above the
    // next section stay.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::vector<std::size_t> gone;
    for (std::size_t k = 0; k < m_sections.size(); ++k) {
        const Section& section = m_sections[k];
        if (!keyIs(section, folded, true))
            continue;
        std::size_t first = section.header;
        std::size_t last = insertionPoint(section);
        if (k > 0) {
            // Take blank lines up to the end of the key before, whose last
            // value may continue onto a blank line.
            const std::size_t floor = insertionPoint(m_sections[k - 1]);
            while (first > floor) {
                const std::optional<std::size_t> blank = blankBefore(first);
                if (!blank)
                    break;
                first = *blank;
            }
        } else {
            while (last < section.end) {
                const Line line = LineAt(text, last);
                if (!OnlyBlanksFrom(line.content, 0))
                    break;
                last = line.next;
            }
        }
        if (!ranges.empty())
            first = std::max(first, ranges.back().second);
        ranges.emplace_back(first, last);
        gone.push_back(k);
    }
    if (ranges.empty())
        return false;
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(*it));
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        replace(it->first, it->second - it->first, {});
    // What lay between a removed section and the next one now belongs to the
    // section before.
    for (std::size_t k = 0; k + 1 < m_sections.size(); ++k)
        m_sections[k].end = m_sections[k + 1].header;
    if (!m_sections.empty())
        m_sections.back().end = m_text.size();
    return true;
}

} // namespace velquin
