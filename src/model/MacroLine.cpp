#include "model/MacroLine.h"

#include <array>

namespace velquin {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// What the tokenizer looks for, by byte: outside quotes a token ends at a
// blank and a quote opens quoted text; inside, a quote closes it and a
// backslash may escape the next byte.
enum class ByteClass : unsigned char { Plain, Blank, Quote, Backslash };

constexpr std::array<ByteClass, 256> kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    classes[static_cast<unsigned char>(' ')] = ByteClass::Blank;
    classes[static_cast<unsigned char>('\t')] = ByteClass::Blank;
    classes[static_cast<unsigned char>('"')] = ByteClass::Quote;
    classes[static_cast<unsigned char>('\\')] = ByteClass::Backslash;
    return classes;
}();

ByteClass classOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

void lowerAscii(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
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
    // Every token is a run of the line's bytes, so the tokens are found as
    // (begin, end) pairs first and each is then copied in one step. A byte
    // of 0x80 or above never is a blank, a quote or a backslash, so a
    // multi-byte character (or an invalid byte) simply stays inside its
    // token and is never split.
    struct Bounds {
        std::size_t begin;
        std::size_t end;
    };
    constexpr std::size_t kInline = 16;
    std::array<Bounds, kInline> inlineBounds;
    std::vector<Bounds> moreBounds;
    std::size_t count = 0;
    const auto add = [&](std::size_t begin, std::size_t end) {
        if (count < kInline) {
            inlineBounds[count] = {begin, end};
        } else {
            if (moreBounds.empty())
                moreBounds.assign(inlineBounds.begin(), inlineBounds.end());
            moreBounds.push_back({begin, end});
        }
        ++count;
    };

    const char* const data = line.data();
    const std::size_t size = line.size();
    std::size_t pos = 0;
    while (count < limit) {
        while (pos < size && isBlank(data[pos]))
            ++pos;
        if (pos >= size)
            break;
        const std::size_t begin = pos;
        while (pos < size) {
            // Outside quotes: up to a blank (the end of the token) or a quote.
            while (pos < size && classOf(data[pos]) != ByteClass::Blank
                   && classOf(data[pos]) != ByteClass::Quote)
                ++pos;
            if (pos >= size || isBlank(data[pos]))
                break;
            // Quoted: up to the closing quote, which belongs to the token; an
            // escaped quote or backslash stays inside.
            ++pos;
            while (pos < size && data[pos] != '"') {
                if (data[pos] == '\\' && pos + 1 < size
                    && (data[pos + 1] == '"' || data[pos + 1] == '\\'))
                    ++pos;
                ++pos;
                while (pos < size && classOf(data[pos]) < ByteClass::Quote)
                    ++pos;
            }
            if (pos < size)
                ++pos;
        }
        add(begin, pos);
    }

    std::vector<std::string> tokens;
    tokens.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Bounds& b = count <= kInline ? inlineBounds[i] : moreBounds[i];
        tokens.emplace_back(data + b.begin, b.end - b.begin);
    }
    if (!tokens.empty())
        lowerAscii(tokens.front());
    return MacroTokens(std::move(tokens));
}

CommandKind KindOfKeyword(std::string_view token0)
{
    for (std::size_t i = 0; i < kKeywords.size(); ++i) {
        if (kKeywords[i] == token0)
            return static_cast<CommandKind>(i);
    }
    return CommandKind::None;
}

CommandKind KindOfLine(std::string_view line)
{
    return KindOfKeyword(SplitMacroLine(line, 1)[0]);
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
