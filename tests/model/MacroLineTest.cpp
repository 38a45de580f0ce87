/*
 * Checks how one macro line is taken apart and put together. Splitting gives the tokens with their
 * quotes and escapes still in place and lowers only the first, from which the command kind is
 * found. Building goes the other way, from a kind and finished arguments to a line. The keyword
 * table links both directions, and its default lines have to be recognised as the kind they were
 * made for.
 */
#include "model/MacroLine.h"

#include <gtest/gtest.h>

#include "model/Escapes.h"

namespace velquin {
namespace {

using Tokens = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string line;
    // The most tokens to give; whatever follows them in the line is left out, not joined to the
    // last one.
    std::size_t limit;
    Tokens tokens;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitMacroLineTest : public ::testing::TestWithParam<SplitCase> { };

TEST_P(SplitMacroLineTest, GivesTokens)
{
    EXPECT_EQ(SplitMacroLine(GetParam().line, GetParam().limit).tokens(), GetParam().tokens);
}

// Blanks and tabs separate only outside quotes, and a quote may open or close in the middle of a
// token: ab"c d"e is one. A backslash escapes only inside quotes, so in a\" b" the first quote
// does open, the blank is quoted, and the whole is a single token. A quote that is never closed
// runs to the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitMacroLineTest,
    ::testing::Values(
        SplitCase{"quotedBlank", "find \"a b\" 1 0 0 0 0 0", 10, {"find", "\"a b\"", "1", "0", "0", "0", "0", "0"}},
        SplitCase{"escapedQuotes", "input \"say \\\"hi\\\"\"", 10, {"input", "\"say \\\"hi\\\"\""}},
        SplitCase{"escapedBackslashBeforeClose", "input \"C:\\\\\" x", 10, {"input", "\"C:\\\\\"", "x"}},
        SplitCase{"escapedQuoteAlone", "put \"\\\"\"", 10, {"put", "\"\\\"\""}},
        // ソ (E3 82 BD) and a closing quote directly after it.
        SplitCase{"multiByteBeforeQuote", "input \"\xE3\x82\xBD\" x", 10, {"input", "\"\xE3\x82\xBD\"", "x"}},
        SplitCase{"blanksAndTabs", " \t cmdid \t  EEID_FILE_NEW \t ", 10, {"cmdid", "EEID_FILE_NEW"}},
        SplitCase{"keywordLowered", "CMDID EEID_FILE_NEW", 10, {"cmdid", "EEID_FILE_NEW"}},
        SplitCase{"onlyKeywordLowered", "Find \"ABC\" X", 10, {"find", "\"ABC\"", "X"}},
        SplitCase{"fullWidthLettersKept", "\xEF\xBC\xA3md", 10, {"\xEF\xBC\xA3md"}},
        // The full-width space U+3000 is no separator.
        SplitCase{"fullWidthSpace",
                  "input a\xE3\x80\x80"
                  "b",
                  10,
                  {"input",
                   "a\xE3\x80\x80"
                   "b"}},
        SplitCase{"quotesInsideToken", "ab\"c d\"e f", 10, {"ab\"c d\"e", "f"}},
        SplitCase{"unclosedQuote", "input \"a b", 10, {"input", "\"a b"}},
        SplitCase{"backslashOutsideQuotes", "a\\\" b\"", 10, {"a\\\" b\""}},
        SplitCase{"limitTen", "a b c d e f g h i j k l", 10, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        SplitCase{"limitTwo", "put \"a\" x y", 2, {"put", "\"a\""}},
        SplitCase{"limitOneUnclosedRest", "input \"a", 1, {"input"}}, SplitCase{"empty", "", 10, {}},
        SplitCase{"onlyBlanks", " \t ", 10, {}},
        // Bytes that are no UTF-8 are characters of their own and are kept.
        SplitCase{"invalidBytes", "input \"\xFF\x83\\\\\" \xE3\x82", 10, {"input", "\"\xFF\x83\\\\\"", "\xE3\x82"}},
        SplitCase{"beyondBmp", "input \"\xF0\x9F\x98\x80\"", 10, {"input", "\"\xF0\x9F\x98\x80\""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SplitMacroLine, MissingTokensReadEmpty)
{
    // Positions past the last token may be read and give an empty text, so a line with too few
    // arguments needs no check of size first.
    const MacroTokens tokens = SplitMacroLine("find \"x\"", 10);
    EXPECT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[2], "");
    EXPECT_EQ(tokens[9], "");
    EXPECT_EQ(SplitMacroLine("", 10)[0], "");
}

TEST(KindOfLine, KeywordsInAnyAsciiCase)
{
    // The whole first word has to match. A quote does not end a word, so put"a" is no put, while a
    // keyword without arguments is still recognised.
    struct Case {
        std::string line;
        CommandKind kind;
    } cases[] = {
        {"start", CommandKind::Start},
        {"Start", CommandKind::Start},
        {"CMDID EEID_FILE_NEW", CommandKind::Cmdid},
        {"cmdid ", CommandKind::Cmdid},
        {"  put \"a\"", CommandKind::Put},
        {"Input \"x\"", CommandKind::Input},
        {"FIND \"x\"", CommandKind::Find},
        {"rep", CommandKind::Rep},
        {"repal \"a\" \"b\"", CommandKind::Repal},
        {"conv 0 0 0 0 0 0 2", CommandKind::Conv},
        {"", CommandKind::None},
        {"puts \"a\"", CommandKind::None},
        {"put\"a\"", CommandKind::None},
        {"\xEF\xBD\x90ut \"a\"", CommandKind::None}, // full-width p
        {"\"put\"", CommandKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindOfLine(c.line), c.kind) << c.line;
}

TEST(KeywordTable, KeywordsDefaultsAndKinds)
{
    const std::pair<CommandKind, const char*> defaults[] = {
        {CommandKind::Start, "start"},
        {CommandKind::Cmdid, "cmdid "},
        {CommandKind::Put, "put \"\""},
        {CommandKind::Input, "input \"\""},
        {CommandKind::Find, "find \"\" 1 0 0 0 0 0"},
        {CommandKind::Rep, "rep \"\" \"\" 0 0 0"},
        {CommandKind::Repal, "repal \"\" \"\" 0 0 0 0"},
        {CommandKind::Conv, "conv 0 0 0 0 0 0 2"},
    };
    // Each default line and keyword has to lead back to its own kind, so a change in only one of
    // the tables fails here.
    for (const auto& [kind, line] : defaults) {
        EXPECT_EQ(DefaultLine(kind), line);
        EXPECT_EQ(KindOfLine(DefaultLine(kind)), kind);
        EXPECT_EQ(KindOfKeyword(KeywordOf(kind)), kind);
    }
    EXPECT_EQ(KeywordOf(CommandKind::None), "");
    EXPECT_EQ(DefaultLine(CommandKind::None), "");
    // Fixes the number itself: a kind added in front of Conv without explicit values would shift
    // it.
    EXPECT_EQ(static_cast<int>(CommandKind::Conv), 7);
}

TEST(BuildLine, KeywordThenArgumentsAfterOneSpace)
{
    // The arguments go in as given, so a text has to pass through QuoteText first or its blanks
    // would split it on reading.
    EXPECT_EQ(BuildLine(CommandKind::Find, {QuoteText("a \"b\""), "1", "0", "0", "0", "0", "0"}),
              "find \"a \\\"b\\\"\" 1 0 0 0 0 0");
    EXPECT_EQ(BuildLine(CommandKind::Cmdid, std::vector<std::string>{"EEID_FILE_NEW"}), "cmdid EEID_FILE_NEW");
    // An empty argument still brings its space, which gives the same line as the default for
    // Cmdid; with no arguments at all there is none.
    EXPECT_EQ(BuildLine(CommandKind::Cmdid, {""}), "cmdid ");
    EXPECT_EQ(BuildLine(CommandKind::Start, std::vector<std::string>{}), "start");
}

} // namespace
} // namespace velquin
