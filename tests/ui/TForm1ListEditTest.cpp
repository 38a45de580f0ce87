// Delete, move, duplicate and clear, with their questions.
#include "TForm1Fixture.h"

#include <QToolButton>

namespace velquin::test {
namespace {

// The tests compare this text in full with what the dialog recorder returns, so changing even one
// character of the question in the form fails them.
const QString kDeleteQuestion = QStringLiteral("選択項目のデータ削除してもよろしいですか？");
const QString kClearQuestion = QStringLiteral("命令リストのデータをクリアしてもよろしいですか？");

// Builds the expected list: the fixed "start" line at row 0, then the given lines in order.
// setLines takes its lines without "start", so the first line passed there is row 1. With no
// arguments the result is "start" alone, the state of an emptied list.
QStringList startAnd(std::initializer_list<const char*> rest)
{
    QStringList all{QStringLiteral("start")};
    for (const char* line : rest)
        all << QString::fromUtf8(line);
    return all;
}

using ListEditTest = TForm1Fixture;

// Deleting line `index` of start, a, b.
struct DeleteCase {
    int index;
    QStringList after;
    // Row after the delete, counted with "start" as 0.
    int selectedAfter;
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << "line " << c.index;
}

class DeleteTest : public TForm1Fixture, public ::testing::WithParamInterface<DeleteCase> { };

TEST_P(DeleteTest, AsksThenRemovesAndSelectsTheNextOrLastLine)
{
    const DeleteCase& c = GetParam();
    setLines({"input \"a\"", "input \"b\""});
    userSelect(c.index);
    // The answer has to be queued before the trigger, because the question is asked and answered
    // while the action runs.
    m_dialogs.queueAnswer(true);
    action("mmmDel")->trigger();
    EXPECT_EQ(m_dialogs.messages(), QStringList{kDeleteQuestion});
    EXPECT_EQ(m_dialogs.lastCall()->icon, MessageIcon::Question);
    EXPECT_EQ(lines(), c.after);
    // The selection, the index the form shows and the current row of the list view must agree
    // after the delete.
    EXPECT_EQ(selected(), c.selectedAfter);
    EXPECT_EQ(form().shownIndex(), c.selectedAfter);
    EXPECT_EQ(list()->currentIndex().row(), c.selectedAfter);
}

// Deleting row 1 moves "b" up into row 1, so the selection stays at 1. Deleting row 2 leaves
// nothing below, so the selection falls back to row 1, now the last.
INSTANTIATE_TEST_SUITE_P(Positions, DeleteTest,
                         ::testing::Values(DeleteCase{1, startAnd({"input \"b\""}), 1},
                                           DeleteCase{2, startAnd({"input \"a\""}), 1}));

TEST_F(ListEditTest, DeletingTheOnlyLineSelectsStartAndLocksTheListCommands)
{
    setLines({"input \"a\""});
    userSelect(1);
    m_dialogs.queueAnswer(true);
    find<QToolButton>("spbDel")->click();
    EXPECT_EQ(lines(), startAnd({}));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlNone"));
    // With only "start" left, the menu actions and their tool buttons must both be disabled.
    for (const char* name : {"mmmDel", "mmmRepl", "mmmUp", "mmmDown", "spbDel", "spbRepl", "spbUp", "spbDown"})
        EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(ListEditTest, NoToTheDeleteQuestionChangesNothing)
{
    setLines({"input \"a\"", "input \"b\""});
    userSelect(1);
    m_dialogs.queueAnswer(false);
    action("mmmDelP")->trigger();
    EXPECT_EQ(lines(), startAnd({"input \"a\"", "input \"b\""}));
    EXPECT_EQ(selected(), 1);
}

TEST_F(ListEditTest, DeleteWithoutQuestionWhenDeleteMessageIsOff)
{
    setLines({"input \"a\""});
    form().settings().deleteMessage = 0;
    userSelect(1);
    action("mmmDel")->trigger();
    // No answer is queued here, and the empty call list proves that no dialog was shown.
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
    EXPECT_EQ(lines(), startAnd({}));
}

TEST_F(ListEditTest, MovingUpStopsBelowStart)
{
    setLines({"input \"a\"", "input \"b\""});
    userSelect(2);
    find<QToolButton>("spbUp")->click();
    EXPECT_EQ(lines(), startAnd({"input \"b\"", "input \"a\""}));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(form().shownIndex(), 1);
    // Row 1 lies directly below "start", which has to stay first, so the line can go no higher.
    EXPECT_FALSE(enabled("mmmUp"));
    EXPECT_FALSE(enabled("spbUp"));
    EXPECT_TRUE(enabled("mmmDown"));
}

TEST_F(ListEditTest, MovingDownFollowsTheMovedLine)
{
    setLines({"input \"a\"", "find \"b\" 1 0 0 0 0 0"});
    userSelect(1);
    action("mmmDownP")->trigger();
    EXPECT_EQ(lines(), startAnd({"find \"b\" 1 0 0 0 0 0", "input \"a\""}));
    EXPECT_EQ(selected(), 2);
    // The two lines are of different kinds, so the panel shows that the form still displays the
    // moved "input" line and not the "find" line that took its place.
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlStr2"));
    EXPECT_FALSE(enabled("mmmDown"));
}

TEST_F(ListEditTest, DuplicateSelectsTheLowerCopy)
{
    setLines({"find \"x\" 0 1 0 0 0 0"});
    userSelect(1);
    action("mmmRepl")->trigger();
    EXPECT_EQ(lines(), startAnd({"find \"x\" 0 1 0 0 0 0", "find \"x\" 0 1 0 0 0 0"}));
    // Both copies have the same text, so only the index tells the lower one from the upper.
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlFind"));
}

TEST_F(ListEditTest, ListCommandsKeepTheFocusWhereItWas)
{
    setLines({"input \"a\"", "input \"b\""});
    userSelect(1);
    list()->setFocus();
    action("mmmRepl")->trigger();
    EXPECT_EQ(form().focusWidget(), list());
}

TEST_F(ListEditTest, ClearAsksEvenWhenDeleteMessageIsOff)
{
    std::vector<std::string> ten(10, "put \"a\"");
    setLines(ten);
    form().settings().deleteMessage = 0;
    userSelect(4);
    m_dialogs.queueAnswer(false);
    action("mmmNew")->trigger();
    EXPECT_EQ(m_dialogs.messages(), QStringList{kClearQuestion});
    // Ten lines plus "start".
    EXPECT_EQ(lines().size(), 11);
    EXPECT_EQ(selected(), 4);

    // The same form goes on with deleteMessage still 0, this time through the tool button and with
    // yes as the answer.
    m_dialogs.queueAnswer(true);
    find<QToolButton>("spbNew")->click();
    EXPECT_EQ(lines(), startAnd({}));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlNone"));
    EXPECT_FALSE(enabled("mmmNew"));
    EXPECT_FALSE(enabled("spbSave"));
}

} // namespace
} // namespace velquin::test
