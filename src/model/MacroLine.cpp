#include "model/MacroLine.h"

#include "text/Ascii.h"

#include <algorithm>
#include <array>

namespace velquin {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// What the tokenizer looks for, by byte. Outside quotes, a token ends at a
// blank and a quote opens quoted text; inside, a quote closes it and a
// backslash may escape the next byte. A byte of 0x80 or above is none of
// these, so a multi-byte character (or an invalid byte) simply stays inside
// its token and is never split.
constexpr unsigned char kStopsOutside = 1;
constexpr unsigned char kStopsInside = 2;

constexpr std::array<unsigned char, 256> kByteStops = [] {
    std::array<unsigned char, 256> stops{};
    stops[static_cast<unsigned char>(' ')] = kStopsOutside;
    stops[static_cast<unsigned char>('\t')] = kStopsOutside;
    stops[static_cast<unsigned char>('"')] = kStopsOutside | kStopsInside;
    stops[static_cast<unsigned char>('\\')] = kStopsInside;
    return stops;
}();

bool stops(char c, unsigned char where)
{
    return (kByteStops[static_cast<unsigned char>(c)] & where) != 0;
}

// The one tokenizer. It finds the next token, a run of the line's bytes, from
// `pos` on, and returns false when there is none. `pos` ends past the token.
inline bool nextToken(std::string_view line, std::size_t& pos, std::size_t& begin)
{
    const char* const data = line.data();
    const std::size_t size = line.size();
    std::size_t at = pos;
    while (at < size && isBlank(data[at]))
        ++at;
    if (at >= size)
        return false;
    begin = at;
    while (at < size) {
        // Outside quotes, the token runs up to a blank (its end) or a quote.
        while (at < size && !stops(data[at], kStopsOutside))
            ++at;
        if (at >= size || isBlank(data[at]))
            break;
        // Quoted text runs up to the closing quote, which belongs to the
        // token; an escaped quote or backslash stays inside.
        ++at;
        while (at < size) {
            while (at < size && !stops(data[at], kStopsInside))
                ++at;
            if (at >= size || data[at] == '"')
                break;
            if (at + 1 < size && (data[at + 1] == '"' || data[at + 1] == '\\'))
                ++at;
            ++at;
        }
        if (at < size)
            ++at;
    }
    pos = at;
    return true;
}

template <typename Args>
std::string buildLine(CommandKind kind, const Args& args)
{
    std::string line(KeywordOf(kind));
    for (const auto& arg : args) {
        line += ' ';
        line += arg;
    }
    return line;
}

} // namespace

std::string_view KeywordOf(CommandKind kind)
{
    if (kind == CommandKind::None)
        return {};
    return kKeywords[static_cast<std::size_t>(kind)];
}

std::string DefaultLine(CommandKind kind)
{
    switch (kind) {
    case CommandKind::Start: return "start";
    case CommandKind::Cmdid: return "cmdid ";
    case CommandKind::Put: return "put \"\"";
    case CommandKind::Input: return "input \"\"";
    case CommandKind::Find: return "find \"\" 1 0 0 0 0 0";
    case CommandKind::Rep: return "rep \"\" \"\" 0 0 0";
    case CommandKind::Repal: return "repal \"\" \"\" 0 0 0 0";
    case CommandKind::Conv: return "conv 0 0 0 0 0 0 2";
    case CommandKind::None: break;
    }
    return {};
}

const std::string& MacroTokens::operator[](std::size_t index) const
{
    static const std::string empty;
    return index < m_tokens.size() ? m_tokens[index] : empty;
}

MacroTokens SplitMacroLine(std::string_view line, std::size_t limit)
{
    std::vector<std::string> tokens;
    tokens.reserve(std::min<std::size_t>(limit, 10)); // room for any command's tokens
    std::size_t pos = 0;
    std::size_t begin = 0;
    while (tokens.size() < limit && nextToken(line, pos, begin))
        tokens.emplace_back(line.substr(begin, pos - begin));
    if (!tokens.empty())
        tokens.front() = AsciiLowered(tokens.front());
    return MacroTokens(std::move(tokens));
}

std::size_t SplitMacroLineViews(std::string_view line, std::span<std::string_view> tokens)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    std::size_t begin = 0;
    while (count < tokens.size() && nextToken(line, pos, begin))
        tokens[count++] = std::string_view(line.data() + begin, pos - begin);
    return count;
}

CommandKind KindOfKeyword(std::string_view token0)
{
    const auto it = std::find(kKeywords.begin(), kKeywords.end(), token0);
    return it == kKeywords.end() ? CommandKind::None : static_cast<CommandKind>(it - kKeywords.begin());
}

CommandKind KindOfToken(std::string_view token0)
{
    const auto it = std::find_if(kKeywords.begin(), kKeywords.end(),
                                 [&](std::string_view keyword) { return EqualsAsciiNoCase(token0, keyword); });
    return it == kKeywords.end() ? CommandKind::None : static_cast<CommandKind>(it - kKeywords.begin());
}

CommandKind KindOfLine(std::string_view line)
{
    std::array<std::string_view, 1> token0;
    SplitMacroLineViews(line, token0);
    return KindOfToken(token0[0]);
}

std::string BuildLine(CommandKind kind, std::initializer_list<std::string_view> args)
{
    return buildLine(kind, args);
}

std::string BuildLine(CommandKind kind, const std::vector<std::string>& args)
{
    return buildLine(kind, args);
}

} // namespace velquin
