/*
 * Splits the text at its line breaks, then writes an input line for each piece with text and an
 * Enter line for each break. Escaping comes after the split, so a real line break never reaches
 * EscapeText.
 */
#include "tools/StringInsertionLines.h"

#include "model/Escapes.h"

namespace velquin {

namespace {

constexpr std::string_view kEnterLine = "put \"\\r\"";

// The text's lines without their breaks; a text ending in a break has an
// empty last line here, which the caller does not count.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, pos - start));
            // CR LF is stepped over as one break: "a\r\nb" gives "a" and "b", with no empty piece
            // between them.
            pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
            start = pos;
        } else {
            ++pos;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::vector<std::string> StringInsertionLines(std::string_view text, InsertedText form)
{
    std::vector<std::string> out;
    if (text.empty())
        return out;
    std::vector<std::string_view> lines = splitLines(text);
    const bool endsWithBreak = lines.back().empty() && lines.size() > 1;
    // "a\n" splits into "a" and "". The empty tail goes, and its break is written after the loop.
    if (endsWithBreak)
        lines.pop_back();

    for (std::size_t j = 0; j < lines.size(); ++j) {
        const std::string t = form == InsertedText::Plain ? EscapeText(lines[j]) : std::string(lines[j]);
        if (!t.empty())
            out.push_back("input \"" + t + "\"");
        if (j + 1 < lines.size())
            out.emplace_back(kEnterLine);
    }
    if (endsWithBreak)
        out.emplace_back(kEnterLine);
    return out;
}

} // namespace velquin
