#pragma once
// Macro lines as text: the keyword table, the tokenizer, and how a line is built.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// The kind of a line. Its value is the index in the keyword table, and for
// the seven stored kinds also the record code of the quick-macro image.
enum class CommandKind { None = -1, Start = 0, Cmdid, Put, Input, Find, Rep, Repal, Conv };

inline constexpr std::array<std::string_view, 8> kKeywords = {"start", "cmdid", "put",   "input",
                                                              "find",  "rep",   "repal", "conv"};

// Returns the keyword of a kind, or "" for None.
std::string_view KeywordOf(CommandKind kind);

// Returns the line that each add command inserts ("cmdid " with its trailing
// space, and so on).
std::string DefaultLine(CommandKind kind);

// The tokens of a line. Every position beyond the last token reads as "".
class MacroTokens {
public:
    MacroTokens() = default;
    explicit MacroTokens(std::vector<std::string> tokens)
        : m_tokens(std::move(tokens))
    {
    }
    const std::string& operator[](std::size_t index) const;
    std::size_t size() const { return m_tokens.size(); }
    const std::vector<std::string>& tokens() const { return m_tokens; }

private:
    std::vector<std::string> m_tokens;
};

// The one tokenizer of macro lines. It collects at most `limit` tokens and
// makes the ASCII capitals of token 0 small.
MacroTokens SplitMacroLine(std::string_view line, std::size_t limit);

// Finds the same tokens as SplitMacroLine(line, tokens.size()), as views into
// `line`, for loops that only read them; token 0 is left as written. Returns
// how many were found and leaves the rest of `tokens` untouched.
std::size_t SplitMacroLineViews(std::string_view line, std::span<std::string_view> tokens);

// Returns the kind that an (already lower-cased) token 0 names, or None.
CommandKind KindOfKeyword(std::string_view token0);

// Returns the kind that token 0 names as written, reading its ASCII
// capitals as small.
CommandKind KindOfToken(std::string_view token0);

// Returns the kind of a whole line (from token 0 of SplitMacroLine).
CommandKind KindOfLine(std::string_view line);

// Builds a line from the keyword and each argument after exactly one space.
// Arguments are taken as written, so quote texts with QuoteText first.
std::string BuildLine(CommandKind kind, std::initializer_list<std::string_view> args);
std::string BuildLine(CommandKind kind, const std::vector<std::string>& args);

// Returns the character of a line `put "c"` written exactly so, with c
// printable ASCII other than a quote or a backslash, and nullopt for any
// other line. This is the common line of recorded macros, one typed key, so
// it is read without tokenizing.
inline std::optional<char> PlainPutCharacter(std::string_view line)
{
    if (line.size() != 7 || !line.starts_with("put \"") || line[6] != '"')
        return std::nullopt;
    const char c = line[5];
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\')
        return std::nullopt;
    return c;
}

} // namespace velquin
