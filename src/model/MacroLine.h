#pragma once
// Macro lines: the keyword table, the tokenizer and building a line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// Index in the keyword table; for the seven stored kinds also the record
// code of the quick-macro image.
enum class CommandKind { None = -1, Start = 0, Cmdid, Put, Input, Find, Rep, Repal, Conv };

inline constexpr std::array<std::string_view, 8> kKeywords = {"start", "cmdid", "put",   "input",
                                                              "find",  "rep",   "repal", "conv"};

// Keyword of a kind ("" for None).
std::string_view KeywordOf(CommandKind kind);

// The line each add command inserts ("cmdid " with its trailing space, ...).
std::string DefaultLine(CommandKind kind);

// Tokens of a line; every position beyond the last token reads as "".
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

// The one tokenizer of macro lines; collects at most `limit` tokens and
// makes the ASCII capitals of token 0 small.
MacroTokens SplitMacroLine(std::string_view line, std::size_t limit);

// The same tokens as SplitMacroLine(line, tokens.size()), as views into
// `line`, for loops that only read them; token 0 is left as written. Returns
// how many were found; the rest of `tokens` is left untouched.
std::size_t SplitMacroLineViews(std::string_view line, std::span<std::string_view> tokens);

// Kind named by an (already lower-cased) token 0; None when it names none.
CommandKind KindOfKeyword(std::string_view token0);

// Kind named by token 0 as written, its ASCII capitals read as small.
CommandKind KindOfToken(std::string_view token0);

// Kind of a whole line (token 0 of SplitMacroLine).
CommandKind KindOfLine(std::string_view line);

// Keyword, then each argument after exactly one space. Arguments are taken
// as written: quote texts with QuoteText first.
std::string BuildLine(CommandKind kind, std::initializer_list<std::string_view> args);
std::string BuildLine(CommandKind kind, const std::vector<std::string>& args);

// The character of a line `put "c"` written exactly so, with c printable
// ASCII other than a quote or a backslash; nullopt for any other line. The
// seven bytes and the terminating 0 are compared in one step: the common
// keystroke line, taken without tokenizing.
inline std::optional<char> PlainPutCharacter(const std::string& line)
{
    if (line.size() != 7)
        return std::nullopt;
    std::uint64_t bytes;
    std::memcpy(&bytes, line.c_str(), 8);
    // The form with the character's byte 0, and the mask that clears it.
    static constexpr unsigned char kForm[8] = {'p', 'u', 't', ' ', '"', 0, '"', 0};
    static constexpr unsigned char kMask[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF};
    std::uint64_t form;
    std::uint64_t mask;
    std::memcpy(&form, kForm, 8);
    std::memcpy(&mask, kMask, 8);
    if ((bytes & mask) != form)
        return std::nullopt;
    const char c = line[5];
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\')
        return std::nullopt;
    return c;
}

} // namespace velquin
