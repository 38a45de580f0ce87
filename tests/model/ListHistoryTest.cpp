/*
 * Checks undo and redo of a command list. While a change runs, the list writes its line splices
 * into a journal, and the history takes that journal as one step together with the selection
 * before and after. Undo and redo hand the splices back through a callback that applies them to
 * the list, and return the selection that belongs to the result. Limits on steps and on bytes push
 * out the oldest steps, and repeated typing in one box can merge into a single step.
 */
#include "model/ListHistory.h"

#include "support/WholeMacro.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

// A list and its history, each change recorded as the window records one.
class ListHistoryTest : public ::testing::Test {
protected:
    // GoogleTest creates a fixture without arguments, so a test that needs other limits uses a
    // derived fixture that passes them here.
    explicit ListHistoryTest(std::size_t maxSteps = ListHistory::kDefaultSteps,
                             std::size_t budget = ListHistory::kDefaultBudget)
        : history(maxSteps, budget)
    {
    }

    // A null typingBox, the default, stands for a change that is not typing.
    void change(const std::function<void(CommandList&)>& make, const void* typingBox = nullptr, unsigned count = 0)
    {
        std::vector<LineSplice> journal;
        // Read before make runs, since the change may move the selection.
        const int before = list.selected();
        list.setJournal(&journal);
        make(list);
        // The journal is a local that is moved from below and gone on return, so the list must not
        // keep its address. With no journal set, the splices applied by undo and redo are not
        // recorded as new changes either.
        list.setJournal(nullptr);
        history.push(std::move(journal), before, list.selected(), typingBox, count);
    }
    int undo()
    {
        return history.undo([this](LineSplice& splice) { list.apply(splice); });
    }
    int redo()
    {
        return history.redo([this](LineSplice& splice) { list.apply(splice); });
    }

    CommandList list;
    ListHistory history;
};

// A list of `count` lines, each telling `seed` and its place.
Lines numbered(std::size_t count, int seed)
{
    Lines lines;
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back("input \"" + std::to_string(seed) + " line " + std::to_string(i) + "\"");
    return lines;
}

TEST_F(ListHistoryTest, UndoAndRedoGiveBackEveryListExactly)
{
    // states[k] and selections[k] belong to the list after k changes, with index 0 for the
    // untouched list. Undoing change k, counted from zero, therefore has to give back states[k].
    std::vector<Lines> states = {list.lines()};
    const std::vector<std::function<void(CommandList&)>> changes = {
        [](CommandList& l) { l.reset(test::WithStart(numbered(3000, 1)), 5); },
        [](CommandList& l) {
            l.insert(2, {"put \"a\"", "put \"b\""});
        },
        [](CommandList& l) { l.remove(1); },
        [](CommandList& l) { l.setLine(7, "cmdid EEID_FILE_NEW"); },
        [](CommandList& l) { l.swap(1, 2999); },
        [](CommandList& l) { l.reset(test::WithStart(numbered(2500, 2)), 0); },
        [](CommandList& l) {
            // Three calls in one change share one journal and so form one step. The insert counts
            // its position after the removal, so undo has to take the calls back last one first.
            l.remove(10);
            l.insert(20, {""});
            l.setLine(20, "conv 0 0 0 0 0 0 2");
        },
        [](CommandList& l) { l.reset(); },
    };
    std::vector<int> selections = {list.selected()};
    for (const auto& make : changes) {
        change(make);
        states.push_back(list.lines());
        selections.push_back(list.selected());
    }
    ASSERT_EQ(history.steps(), changes.size());
    // Testing before decrementing lets the unsigned k run down to 0 without wrapping.
    for (std::size_t k = changes.size(); k-- > 0;) {
        ASSERT_TRUE(history.canUndo());
        EXPECT_EQ(undo(), selections[k]) << "step " << k;
        EXPECT_EQ(list.lines(), states[k]) << "undo of step " << k;
    }
    EXPECT_FALSE(history.canUndo());
    for (std::size_t k = 1; k <= changes.size(); ++k) {
        ASSERT_TRUE(history.canRedo());
        EXPECT_EQ(redo(), selections[k]) << "step " << k;
        EXPECT_EQ(list.lines(), states[k]) << "redo of step " << k;
    }
    EXPECT_FALSE(history.canRedo());
}

TEST_F(ListHistoryTest, LinesSharedBetweenStepsAreStoredOnce)
{
    // The largest list, cleared and opened again a hundred times: one copy
    // of its lines, however many steps hold them.
    const Lines large = numbered(16382, 7);
    std::size_t oneCopy = 0;
    for (const std::string& line : large)
        oneCopy += line.size();
    for (int k = 0; k < 100; ++k) {
        change([&](CommandList& l) { l.reset(test::WithStart(large), 0); });
        change([](CommandList& l) { l.reset(); });
    }
    // A hundred rounds of two changes each.
    EXPECT_EQ(history.steps(), 200u);
    // The bound leaves room for two copies of the characters and 1 MiB for everything else,
    // whereas a copy in every step would need at least a hundred.
    EXPECT_LT(history.bytes(), 2 * oneCopy + (std::size_t{1} << 20)) << history.bytes();
    // Each step still gives back its list.
    EXPECT_EQ(undo(), 0);
    // One more than the opened lines, for start.
    EXPECT_EQ(list.lines().size(), large.size() + 1);
    EXPECT_TRUE(std::equal(large.begin(), large.end(), list.lines().begin() + 1));
    EXPECT_EQ(undo(), 0);
    EXPECT_TRUE(list.holdsOnlyStart());
}

class ListHistoryBudgetTest : public ListHistoryTest {
protected:
    ListHistoryBudgetTest()
        : ListHistoryTest(ListHistory::kDefaultSteps, std::size_t{1} << 20)
    {
    }
};

TEST_F(ListHistoryBudgetTest, PastTheBudgetTheOldestStepsGo)
{
    // Lists of new lines each time, about 0.2 MiB each: the history keeps
    // the newest steps that fit 1 MiB.
    std::vector<Lines> states = {list.lines()};
    for (int k = 0; k < 12; ++k) {
        // The seed k makes every line differ from those of the earlier lists, so sharing cannot
        // save room and the budget is reached.
        change([&](CommandList& l) { l.reset(test::WithStart(numbered(8000, k)), 0); });
        states.push_back(list.lines());
        EXPECT_LE(history.bytes(), history.budget()) << "after step " << k;
    }
    // How many steps fit depends on what the history counts besides characters, so only the limits
    // are fixed: at least one step and not all twelve.
    const std::size_t kept = history.steps();
    EXPECT_GE(kept, 1u);
    EXPECT_LT(kept, 12u);
    // What is left undoes exactly, back to the oldest step kept, and no further.
    for (std::size_t k = 12; k > 12 - kept; --k) {
        ASSERT_TRUE(history.canUndo());
        undo();
        EXPECT_EQ(list.lines(), states[k - 1]);
    }
    EXPECT_FALSE(history.canUndo());
    for (std::size_t k = 12 - kept; k < 12; ++k) {
        ASSERT_TRUE(history.canRedo());
        redo();
        EXPECT_EQ(list.lines(), states[k + 1]);
        // Redo must keep to the budget as well, not only the recording of a step.
        EXPECT_LE(history.bytes(), history.budget());
    }
}

TEST_F(ListHistoryBudgetTest, TheNewestStepStaysThoughItAloneIsOverTheBudget)
{
    change([](CommandList& l) { l.reset({"start", "put \"a\""}, 0); });
    change([](CommandList& l) { l.reset(test::WithStart(numbered(40000, 1)), 0); });
    // Clearing has to hold the 40000 lines it takes out, which pushes out both older steps. It
    // stays itself, as otherwise the last change could not be undone.
    change([](CommandList& l) { l.reset(); });
    EXPECT_EQ(history.steps(), 1u);
    undo();
    EXPECT_EQ(list.lines().size(), 40001u);
    EXPECT_EQ(list.line(40000), numbered(40000, 1).back());
}

class ListHistoryStepLimitTest : public ListHistoryTest {
protected:
    ListHistoryStepLimitTest()
        : ListHistoryTest(3)
    {
    }
};

TEST_F(ListHistoryStepLimitTest, PastTheLimitTheOldestStepsGo)
{
    for (int k = 0; k < 5; ++k)
        change([&](CommandList& l) { l.insert(1, {"put \"" + std::to_string(k) + "\""}); });
    EXPECT_EQ(history.steps(), 3u);
    while (history.canUndo())
        undo();
    EXPECT_EQ(list.lines(), (Lines{"start", "put \"1\"", "put \"0\""}));
}

TEST_F(ListHistoryTest, TypingInOneBoxMergesUntilItsCountChanges)
{
    // Set without a journal and followed by clear, so this starting point is no step that undo
    // could go behind.
    list.reset({"start", "input \"\""}, 1);
    history.clear();
    // Only the address of box matters, as the identity of the typing box.
    const int box = 0;
    // Same box and same count merge: "a" and "ab" become one step, and count 2 opens another for
    // "abc". One undo therefore goes back to "ab" and the next straight to the empty input.
    change([](CommandList& l) { l.setLine(1, "input \"a\""); }, &box, 1);
    change([](CommandList& l) { l.setLine(1, "input \"ab\""); }, &box, 1);
    change([](CommandList& l) { l.setLine(1, "input \"abc\""); }, &box, 2);
    EXPECT_EQ(history.steps(), 2u);
    undo();
    EXPECT_EQ(list.line(1), "input \"ab\"");
    undo();
    EXPECT_EQ(list.line(1), "input \"\"");
    redo();
    redo();
    EXPECT_EQ(list.line(1), "input \"abc\"");
}

TEST_F(ListHistoryTest, ANewStepDropsTheStepsUndone)
{
    change([](CommandList& l) { l.insert(1, {"put \"a\""}); });
    change([](CommandList& l) { l.insert(1, {"put \"b\""}); });
    undo();
    // Recording c while b is undone drops b for good, so the two steps left are a and c.
    change([](CommandList& l) { l.insert(1, {"put \"c\""}); });
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.steps(), 2u);
    undo();
    undo();
    EXPECT_TRUE(list.holdsOnlyStart());
}

} // namespace
} // namespace velquin
