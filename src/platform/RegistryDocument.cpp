#include "platform/RegistryDocument.h"

#include "text/Ascii.h"
#include "text/TextUnits.h"
#include "text/UnitBytes.h"

#include <algorithm>
#include <cstdio>

namespace velquin {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimKey(std::string_view key)
{
    while (!key.empty() && key.front() == '\\')
        key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\')
        key.remove_suffix(1);
    return key;
}

std::string FoldKey(std::string_view key) { return AsciiLowered(TrimKey(key)); }

// The line without its line end.
std::string_view Content(const std::string& line)
{
    std::string_view view = line;
    if (!view.empty() && view.back() == '\n')
        view.remove_suffix(1);
    if (!view.empty() && view.back() == '\r')
        view.remove_suffix(1);
    return view;
}

std::string_view LineEnd(const std::string& line)
{
    std::string_view view = line;
    return view.substr(Content(line).size());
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

// Reads up to `max` hex digits; -1 when there is none.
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

} // namespace

std::string EscapeRegText(std::u16string_view units, std::string_view specials)
{
    static constexpr char kLetters[32] = {'.', '.', '.', '.', '.', '.', '.', 'a', 'b', 't', 'n', 'v', 'f', 'r', '.', '.',
                                          '.', '.', '.', '.', '.', '.', '.', '.', '.', '.', '.', 'e', '.', '.', '.', '.'};
    std::string out;
    out.reserve(units.size());
    char buffer[16];
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool hasNext = i + 1 < units.size();
        const char16_t next = hasNext ? units[i + 1] : u'\0';
        if (unit > 127) {
            const bool hexFollows = hasNext && next < 128 && IsHexDigit(next);
            std::snprintf(buffer, sizeof buffer, hexFollows ? "\\x%04x" : "\\x%x", static_cast<unsigned>(unit));
            out += buffer;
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
            // Not UTF-8: keep the byte's value rather than lose it.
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
        case 'a': out.push_back(u'\a'); ++pos; break;
        case 'b': out.push_back(u'\b'); ++pos; break;
        case 'e': out.push_back(u'\x1B'); ++pos; break;
        case 'f': out.push_back(u'\f'); ++pos; break;
        case 'n': out.push_back(u'\n'); ++pos; break;
        case 'r': out.push_back(u'\r'); ++pos; break;
        case 't': out.push_back(u'\t'); ++pos; break;
        case 'v': out.push_back(u'\v'); ++pos; break;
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
    char buffer[32];
    const std::size_t size = value.data.size();
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        // Only a properly terminated string is written as text.
        if (size >= 2 && size % 2 == 0 && value.data[size - 1] == 0 && value.data[size - 2] == 0) {
            if (value.type != REG_SZ) {
                std::snprintf(buffer, sizeof buffer, "str(%x):", static_cast<unsigned>(value.type));
                line += buffer;
            }
            const std::u16string units = UnitsFromBytes<std::u16string>(value.data);
            line += '"' + EscapeRegText(std::u16string_view(units).substr(0, units.size() - 1), "\"") + "\"\n";
            return {line};
        }
        break;
    case REG_DWORD:
        if (size == 4) {
            unsigned dword = 0;
            for (int i = 3; i >= 0; --i)
                dword = (dword << 8) | value.data[static_cast<std::size_t>(i)];
            std::snprintf(buffer, sizeof buffer, "dword:%08x\n", dword);
            return {line + buffer};
        }
        break;
    default:
        break;
    }

    std::vector<std::string> lines;
    if (value.type == REG_BINARY) {
        line += "hex:";
    } else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.type));
        line += buffer;
    }
    std::size_t count = line.size();
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned>(value.data[i]));
        line += buffer;
        count += 2;
        if (i + 1 < size) {
            line += ',';
            if (++count > 76) {
                line += "\\\n";
                lines.push_back(std::move(line));
                line = "  ";
                count = 2;
            }
        }
    }
    line += '\n';
    lines.push_back(std::move(line));
    return lines;
}

RegistryDocument::RegistryDocument()
{
    m_lines.push_back(std::string(kRegistryHeader) + "\n");
}

RegistryDocument RegistryDocument::parse(std::string_view content)
{
    RegistryDocument doc;
    if (content.empty())
        return doc;
    doc.m_lines.clear();
    for (std::size_t pos = 0; pos < content.size();) {
        std::size_t end = content.find('\n', pos);
        end = end == std::string_view::npos ? content.size() : end + 1;
        doc.m_lines.emplace_back(content.substr(pos, end - pos));
        pos = end;
    }
    if (Content(doc.m_lines.front()) != kRegistryHeader)
        throw RegistryParseError(1, "1 行目が「" + std::string(kRegistryHeader) + "」ではありません");
    // New lines end as the file's do: a file written with CR LF stays so.
    if (doc.m_lines.front().ends_with("\r\n"))
        doc.m_lineEnd = "\r\n";
    doc.index();
    return doc;
}

std::string RegistryDocument::serialize() const
{
    std::string out;
    std::size_t size = 0;
    for (const std::string& line : m_lines)
        size += line.size();
    out.reserve(size);
    for (const std::string& line : m_lines)
        out += line;
    return out;
}

void RegistryDocument::index()
{
    m_sections.clear();
    for (std::size_t i = 1; i < m_lines.size(); ++i) {
        const std::string_view line = Content(m_lines[i]);
        std::size_t pos = SkipBlanks(line, 0);
        if (pos == line.size())
            continue;
        const char first = line[pos];
        if (first == '[') {
            ++pos;
            auto name = UnescapeRegText(line, pos, ']');
            if (!name)
                throw RegistryParseError(i + 1, std::to_string(i + 1) + " 行目のキー名を解釈できません");
            if (!m_sections.empty())
                m_sections.back().end = i;
            m_sections.push_back(Section{FoldKey(UnitsToUtf8(*name)), i, m_lines.size(), {}});
            continue;
        }
        if (first != '"' && first != '@')
            continue; // blank, comment, #time= and the like, or a line we keep as it is

        const auto bad = [&](std::size_t lineIndex) {
            return RegistryParseError(lineIndex + 1, std::to_string(lineIndex + 1) + " 行目の値を解釈できません");
        };
        if (m_sections.empty())
            throw RegistryParseError(i + 1, std::to_string(i + 1) + " 行目の値がどのキーにも属していません");

        std::u16string name;
        if (first == '@') {
            ++pos;
        } else {
            ++pos;
            auto parsed = UnescapeRegText(line, pos, '"');
            if (!parsed)
                throw bad(i);
            name = std::move(*parsed);
        }
        pos = SkipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '=')
            throw bad(i);
        pos = SkipBlanks(line, pos + 1);
        const std::string_view rest = line.substr(pos);

        RegValue value;
        std::size_t count = 1;
        const auto readText = [&](std::size_t at, std::uint32_t type) {
            auto text = UnescapeRegText(line, at, '"');
            if (!text || !OnlyBlanksFrom(line, at))
                throw bad(i);
            text->push_back(u'\0');
            value.type = type;
            value.data.clear();
            AppendUnitBytes(value.data, *text);
        };
        const auto readType = [&](std::size_t& at) {
            const long type = ReadHex(line, at, 8);
            if (type < 0 || at >= line.size() || line[at] != ')')
                throw bad(i);
            ++at;
            return static_cast<std::uint32_t>(type);
        };
        const auto readHexList = [&](std::size_t at, std::uint32_t type) {
            value.type = type;
            std::size_t li = i;
            std::string_view cur = line;
            for (;;) {
                at = SkipBlanks(cur, at);
                if (at == cur.size())
                    break;
                if (cur[at] == '\\') {
                    if (!OnlyBlanksFrom(cur, at + 1))
                        throw bad(li);
                    if (++li >= m_lines.size())
                        throw RegistryParseError(li, std::to_string(li) + " 行目の値の続きがありません");
                    cur = Content(m_lines[li]);
                    at = 0;
                    continue;
                }
                const long byte = ReadHex(cur, at, 2);
                if (byte < 0)
                    throw bad(li);
                value.data.push_back(static_cast<std::uint8_t>(byte));
                at = SkipBlanks(cur, at);
                if (at < cur.size() && cur[at] == ',')
                    ++at;
                else if (at < cur.size() && cur[at] != '\\')
                    throw bad(li);
            }
            count = li - i + 1;
        };

        if (rest.starts_with('"')) {
            readText(pos + 1, REG_SZ);
        } else if (rest.starts_with("str:\"")) {
            readText(pos + 5, REG_SZ); // an older spelling Wine still reads
        } else if (rest.starts_with("str(")) {
            std::size_t at = pos + 4;
            const std::uint32_t type = readType(at);
            if (line.substr(at, 2) != ":\"")
                throw bad(i);
            readText(at + 2, type);
        } else if (rest.starts_with("dword:")) {
            std::size_t at = pos + 6;
            const long dword = ReadHex(line, at, 8);
            if (dword < 0 || !OnlyBlanksFrom(line, at))
                throw bad(i);
            value.type = REG_DWORD;
            for (int shift = 0; shift < 32; shift += 8)
                value.data.push_back(static_cast<std::uint8_t>((static_cast<unsigned long>(dword) >> shift) & 0xFF));
        } else if (rest.starts_with("hex:")) {
            readHexList(pos + 4, REG_BINARY);
        } else if (rest.starts_with("hex(")) {
            std::size_t at = pos + 4;
            const std::uint32_t type = readType(at);
            if (at >= line.size() || line[at] != ':')
                throw bad(i);
            readHexList(at + 1, type);
        } else {
            throw bad(i);
        }
        m_sections.back().values.push_back(Value{AsciiLowered(UnitsToUtf8(name)), i, count, std::move(value)});
        i += count - 1;
    }
}

std::vector<RegistryDocument::Section*> RegistryDocument::sectionsOf(const std::string& folded)
{
    std::vector<Section*> found;
    for (Section& section : m_sections)
        if (section.folded == folded)
            found.push_back(&section);
    return found;
}

bool RegistryDocument::keyExists(std::string_view key) const
{
    const std::string folded = FoldKey(key);
    if (folded.empty())
        return true;
    const std::string prefix = folded + '\\';
    return std::any_of(m_sections.begin(), m_sections.end(), [&](const Section& section) {
        return section.folded == folded || section.folded.starts_with(prefix);
    });
}

std::optional<RegValue> RegistryDocument::value(std::string_view key, std::string_view name) const
{
    const std::string folded = FoldKey(key);
    const std::string foldedName = AsciiLowered(name);
    std::optional<RegValue> found;
    for (const Section& section : m_sections) {
        if (section.folded != folded)
            continue;
        for (const Value& value : section.values)
            if (value.folded == foldedName)
                found = value.value;
    }
    return found;
}

void RegistryDocument::touch(const Section& section, std::time_t now)
{
    // "[name] <unix time>": replace the time when the line carries one.
    std::string& header = m_lines[section.header];
    const std::string_view line = Content(header);
    std::size_t pos = SkipBlanks(line, 0) + 1;
    if (UnescapeRegText(line, pos, ']')) {
        std::size_t digits = SkipBlanks(line, pos);
        std::size_t end = digits;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9')
            ++end;
        if (end > digits && OnlyBlanksFrom(line, end))
            header = std::string(line.substr(0, digits)) + std::to_string(static_cast<long long>(now))
                     + std::string(line.substr(end)) + std::string(LineEnd(header));
    }
    const std::size_t valuesStart = section.values.empty() ? section.end : section.values.front().first;
    for (std::size_t i = section.header + 1; i < valuesStart; ++i) {
        if (Content(m_lines[i]).starts_with("#time=")) {
            m_lines[i] = "#time=" + FileTimeText(now) + std::string(LineEnd(m_lines[i]));
            break;
        }
    }
}

std::size_t RegistryDocument::insertionPoint(const Section& section) const
{
    // After the key's last line that is neither blank nor a comment: a
    // comment just above the next key stays with that key.
    std::size_t last = section.header;
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        const std::string_view line = Content(m_lines[i]);
        const std::size_t pos = SkipBlanks(line, 0);
        if (pos < line.size() && line[pos] != ';')
            last = i;
    }
    // A value's continuation line may be blank: it is still the value's.
    for (const Value& value : section.values)
        last = std::max(last, value.first + value.count - 1);
    return last + 1;
}

std::vector<std::pair<std::string, std::string>> RegistryDocument::valueNames() const
{
    std::vector<std::pair<std::string, std::string>> names;
    for (const Section& section : m_sections)
        for (const Value& value : section.values)
            names.emplace_back(section.folded, value.folded);
    return names;
}

std::vector<std::string> RegistryDocument::withLineEnds(std::vector<std::string> lines) const
{
    if (m_lineEnd != "\n")
        for (std::string& line : lines)
            if (line.ends_with('\n') && !line.ends_with("\r\n")) {
                line.pop_back();
                line += m_lineEnd;
            }
    return lines;
}

void RegistryDocument::endLine(std::string& line) const
{
    // A last line that ends in a lone CR already has half a CR LF.
    if (!line.ends_with('\n'))
        line += line.ends_with('\r') ? std::string("\n") : m_lineEnd;
}

void RegistryDocument::appendSection(std::string_view key, std::vector<std::string> valueLines, std::time_t now)
{
    endLine(m_lines.back());
    std::vector<std::string> lines;
    lines.emplace_back("\n");
    lines.push_back("[" + EscapeRegText(Utf8ToUnits(TrimKey(key)), "[]") + "] "
                    + std::to_string(static_cast<long long>(now)) + "\n");
    lines.push_back("#time=" + FileTimeText(now) + "\n");
    for (std::string& line : valueLines)
        lines.push_back(std::move(line));
    for (std::string& line : withLineEnds(std::move(lines)))
        m_lines.push_back(std::move(line));
    index();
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
    const std::vector<Section*> sections = sectionsOf(FoldKey(key));
    std::vector<std::string> lines = withLineEnds(FormatRegValue(name, value));
    if (sections.empty()) {
        appendSection(key, std::move(lines), now);
        return true;
    }
    const std::string foldedName = AsciiLowered(name);
    const Section* target = nullptr;
    const Value* existing = nullptr;
    for (const Section* section : sections)
        for (const Value& candidate : section->values)
            if (candidate.folded == foldedName) {
                target = section;
                existing = &candidate;
            }
    if (existing && existing->value == value)
        return false;

    std::size_t at;
    std::size_t remove = 0;
    if (existing) {
        at = existing->first;
        remove = existing->count;
    } else {
        target = sections.back();
        at = insertionPoint(*target);
    }
    touch(*target, now);
    if (at > 0)
        endLine(m_lines[at - 1]);
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(at + remove));
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
    index();
    return true;
}

bool RegistryDocument::removeValue(std::string_view key, std::string_view name, std::time_t now)
{
    const std::string foldedName = AsciiLowered(name);
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (Section* section : sectionsOf(FoldKey(key))) {
        bool touched = false;
        for (const Value& value : section->values)
            if (value.folded == foldedName) {
                ranges.emplace_back(value.first, value.count);
                touched = true;
            }
        if (touched)
            touch(*section, now);
    }
    if (ranges.empty())
        return false;
    std::sort(ranges.begin(), ranges.end());
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(it->first),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(it->first + it->second));
    index();
    return true;
}

bool RegistryDocument::removeKey(std::string_view key)
{
    const std::string folded = FoldKey(key);
    if (folded.empty())
        return false; // never the whole registry
    const std::string prefix = folded + '\\';
    // Each section goes with the blank lines that set it apart before it, and
    // those after it then set apart the next one; the first section of the
    // file goes with the blank lines after it instead. Comments above the
    // next section stay.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (std::size_t k = 0; k < m_sections.size(); ++k) {
        const Section& section = m_sections[k];
        if (section.folded != folded && !section.folded.starts_with(prefix))
            continue;
        std::size_t first = section.header;
        std::size_t last = insertionPoint(section);
        if (k > 0) {
            // Blank lines up to the end of the key before, whose last value
            // may continue onto a blank line.
            const std::size_t floor = insertionPoint(m_sections[k - 1]);
            while (first > floor && OnlyBlanksFrom(Content(m_lines[first - 1]), 0))
                --first;
        } else {
            while (last < section.end && OnlyBlanksFrom(Content(m_lines[last]), 0))
                ++last;
        }
        if (!ranges.empty())
            first = std::max(first, ranges.back().second);
        ranges.emplace_back(first, last);
    }
    if (ranges.empty())
        return false;
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(it->first),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    index();
    return true;
}

} // namespace velquin
