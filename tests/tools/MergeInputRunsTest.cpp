/*
 * Checks that neighbouring input lines become one line without changing the units they store. A
 * table compares whole lists before and after the rewrite, including lines that must stay as they
 * are and so end a run. A last test joins texts that are awkward side by side and compares the
 * stored units instead of the spelling.
 */
#include "tools/MergeInputRuns.h"

#include <gtest/gtest.h>

#include <ostream>

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "support/WholeMacro.h"

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

// A list before and after the rewrite, both without the opening line that test::WithStart puts on.
// `name` also becomes part of the test's name, so it has to be unique and made of letters, digits
// or underscores.
struct Case {
    const char* name;
    Lines before;
    Lines after;
};
// Shows a failing case by its short name in place of the struct's bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class MergeInputRunsTest : public ::testing::TestWithParam<Case> { };

TEST_P(MergeInputRunsTest, RewritesTheList)
{
    EXPECT_EQ(MergeInputRuns(test::WithStart(GetParam().before)), test::WithStart(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MergeInputRunsTest,
    ::testing::Values(
        Case{"onlyStart", {}, {}}, Case{"twoJoin", {"input \"ab\"", "input \"c\\td\""}, {"input \"abc\\td\""}},
        Case{"putBetweenKeepsThree",
             {"input \"a\"", "Put  \"b\"", "input \"c\""},
             {"input \"a\"", "Put  \"b\"", "input \"c\""}},
        Case{"emptyTexts", {"input \"\"", "input \"\""}, {"input \"\""}},
        Case{"runOfOneRebuilt", {"Input   \"x\"  extra"}, {"input \"x\""}},
        Case{"closingQuoteAdded", {"input \"abc"}, {"input \"abc\""}},
        Case{"unclosedQuoteStaysOnItsLine", {"input \"abc", "input \"d\""}, {"input \"abcd\""}},
        Case{"unquotedReadsEmpty", {"input abc", "input \"d\""}, {"input \"d\""}},
        Case{"otherLinesByteForByte",
             {"cmdid  eeid_file_new", "input \"a\"", "", "input \"b\""},
             {"cmdid  eeid_file_new", "input \"a\"", "", "input \"b\""}},
        Case{"multiByteAndBeyondBmp",
             {"input \"\xE3\x82\xBD\"", "input \"\xF0\x9F\x98\x80\""},
             {"input \"\xE3\x82\xBD\xF0\x9F\x98\x80\""}},
        // A text that would change meaning next to its neighbour is joined in
        // a form that stores the same units.
        Case{"trailingBackslash", {"input \"a\\\"", "input \"n\""}, {"input \"a\\\\n\""}},
        Case{"shortHexEscape", {"input \"\\x41\"", "input \"b\""}, {"input \"\\x4100b\""}},
        Case{"bareQuote", {"input \"a\"b c\"", "input \" d\""}, {"input \"a\\\"b d\""}},
        Case{"hexEscapesKept", {"input \"\\x30a2\"", "input \"\\xD800\""}, {"input \"\\x30a2\\xD800\""}},
        // The unit 0 would cut the joined text short; a bad digit keeps its error.
        Case{"unitZeroStays",
             {"input \"a\"", "input \"b\\x0000c\"", "input \"d\""},
             {"input \"a\"", "input \"b\\x0000c\"", "input \"d\""}},
        Case{"invalidBytesStayApart", {"input \"a\xE3\"", "input \"\x81\x82\""}, {"input \"a\\xFFFD\\xFFFD\\xFFFD\""}},
        Case{"rawZeroStays",
             {"input \"a\"", std::string("input \"b\0c\"", 11), "input \"d\""},
             {"input \"a\"", std::string("input \"b\0c\"", 11), "input \"d\""}},
        Case{"badHexDigitStays",
             {"input \"a\"", "input \"\\xZZ\"", "input \"d\""},
             {"input \"a\"", "input \"\\xZZ\"", "input \"d\""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MergeInputRuns, TheJoinedLineStoresWhatTheLinesStored)
{
    // Several neighbours would change if their texts were just put together: a lone backslash
    // before n would become a line feed, and \x4, which stands for 0x4000, would take in the 1 and
    // become 0x4100.
    const Lines inputs = {"input \"a\\\"",    "input \"n\"",       "input \"\\x4\"",   "input \"1\"",
                          "input \"x\"y z\"", "input \"\\q\\\\\"", "input \"\\\"\\t\""};
    std::u16string stored;
    // Token 0 is the keyword and token 1 the text with its quotes, which LiteralToUnits turns into
    // units.
    for (const std::string& line : inputs)
        stored += LiteralToUnits(SplitMacroLine(line, 10)[1]);
    const Lines result = MergeInputRuns(test::WithStart(inputs));
    // The opening line and one joined line; this has to hold before result[1] is read.
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(LiteralToUnits(SplitMacroLine(result[1], 10)[1]), stored) << result[1];
    // A quote left unescaped could end the text early and leave a further token behind it.
    EXPECT_EQ(SplitMacroLine(result[1], 10).size(), 2u) << result[1];
}

} // namespace
} // namespace velquin
