// Undo and redo of the command list: every kind of change taken back and
// made again with the list and the selection exactly as they were, typing
// merged per line and box, the states of the two items, their keys.
#include "TForm1Fixture.h"

#include "ui/TFormInsStr.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <ostream>

namespace velquin::test {
namespace {

// Opened as a .eq3 file, these bytes give start, cmdid EEID_FILE_NEW and put "a": three lines with
// start, as SavingAndOpeningKeepTheHistory and StartUpIsWhereTheHistoryBegins check.
const QByteArray kExampleFile = QByteArray::fromHex("4551330002000100001002006100");
// The length is given because the literal holds a zero byte after QMD; without it the array would
// end there, with 3 bytes instead of 7.
const QByteArray kEqmFile = QByteArray("QMD\0\x01\x02\x41", 7);

// setLines() puts start in front, so these are rows 1 to 6. The order matters to the cases further
// down: row 3 is the find line with its check boxes, row 4 the conv line with its radio buttons,
// row 5 an input line to type into.
const std::vector<std::string> kLines = {
    "put \"a\"", "put \"b\"", "find \"f\" 0 0 0 0 0 0", "conv 0 0 0 0 0 0 0", "input \"i\"", "input \"j\"",
};

// Joins with the same separator as HistoryTest::joined(), so expected and actual lists compare as
// plain strings and a failure prints both in full.
std::string text(const QStringList& lines)
{
    return lines.join(QStringLiteral(" | ")).toStdString();
}

// Drives the window through its menu items and controls, so that a change passes through the same
// handlers as a user's and is recorded in the history by them. Dialog answers come from m_dialogs,
// files from m_files.
class HistoryTest : public TForm1Fixture {
protected:
    // The list as one readable text.
    std::string joined() { return lines().join(QStringLiteral(" | ")).toStdString(); }
    // Writes into the temporary folder and replaces a file of the same name. The QFile closes on
    // return, so the content is on disk before a command reads it. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Goes through the menu item, so the focus plays no part. The test of the keys presses Ctrl+Z
    // itself, because there the focused control decides what is undone.
    void undo() { action("mmmUndo")->trigger(); }
    void redo() { action("mmmRedo")->trigger(); }
    void activate()
    {
        // form() creates the window if the test has not done so. Key presses and focus changes
        // depend on an active window, hence the wait before a test types anything.
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
    void typeInto(const char* box, const QString& text)
    {
        // keyClicks sends one key press per character, so "xyz" reaches the box as three edits,
        // and merging them into one step is left to the history.
        edit(box)->setFocus();
        QTest::keyClicks(edit(box), text);
    }

    // One change of each kind, made as the user makes it.
    void change(const std::string& kind)
    {
        if (kind == "add") {
            action("mmmStr2")->trigger();
        } else if (kind == "delete") {
            // Answers are queued before the trigger, because the command asks its question while
            // trigger() is still running.
            m_dialogs.queueAnswer(true);
            action("mmmDel")->trigger();
        } else if (kind == "up") {
            action("mmmUp")->trigger();
        } else if (kind == "down") {
            action("mmmDown")->trigger();
        } else if (kind == "duplicate") {
            action("mmmRepl")->trigger();
        } else if (kind == "clear") {
            m_dialogs.queueAnswer(true);
            action("mmmNew")->trigger();
        } else if (kind == "checkBox") {
            // Needs a find line on display, as the click changes the line that is shown.
            check("Chk2")->click();
        } else if (kind == "radio") {
            // The conv line of kLines has mode 0, shown by Rad1, so Rad3 is a real change.
            radio("Rad3")->click();
        } else if (kind == "typing") {
            typeInto("EditStr2", QStringLiteral("xyz"));
        } else if (kind == "open") {
            // Opening takes two replies, a file name and a yes to the question about it. Both have
            // to be waiting when the command starts.
            m_dialogs.queueFileName(writeFile(QStringLiteral("a.eq3"), kExampleFile));
            m_dialogs.queueAnswer(true);
            action("mmmOpen")->trigger();
        } else if (kind == "insert") {
            m_dialogs.queueFileName(writeFile(QStringLiteral("a.eq3"), kExampleFile));
            m_dialogs.queueAnswer(true);
            action("mmmInsFile")->trigger();
        } else if (kind == "import") {
            m_dialogs.queueFileName(writeFile(QStringLiteral("old.eqm"), kEqmFile));
            m_dialogs.queueAnswer(true);
            action("mmmEqmToEq3")->trigger();
        } else if (kind == "putRuns") {
            m_dialogs.queueAnswer(true);
            action("mmmCv1")->trigger();
        } else if (kind == "inputRuns") {
            m_dialogs.queueAnswer(true);
            action("mmmCv2")->trigger();
        } else if (kind == "stringInsertion") {
            // Has to be scheduled before the trigger: the command waits in the modal dialog, and
            // the timer set here fires in the event loop that runs meanwhile. Scheduled
            // afterwards, nobody would be there to fill in the text and press the button.
            whenDialogOpens<TFormInsStr>([](TFormInsStr& dialog) {
                dialog.findChild<QPlainTextEdit*>(QStringLiteral("TxtStr"))->setPlainText(QStringLiteral("ab"));
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BtnOk")), Qt::LeftButton);
            });
            action("mmmTo1")->trigger();
        } else if (kind == "directEdit") {
            action("mmmDedtm")->trigger();
            // Replaces the whole memo, so a single save alters several lines at once and must
            // still be taken back by a single undo.
            find<QPlainTextEdit>("TxtEdit")->setPlainText(QStringLiteral("put \"a\"\ninput \"new\"\n"));
            m_dialogs.queueAnswer(true);
            action("mmmEdtmSave")->trigger();
        } else {
            // A misspelt kind is reported here by name.
            ADD_FAILURE() << "no change " << kind;
        }
    }

    QTemporaryDir m_files;
};

struct ChangeCase {
    const char* kind;
    int row; // the line selected before the change
};

// Found by GoogleTest through the namespace of the type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.kind;
}

class HistoryChangeTest : public HistoryTest, public ::testing::WithParamInterface<ChangeCase> { };

// Makes one change from a known list and compares lines and selection with copies taken before and
// after it. As the history starts empty, one undo must use it up, which also shows that the change
// was recorded as exactly one step.
TEST_P(HistoryChangeTest, UndoAndRedoGiveBackTheListAndTheSelection)
{
    const ChangeCase& c = GetParam();
    activate();
    setLines(kLines);
    userSelect(c.row);
    const QStringList before = lines();
    const int selectedBefore = selected();
    // Filling the list through setLines() and selecting a row are not steps.
    EXPECT_FALSE(enabled("mmmUndo"));

    change(c.kind);
    const QStringList after = lines();
    const int selectedAfter = selected();
    // Stops here if the change did nothing, since the rounds below would then compare equal lists
    // and prove nothing.
    ASSERT_NE(after, before);
    // A leftover answer would mean that the command never asked its question.
    EXPECT_EQ(m_dialogs.pendingAnswers(), 0U);
    EXPECT_TRUE(enabled("mmmUndo"));
    EXPECT_FALSE(enabled("mmmRedo"));

    // The second round shows that a redo leaves a step that can be undone again just like the
    // first change.
    for (int round = 0; round < 2; ++round) {
        undo();
        EXPECT_EQ(joined(), text(before));
        EXPECT_EQ(selected(), selectedBefore);
        EXPECT_EQ(form().shownIndex(), selectedBefore) << "the line that changed is shown";
        EXPECT_EQ(list()->currentIndex().row(), selectedBefore);
        EXPECT_FALSE(enabled("mmmUndo"));
        EXPECT_TRUE(enabled("mmmRedo"));
        redo();
        EXPECT_EQ(joined(), text(after));
        EXPECT_EQ(selected(), selectedAfter);
        EXPECT_EQ(list()->currentIndex().row(), selectedAfter);
        EXPECT_TRUE(enabled("mmmUndo"));
        EXPECT_FALSE(enabled("mmmRedo"));
    }
}

// Each row suits its kind: checkBox needs the find line at 3, radio the conv line at 4 and typing
// the input line at 5. Row 2 has a neighbour to change places with on either side, so it serves
// both up and down.
INSTANTIATE_TEST_SUITE_P(Kinds, HistoryChangeTest,
                         ::testing::Values(ChangeCase{"add", 2}, ChangeCase{"delete", 2}, ChangeCase{"up", 2},
                                           ChangeCase{"down", 2}, ChangeCase{"duplicate", 2}, ChangeCase{"clear", 4},
                                           ChangeCase{"checkBox", 3}, ChangeCase{"radio", 4}, ChangeCase{"typing", 5},
                                           ChangeCase{"open", 3}, ChangeCase{"insert", 1}, ChangeCase{"import", 2},
                                           ChangeCase{"putRuns", 6}, ChangeCase{"inputRuns", 3},
                                           ChangeCase{"stringInsertion", 3}, ChangeCase{"directEdit", 4}),
                         [](const ::testing::TestParamInfo<ChangeCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, so the kinds are written as single
                             // words.
                             return std::string(param.param.kind);
                         });

TEST_F(HistoryTest, TypingInOneBoxIsOneStepPerLineUntilAnotherLineOrBoxIsChosen)
{
    activate();
    setLines({"input \"\"", "input \"\"", "rep \"\" \"\" 0 0 0"});
    userSelect(1);
    typeInto("EditStr2", QStringLiteral("ab"));
    action("mmmNext")->trigger(); // the focus stays in EditStr2
    QTest::keyClicks(edit("EditStr2"), QStringLiteral("cd"));
    action("mmmPrev")->trigger();
    QTest::keyClicks(edit("EditStr2"), QStringLiteral("ef"));
    userSelect(3);
    typeInto("EditRepF", QStringLiteral("x"));
    // Typed by a second call without a change of box, so "y" joins the step of "x".
    QTest::keyClicks(edit("EditRepF"), QStringLiteral("y"));
    typeInto("EditRepR", QStringLiteral("z"));
    ASSERT_EQ(joined(), text({"start", "input \"abef\"", "input \"cd\"", "rep \"xy\" \"z\" 0 0 0"}));

    // The list after each undo, newest step first: z, xy, ef, cd, ab go in turn.
    const QStringList steps[] = {
        {"start", "input \"abef\"", "input \"cd\"", "rep \"xy\" \"\" 0 0 0"},
        {"start", "input \"abef\"", "input \"cd\"", "rep \"\" \"\" 0 0 0"},
        {"start", "input \"ab\"", "input \"cd\"", "rep \"\" \"\" 0 0 0"},
        {"start", "input \"ab\"", "input \"\"", "rep \"\" \"\" 0 0 0"},
        {"start", "input \"\"", "input \"\"", "rep \"\" \"\" 0 0 0"},
    };
    // Each undo selects the line it changed, so the selection jumps 3, 3, 1, 2, 1 although the
    // user chose no line.
    const int selectedAfter[] = {3, 3, 1, 2, 1};
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        ASSERT_TRUE(enabled("mmmUndo")) << k;
        undo();
        EXPECT_EQ(joined(), text(steps[k])) << k;
        EXPECT_EQ(selected(), selectedAfter[k]) << k;
    }
    EXPECT_FALSE(enabled("mmmUndo"));
}

TEST_F(HistoryTest, KeysUndoTheListInTheListAndOnCheckBoxesButTheBoxItselfInAnEditBox)
{
    activate();
    setLines({"put \"a\"", "find \"\" 0 0 0 0 0 0", "input \"\""});
    userSelect(1);
    m_dialogs.queueAnswer(true);
    action("mmmDel")->trigger();
    ASSERT_EQ(joined(), text({"start", "find \"\" 0 0 0 0 0 0", "input \"\""}));

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(joined(), text({"start", "put \"a\"", "find \"\" 0 0 0 0 0 0", "input \"\""}));
    QTest::keyClick(list(), Qt::Key_Y, Qt::ControlModifier);
    // Three lines are start and the two left by the deletion; with the deletion undone there are
    // four.
    EXPECT_EQ(lines().size(), 3);
    QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(lines().size(), 3) << "Ctrl+Shift+Z redoes";

    userSelect(1);
    QCheckBox* box = check("Chk1");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(line(1), QStringLiteral("find \"\" 1 0 0 0 0 0"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line(1), QStringLiteral("find \"\" 0 0 0 0 0 0"));
    // Still three lines: Ctrl+Z took back the check box alone and did not go on to the deletion
    // before it.
    EXPECT_EQ(lines().size(), 3);

    userSelect(2);
    typeInto("EditStr2", QStringLiteral("abc"));
    QTest::keyClick(edit("EditStr2"), Qt::Key_Z, Qt::ControlModifier);
    // How much one Ctrl+Z removes is up to QLineEdit, so the test asks only that the text changed
    // and that the line follows the box.
    EXPECT_NE(edit("EditStr2")->text(), QStringLiteral("abc")) << "the box's own undo";
    EXPECT_EQ(line(2), QStringLiteral("input \"%1\"").arg(edit("EditStr2")->text()));
    EXPECT_EQ(line(1), QStringLiteral("find \"\" 0 0 0 0 0 0")) << "the list's history is untouched";
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(HistoryTest, DirectEditModeTurnsBothItemsOffAndLeavingItBringsThemBack)
{
    setLines({"put \"a\""});
    userSelect(1);
    // Duplicating and undoing leaves a step to redo and none to undo, so the two items differ and
    // a mix-up of their states after the mode would show.
    action("mmmRepl")->trigger();
    undo();
    ASSERT_TRUE(enabled("mmmRedo"));
    action("mmmDedtm")->trigger();
    EXPECT_FALSE(enabled("mmmUndo"));
    EXPECT_FALSE(enabled("mmmRedo"));
    action("mmmEdtmCan")->trigger();
    EXPECT_FALSE(enabled("mmmUndo"));
    EXPECT_TRUE(enabled("mmmRedo"));
    // The item being on is not enough: the step itself must have survived the mode.
    redo();
    EXPECT_EQ(joined(), text({"start", "put \"a\"", "put \"a\""}));
}

TEST_F(HistoryTest, SavingAndOpeningKeepTheHistory)
{
    setLines({"put \"a\""});
    userSelect(1);
    action("mmmRepl")->trigger();
    const QString saved = m_files.filePath(QStringLiteral("saved.eq3"));
    m_dialogs.queueFileName(saved);
    action("mmmSave")->trigger();
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(enabled("mmmUndo"));

    m_dialogs.queueFileName(writeFile(QStringLiteral("a.eq3"), kExampleFile));
    m_dialogs.queueAnswer(true);
    action("mmmOpen")->trigger();
    // Opening replaced the duplicated list. It counts as a step on top of the duplication, so the
    // first undo brings back the list before opening and the second the list before duplicating.
    ASSERT_EQ(joined(), text({"start", "cmdid EEID_FILE_NEW", "put \"a\""}));
    undo();
    EXPECT_EQ(joined(), text({"start", "put \"a\"", "put \"a\""}));
    undo();
    EXPECT_EQ(joined(), text({"start", "put \"a\""}));
    EXPECT_FALSE(enabled("mmmUndo"));
}

TEST_F(HistoryTest, HoldsAThousandSteps)
{
    setLines({"find \"\" 0 0 0 0 0 0"});
    userSelect(1);
    // 1001 steps, each a click on the check box.
    for (int k = 0; k < 1001; ++k)
        check("Chk1")->click();
    // An odd number of clicks leaves the flag on.
    ASSERT_EQ(line(1), QStringLiteral("find \"\" 1 0 0 0 0 0"));
    for (int k = 0; k < 1000; ++k) {
        ASSERT_TRUE(enabled("mmmUndo")) << k;
        undo();
    }
    // The limit is 1000 steps, so the 1001st click pushed out the oldest one. What remains is the
    // state after the first click, flag 1; with all steps kept it would go back to 0.
    EXPECT_FALSE(enabled("mmmUndo"));
    EXPECT_EQ(line(1), QStringLiteral("find \"\" 1 0 0 0 0 0")) << "the state after the first step";
}

TEST_F(HistoryTest, StartUpIsWhereTheHistoryBegins)
{
    const QString path = writeFile(QStringLiteral("a.eq3"), kExampleFile);
    // The path goes to the window as its start argument, so the file is loaded during creation and
    // not by the Open item, which would have added a step.
    open(path);
    EXPECT_EQ(lines().size(), 3);
    EXPECT_FALSE(enabled("mmmUndo"));
    EXPECT_FALSE(enabled("mmmRedo"));
}

} // namespace
} // namespace velquin::test
