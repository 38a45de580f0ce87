/*
 * Checks the report of what a macro loses when its lines are stored as an image. Lines go through
 * EncodeMacro first, and FindStoreLosses then takes both the lines and that result; LossesOfLine
 * is also called directly for single lines. Expected losses give the line index, the kind and the
 * units dropped, in the order reported.
 */
#include "storage/StoreLoss.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace velquin {
namespace {

using namespace std::string_literals;

struct LossCase {
    const char* name;
    std::vector<std::string> lines; // `start` first
    // line, kind, lost units
    std::vector<std::tuple<std::size_t, StoreLossKind, std::u16string>> losses;
};

void PrintTo(const LossCase& c, std::ostream* os)
{
    *os << c.name;
}

// A text is cut at its first zero, and the zero counts as lost: "a\x0000b" loses \0b. The s suffix
// keeps such zeros in the expected strings. A put keeps one unit, so the four UTF-8 bytes of
// U+1F600, which is D83D DE00 in UTF-16, lose DE00.
const LossCase kCases[] = {
    {"NothingLost", {"start", "cmdid 4096", "put \"a\"", "put \"\\x0000\"", "input \"abc\"", "conv 1 1 1 1 1 1 3"}, {}},
    {"ModeOutOfRange", {"start", "conv 1 1 1 1 1 1 7"}, {{1, StoreLossKind::NotAsWritten, u""}}},
    {"PutOfTwoWithAnExtraArgumentNamedOnce", {"start", "put \"ab\" x"}, {{1, StoreLossKind::PutFirstUnit, u"b"}}},
    {"InputCutAtZero", {"start", "input \"a\\x0000b\""}, {{1, StoreLossKind::TextCutAtZero, u"\0b"s}}},
    {"FindCutAtZero", {"start", "find \"ab\\x0000\" 1 0 0 0 0 0"}, {{1, StoreLossKind::TextCutAtZero, u"\0"s}}},
    {"BothTextsOfRepal",
     {"start", "repal \"a\\x0000b\" \"\\x0000c\" 0 0 0 0"},
     {{1, StoreLossKind::TextCutAtZero, u"\0b"s}, {1, StoreLossKind::TextCutAtZero, u"\0c"s}}},
    {"PutOfTwo", {"start", "PUT \"ab\""}, {{1, StoreLossKind::PutFirstUnit, u"b"}}},
    {"PutBeyondFFFF", {"start", "put \"\xF0\x9F\x98\x80\""}, {{1, StoreLossKind::PutFirstUnit, u"\xDE00"}}},
    {"RepeatedLinesEachNamed",
     {"start", "put \"ab\"", "put \"ab\""},
     {{1, StoreLossKind::PutFirstUnit, u"b"}, {2, StoreLossKind::PutFirstUnit, u"b"}}},
};

class StoreLossTest : public ::testing::TestWithParam<LossCase> { };

TEST_P(StoreLossTest, NamesWhatTheImageLeavesOut)
{
    const LossCase& c = GetParam();
    const EncodeResult result = EncodeMacro(c.lines);
    ASSERT_FALSE(result.fault);
    const std::vector<StoreLoss> losses = FindStoreLosses(c.lines, result);
    // Stops on a wrong count, since the loop indexes both lists by the same i.
    ASSERT_EQ(losses.size(), c.losses.size());
    for (std::size_t i = 0; i < losses.size(); ++i) {
        EXPECT_EQ(losses[i].line, std::get<0>(c.losses[i])) << i;
        EXPECT_EQ(losses[i].kind, std::get<1>(c.losses[i])) << i;
        EXPECT_EQ(losses[i].lost, std::get<2>(c.losses[i])) << i;
    }
}

// The names go to gtest unchanged, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Lines, StoreLossTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LossCase>& param) { return std::string(param.param.name); });

TEST(StoreLoss, PutBeyondFFFFIsToldApartFromAPutOfTwo)
{
    // Both lines lose a second unit, but only here do the two units form one character. With
    // at(0), a missing loss throws and fails the test.
    EXPECT_TRUE(LossesOfLine("put \"\xF0\x9F\x98\x80\"", 0).at(0).splitsCharacter);
    EXPECT_FALSE(LossesOfLine("put \"ab\"", 0).at(0).splitsCharacter);
    EXPECT_EQ(LossesOfLine("put \"ab\"", 0).at(0).kept, u"a");
}

TEST(StoreLoss, ALineNotStoredAsWrittenNamesTheLineStored)
{
    // The index passed in comes back as the loss's line. The five flags missing from the line are
    // stored as 0.
    const std::vector<StoreLoss> losses = LossesOfLine("find \"x\" 1", 3);
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_EQ(losses[0].line, 3u);
    EXPECT_EQ(losses[0].kind, StoreLossKind::NotAsWritten);
    EXPECT_EQ(losses[0].stored, "find \"x\" 1 0 0 0 0 0");
}

TEST(StoreLoss, LinesPastTheMarkGiveOneLossAndTheLinesBeforeAreStillLookedAt)
{
    std::vector<std::string> lines = {"start", "put \"ab\""};
    // Each of these lines takes 1 + 98 + 1 = 100 units, about 70000 in all, enough to pass the
    // mark.
    for (int i = 0; i < 700; ++i)
        lines.push_back("input \"" + std::string(98, 'a') + "\"");
    lines.push_back("put \"cd\""); // past the mark: not named on its own
    const EncodeResult result = EncodeMacro(lines);
    ASSERT_TRUE(result.firstLeftOut);
    const std::vector<StoreLoss> losses = FindStoreLosses(lines, result);
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_EQ(losses[0].kind, StoreLossKind::PutFirstUnit);
    EXPECT_EQ(losses[1].kind, StoreLossKind::PastMark);
    EXPECT_EQ(losses[1].line, *result.firstLeftOut);
    // The count includes the first left-out line itself and runs to the end of the list, so the
    // last put is covered by it.
    EXPECT_EQ(losses[1].linesLeftOut, lines.size() - *result.firstLeftOut);
}

TEST(StoreLoss, AFaultyListHasNoLosses)
{
    // The put alone would lose its b, but a fault anywhere in the list leaves no losses to report.
    const std::vector<std::string> lines = {"start", "put \"ab\"", "cmdid 0"};
    const EncodeResult result = EncodeMacro(lines);
    ASSERT_TRUE(result.fault);
    EXPECT_TRUE(FindStoreLosses(lines, result).empty());
}

} // namespace
} // namespace velquin
