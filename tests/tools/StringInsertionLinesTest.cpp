/*
 * Checks how a block of typed text becomes macro lines: an input line for each stretch of text and
 * an Enter put for each line break. LF, CR and CR LF each count as one break, and no input line is
 * made for an empty stretch. Plain text gets its escapes added, while Escaped text goes in
 * unchanged.
 */
#include "tools/StringInsertionLines.h"

#include <gtest/gtest.h>

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

// The line expected for a break, whichever form the break had in the text.
const std::string kEnter = "put \"\\r\"";

// `lines` is the full result, with no "start" line; `name` also names the test.
struct Case {
    const char* name;
    std::string text;
    InsertedText form;
    Lines lines;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class StringInsertionLinesTest : public ::testing::TestWithParam<Case> { };

// The whole list is compared, so a stray empty input line fails too: "a\r\n\r\nb" has to give
// input, Enter, Enter, input.
TEST_P(StringInsertionLinesTest, GivesLines)
{
    EXPECT_EQ(StringInsertionLines(GetParam().text, GetParam().form), GetParam().lines);
}

constexpr auto kPlain = InsertedText::Plain;
constexpr auto kEscaped = InsertedText::Escaped;

INSTANTIATE_TEST_SUITE_P(
    Texts, StringInsertionLinesTest,
    ::testing::Values(
        Case{"empty", "", kPlain, {}}, Case{"oneLine", "abc", kPlain, {"input \"abc\""}},
        Case{"twoLines", "abc\ndef", kPlain, {"input \"abc\"", kEnter, "input \"def\""}},
        Case{"twoLinesCrLf", "abc\r\ndef", kPlain, {"input \"abc\"", kEnter, "input \"def\""}},
        Case{"twoLinesCr", "abc\rdef", kPlain, {"input \"abc\"", kEnter, "input \"def\""}},
        Case{"finalBreak", "abc\n", kPlain, {"input \"abc\"", kEnter}},
        Case{"finalBreakCrLf", "abc\r\n", kPlain, {"input \"abc\"", kEnter}},
        Case{"leadingBreak", "\nabc", kPlain, {kEnter, "input \"abc\""}}, Case{"breakAlone", "\n", kPlain, {kEnter}},
        Case{"crLfAlone", "\r\n", kPlain, {kEnter}},
        Case{"twoFinalBreaks", "a\n\n", kPlain, {"input \"a\"", kEnter, kEnter}},
        Case{"emptyLineBetween", "a\r\n\r\nb", kPlain, {"input \"a\"", kEnter, kEnter, "input \"b\""}},
        Case{"plainIsEscaped", "say \"hi\" C:\\x", kPlain, {"input \"say \\\"hi\\\" C:\\\\x\""}},
        Case{"plainTab", "a\tb", kPlain, {"input \"a\\tb\""}},
        Case{"escapedAsTyped", "a\\tb", kEscaped, {"input \"a\\tb\""}},
        Case{"escapedNotChecked", "a\"b", kEscaped, {"input \"a\"b\""}},
        Case{"multiByteKept", "\xE3\x82\xBD\xF0\x9F\x98\x80", kPlain, {"input \"\xE3\x82\xBD\xF0\x9F\x98\x80\""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace velquin
