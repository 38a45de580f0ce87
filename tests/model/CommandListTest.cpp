/*
 * Exercises a list of macro lines whose first line is "start", together with its selected position
 * and its journal of changes. The fixture tests check how each operation moves the selection and
 * which positions it refuses with an exception. The journal tests record a change as splices, then
 * apply these backwards to undo it and forwards to make it again. Applying a splice also turns it
 * into its own reverse, so the same journal serves both directions.
 */
#include "model/CommandList.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

class CommandListTest : public ::testing::Test {
protected:
    void SetUp() override { list.reset({"start", "put \"a\"", "put \"b\"", "put \"c\""}, 2); }
    CommandList list;
};

TEST(CommandListNew, HoldsStartAloneSelected)
{
    const CommandList list;
    EXPECT_EQ(list.lines(), Lines{"start"});
    EXPECT_TRUE(list.holdsOnlyStart());
    EXPECT_EQ(list.selected(), 0);
}

TEST_F(CommandListTest, ResetTakesAWholeMacroStartFirst)
{
    EXPECT_EQ(list.lines(), (Lines{"start", "put \"a\"", "put \"b\"", "put \"c\""}));
    EXPECT_EQ(list.selected(), 2);
    EXPECT_FALSE(list.holdsOnlyStart());
    list.reset();
    EXPECT_EQ(list.lines(), Lines{"start"});
    EXPECT_EQ(list.selected(), 0);
    // Two lines allow the selections 0 and 1, so 2 is the first position refused.
    EXPECT_THROW(list.reset({"start", "x"}, 2), std::out_of_range);
}

TEST_F(CommandListTest, ResetRefusesLinesWithoutStart)
{
    // Kept to show that a refused reset leaves both the lines and the selection as they were.
    const Lines before = list.lines();
    EXPECT_THROW(list.reset({"put \"a\""}, 0), std::invalid_argument);
    EXPECT_THROW(list.reset({}, 0), std::invalid_argument);
    EXPECT_THROW(list.reset({"put \"a\"", "start"}, 0), std::invalid_argument);
    EXPECT_EQ(list.lines(), before);
    EXPECT_EQ(list.selected(), 2);
}

TEST_F(CommandListTest, InsertKeepsTheSelectedLineSelected)
{
    // The selection follows its line, not its position: two lines inserted before it move it from
    // 2 to 4.
    list.insert(1, {"x", "y"});
    EXPECT_EQ(list.lines(), (Lines{"start", "x", "y", "put \"a\"", "put \"b\"", "put \"c\""}));
    EXPECT_EQ(list.selected(), 4);
    EXPECT_EQ(list.line(4), "put \"b\"");
    // The position count() is allowed and appends, which leaves the selection alone.
    list.insert(list.count(), {"z"});
    EXPECT_EQ(list.line(6), "z");
    EXPECT_EQ(list.selected(), 4);
}

TEST_F(CommandListTest, RemoveMovesOrClearsTheSelection)
{
    list.remove(1);
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(list.line(1), "put \"b\"");
    // After the first removal the selected line is at 1, so this one takes it away. The selection
    // becomes -1, for none, and does not pass to the line that moves up.
    list.remove(1);
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.lines(), (Lines{"start", "put \"c\""}));
}

TEST_F(CommandListTest, SwapAndSetLine)
{
    list.swap(1, 3);
    EXPECT_EQ(list.lines(), (Lines{"start", "put \"c\"", "put \"b\"", "put \"a\""}));
    EXPECT_EQ(list.selected(), 2);
    list.setLine(2, "input \"x\"");
    EXPECT_EQ(list.line(2), "input \"x\"");
}

TEST_F(CommandListTest, StartAndPositionsPastTheEndAreRefused)
{
    const Lines before = list.lines();
    EXPECT_THROW(list.setLine(0, "x"), std::out_of_range);
    EXPECT_THROW(list.setLine(4, "x"), std::out_of_range);
    EXPECT_THROW(list.insert(0, {"x"}), std::out_of_range);
    // Insertion accepts the position 4 behind the last line, so 5 is the first one refused, while
    // the other operations already refuse 4.
    EXPECT_THROW(list.insert(5, {"x"}), std::out_of_range);
    EXPECT_THROW(list.remove(0), std::out_of_range);
    EXPECT_THROW(list.remove(4), std::out_of_range);
    EXPECT_THROW(list.swap(0, 1), std::out_of_range);
    EXPECT_THROW(list.swap(1, 4), std::out_of_range);
    EXPECT_THROW(list.select(4), std::out_of_range);
    // -1 is a valid argument that clears the selection, so the first refused value below zero is
    // -2.
    EXPECT_THROW(list.select(-2), std::out_of_range);
    EXPECT_EQ(list.lines(), before);
    EXPECT_EQ(list.selected(), 2);
    list.select(-1);
    EXPECT_EQ(list.selected(), -1);
}

// Every change, recorded in a journal, is taken back by applying the
// journal's splices last first, and made again by applying them first first.
struct JournalCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(CommandList&);
    Lines after;
    std::size_t maxKeptLines; // lines the journal may hold
};

void PrintTo(const JournalCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandListJournalTest : public ::testing::TestWithParam<JournalCase> { };

TEST_P(CommandListJournalTest, SplicesTakeTheChangeBackAndMakeItAgain)
{
    const JournalCase& c = GetParam();
    CommandList list;
    // Done before the journal is set, so that filling the list is not recorded as part of the
    // change.
    list.reset({"start", "a", "b", "c", "d"}, 2);
    const Lines before = list.lines();
    std::vector<LineSplice> journal;
    list.setJournal(&journal);
    c.change(list);
    // Recording ends before the splices are applied, so the journal cannot grow while the loops
    // walk through it.
    list.setJournal(nullptr);
    ASSERT_EQ(list.lines(), c.after);
    // Counted before the first apply, while the splices still hold the old lines and not those
    // needed to make the change again.
    std::size_t kept = 0;
    for (const LineSplice& splice : journal)
        kept += splice.lines.size();
    EXPECT_LE(kept, c.maxKeptLines) << "a journal holds only what changed";

    // The positions in a splice refer to the lines as the earlier splices left them, so the last
    // one has to go first.
    for (auto splice = journal.rbegin(); splice != journal.rend(); ++splice)
        list.apply(*splice);
    EXPECT_EQ(list.lines(), before);
    // Each splice now holds what the undo took out, and the order of the change is the right one
    // again.
    for (LineSplice& splice : journal)
        list.apply(splice);
    EXPECT_EQ(list.lines(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CommandListJournalTest,
    ::testing::Values(
        JournalCase{"SetLine", [](CommandList& l) { l.setLine(2, "x"); }, {"start", "a", "x", "c", "d"}, 1},
        JournalCase{"Insert",
                    [](CommandList& l) {
                        l.insert(1, {"x", "y"});
                    },
                    {"start", "x", "y", "a", "b", "c", "d"},
                    0},
        JournalCase{"Remove", [](CommandList& l) { l.remove(4); }, {"start", "a", "b", "c"}, 1},
        JournalCase{"Swap", [](CommandList& l) { l.swap(2, 3); }, {"start", "a", "c", "b", "d"}, 2},
        JournalCase{"ResetMiddle",
                    [](CommandList& l) {
                        // "start" and "a" in front and "d" at the end are unchanged, so only b and
                        // c need to be kept.
                        l.reset({"start", "a", "X", "Y", "Z", "d"}, 0);
                    },
                    {"start", "a", "X", "Y", "Z", "d"},
                    2},
        JournalCase{"ResetShorter",
                    [](CommandList& l) {
                        l.reset({"start", "a", "d"}, 0);
                    },
                    {"start", "a", "d"},
                    2},
        JournalCase{"ResetLonger",
                    [](CommandList& l) {
                        // The new list differs by one added b, and an insertion keeps no old line.
                        l.reset({"start", "a", "b", "b", "c", "d"}, 0);
                    },
                    {"start", "a", "b", "b", "c", "d"},
                    0},
        JournalCase{"ResetToStart", [](CommandList& l) { l.reset(); }, {"start"}, 4},
        JournalCase{"Several",
                    [](CommandList& l) {
                        // The lines become start b c d, then start b n c d, start m n c d and at
                        // last start d n c m. The journal keeps a for the removal, b for the set
                        // line and two lines for the swap, 4 in all.
                        l.remove(1);
                        l.insert(2, {"n"});
                        l.setLine(1, "m");
                        l.swap(1, 4);
                    },
                    {"start", "d", "n", "c", "m"},
                    4}));

TEST(CommandListJournal, AnUnchangedResetRecordsNothing)
{
    CommandList list;
    list.reset({"start", "a", "b"}, 1);
    std::vector<LineSplice> journal;
    list.setJournal(&journal);
    // Equal lines give no splice, yet the selection still moves from 1 to 2, so a change of
    // selection alone leaves no trace in the journal.
    list.reset({"start", "a", "b"}, 2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(list.selected(), 2);
}

TEST(CommandListJournal, ApplyRefusesARangeOutsideTheLinesAfterStart)
{
    CommandList list;
    list.reset({"start", "a"}, 1);
    // A splice gives the first line, how many lines to take out and the lines to put in. This one
    // would replace "start", and the next asks for two lines from 1 where only one is left.
    LineSplice atStart{0, 1, {"x"}};
    LineSplice pastEnd{1, 2, {}};
    EXPECT_THROW(list.apply(atStart), std::out_of_range);
    EXPECT_THROW(list.apply(pastEnd), std::out_of_range);
    EXPECT_EQ(list.lines(), (Lines{"start", "a"}));
    // A selection beyond the new end names no line.
    LineSplice removal{1, 1, {}};
    list.apply(removal);
    EXPECT_EQ(list.lines(), Lines{"start"});
    EXPECT_EQ(list.selected(), -1);
}

} // namespace
} // namespace velquin
