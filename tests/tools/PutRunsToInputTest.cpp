#include "tools/PutRunsToInput.h"

#include <gtest/gtest.h>

#include <ostream>

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "support/WholeMacro.h"

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* name;
    Lines before;
    Lines after;
};
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class PutRunsToInputTest : public ::testing::TestWithParam<Case> { };

TEST_P(PutRunsToInputTest, RewritesTheList)
{
    EXPECT_EQ(PutRunsToInput(test::WithStart(GetParam().before)), test::WithStart(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PutRunsToInputTest,
    ::testing::Values(
        Case{"onlyStart", {}, {}}, Case{"runOfThree", {"put \"a\"", "put \"b\"", "put \"c\""}, {"input \"abc\""}},
        Case{"runOfOne", {"put \"a\""}, {"input \"a\""}},
        Case{"enterSplitsRuns",
             {"put \"a\"", "put \"\\r\"", "put \"b\""},
             {"input \"a\"", "put \"\\r\"", "input \"b\""}},
        Case{"enterAloneStays", {"put \"\\n\""}, {"put \"\\n\""}},
        Case{"twoEntersStay", {"put \"\\r\"", "put \"\\n\""}, {"put \"\\r\"", "put \"\\n\""}},
        Case{"enterKeptAsWritten", {"PUT  \"\\r\"  x"}, {"PUT  \"\\r\"  x"}},
        Case{"escapesJoin", {"put \"\\t\"", "put \"x\"", "put \"\\\"\""}, {"input \"\\tx\\\"\""}},
        Case{"otherLinesEndRuns",
             {"cmdid EEID_FILE_NEW", "put \"a\"", "cmdid EEID_FILE_SAVE"},
             {"cmdid EEID_FILE_NEW", "input \"a\"", "cmdid EEID_FILE_SAVE"}},
        Case{"onlyFirstCharacter", {"put \"ab\""}, {"input \"a\""}},
        Case{"keywordInAnyCase", {"PUT  \"a\"", "Put\t\"b\" extra"}, {"input \"ab\""}},
        Case{"emptyPutsCountButAddNothing", {"put \"\"", "put abc"}, {"input \"\""}},
        Case{"emptyPutInRun", {"put \"a\"", "put \"\"", "put \"b\""}, {"input \"ab\""}},
        Case{"inputLinesUntouched",
             {"input \"a\"", "put \"b\"", "Input  \"c\""},
             {"input \"a\"", "input \"b\"", "Input  \"c\""}},
        Case{"noKindLinesUntouched",
             {"put \"a\"", "bogus  line", "put \"b\""},
             {"input \"a\"", "bogus  line", "input \"b\""}},
        // A character of several bytes joins whole; of one beyond U+FFFF the
        // put stores the first unit only, and so does the input.
        Case{"multiByte",
             {"put \"\xE3\x82\xBD\xE3\x82\xA2\"", "put \"a\""},
             {"input \"\xE3\x82\xBD"
              "a\""}},
        Case{"beyondBmp", {"put \"\xF0\x9F\x98\x80\""}, {"input \"\\xD83D\""}},
        // A byte that starts no character stores U+FFFD, written so.
        Case{"invalidByteKept", {"put \"\xFF\"", "put \"b\""}, {"input \"\\xFFFDb\""}},
        // A \x escape joins whole; cut short, its missing digits are 0.
        Case{"hexEscapeJoinsWhole", {"put \"\\x3042\"", "put \"b\""}, {"input \"\\x3042b\""}},
        Case{"shortHexEscapeCompleted", {"put \"\\x41\"", "put \"b\""}, {"input \"\\x4100b\""}},
        Case{"loneSurrogatesJoin", {"put \"\\xD83D\"", "put \"\\xDE00\""}, {"input \"\\xD83D\\xDE00\""}},
        // The unit 0 would cut the input text short; a bad digit keeps its error.
        Case{"unitZeroStays",
             {"put \"a\"", "put \"\\x0000\"", "put \"b\""},
             {"input \"a\"", "put \"\\x0000\"", "input \"b\""}},
        Case{"beyondUFFFFInARun", {"put \"a\"", "put \"\xF0\x9F\x98\x80\"", "put \"b\""}, {"input \"a\\xD83Db\""}},
        // Bytes that start no character store U+FFFD each, and must not
        // join into one character in the input text.
        Case{"invalidBytesStayApart", {"put \"\xD8\"", "put \"\xA4\""}, {"input \"\\xFFFD\\xFFFD\""}},
        Case{"rawZeroStays",
             {"put \"a\"", std::string("put \"\0\"", 7), "put \"b\""},
             {"input \"a\"", std::string("put \"\0\"", 7), "input \"b\""}},
        Case{"badHexDigitStays", {"put \"\\xZZ00\"", "put \"b\""}, {"put \"\\xZZ00\"", "input \"b\""}},
        // A backslash that starts no escape types a backslash.
        Case{"loneBackslash", {"put \"\\\"", "put \"n\""}, {"input \"\\\\n\""}},
        Case{"backslashThenLetter", {"put \"\\q\""}, {"input \"\\\\\""}},
        Case{"bareQuote", {"put \"\"\"", "put \" \""}, {"input \"\\\" \""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The units a list of put lines stores, one per line, as saving takes them.
std::u16string putUnits(const Lines& lines)
{
    std::u16string units;
    for (const std::string& line : lines) {
        const std::u16string literal = LiteralToUnits(SplitMacroLine(line, 10)[1]);
        if (!literal.empty())
            units += literal.front();
    }
    return units;
}

TEST(PutRunsToInput, TheInputLineStoresWhatThePutsStored)
{
    const Lines puts = {"put \"a\"",       "put \"\\t\"",   "put \"\\\\\"",         "put \"\\\"\"",
                        "put \"\\x3042\"", "put \"\\x41\"", "put \"\\\"",           "put \"\\q\"",
                        "put \"\"\"",      "put \" \"",     "put \"\xE3\x82\xBD\"", "put \"\\xD800\"",
                        "put \"x\\\\y\""};
    const Lines result = PutRunsToInput(test::WithStart(puts));
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(LiteralToUnits(SplitMacroLine(result[1], 10)[1]), putUnits(puts)) << result[1];
    EXPECT_EQ(SplitMacroLine(result[1], 10).size(), 2u) << result[1];
}

} // namespace
} // namespace velquin
