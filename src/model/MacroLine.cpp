#include "model/MacroLine.h"

#include "text/Ascii.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velquin {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// What the tokenizer looks for, by byte: outside quotes a token ends at a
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

// The first quote or backslash in data[at, size), or size; eight bytes at a
// time, for the long texts of input lines.
inline std::size_t findQuoteOrBackslash(const char* data, std::size_t at, std::size_t size)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighs = 0x8080808080808080u;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, data + at, 8);
            const std::uint64_t quotes = bytes ^ (kOnes * '"');
            const std::uint64_t backslashes = bytes ^ (kOnes * '\\');
            // A byte of 0 in either marks a hit; the lowest marked byte is
            // always a true one.
            const std::uint64_t hits = ((quotes - kOnes) & ~quotes & kHighs)
                | ((backslashes - kOnes) & ~backslashes & kHighs);
            if (hits != 0)
                return at + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
        }
    }
    while (at < size && !stops(data[at], kStopsInside))
        ++at;
    return at;
}

// The one tokenizer: finds the next token, a run of the line's bytes, from
// `pos` on; returns false when there is none. `pos` ends past the token.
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
        // Outside quotes: up to a blank (the end of the token) or a quote.
        while (at < size && !stops(data[at], kStopsOutside))
            ++at;
        if (at >= size || isBlank(data[at]))
            break;
        // Quoted: up to the closing quote, which belongs to the token; an
        // escaped quote or backslash stays inside.
        ++at;
        while (at < size) {
            at = findQuoteOrBackslash(data, at, size);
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
    // The bounds of the tokens are found first, so that the vector is
    // allocated once and each token copied in one step.
    struct Bounds {
        std::size_t begin;
        std::size_t end;
    };
    constexpr std::size_t kInline = 16;
    std::array<Bounds, kInline> inlineBounds;
    std::vector<Bounds> moreBounds;
    std::size_t count = 0;
    std::size_t pos = 0;
    std::size_t begin = 0;
    while (count < limit && nextToken(line, pos, begin)) {
        if (count < kInline) {
            inlineBounds[count] = {begin, pos};
        } else {
            if (moreBounds.empty())
                moreBounds.assign(inlineBounds.begin(), inlineBounds.end());
            moreBounds.push_back({begin, pos});
        }
        ++count;
    }

    std::vector<std::string> tokens;
    tokens.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Bounds& b = count <= kInline ? inlineBounds[i] : moreBounds[i];
        tokens.emplace_back(line.data() + b.begin, b.end - b.begin);
    }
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
    // Only keywords of the same length and first letter are compared.
    for (std::size_t i = 0; i < kKeywords.size(); ++i) {
        const std::string_view keyword = kKeywords[i];
        if (keyword.size() == token0.size() && keyword.front() == token0.front() && keyword == token0)
            return static_cast<CommandKind>(i);
    }
    return CommandKind::None;
}

CommandKind KindOfToken(std::string_view token0)
{
    // The keywords are small letters: each byte of token 0 must be that
    // letter or its capital. Length and first letter pick the candidate.
    CommandKind kind = CommandKind::None;
    if (token0.size() < 3 || token0.size() > 5)
        return kind;
    const char first = static_cast<char>(token0[0] | 0x20);
    switch (token0.size()) {
    case 3: kind = first == 'p' ? CommandKind::Put : first == 'r' ? CommandKind::Rep : kind; break;
    case 4: kind = first == 'c' ? CommandKind::Conv : first == 'f' ? CommandKind::Find : kind; break;
    default:
        kind = first == 's' ? CommandKind::Start
            : first == 'c'  ? CommandKind::Cmdid
            : first == 'i'  ? CommandKind::Input
            : first == 'r'  ? CommandKind::Repal
                            : kind;
        break;
    }
    if (kind == CommandKind::None)
        return kind;
    const std::string_view keyword = kKeywords[static_cast<std::size_t>(kind)];
    for (std::size_t k = 0; k < keyword.size(); ++k) {
        if (token0[k] != keyword[k] && token0[k] != keyword[k] - 'a' + 'A')
            return CommandKind::None;
    }
    return kind;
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
