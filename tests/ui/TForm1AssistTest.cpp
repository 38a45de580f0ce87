// Command-ID completion in EditCmd and live checking of the direct edit
// text.
#include "TForm1Fixture.h"

#include "model/CmdIdTable.h"
#include "model/DirectEdit.h"
#include "storage/ImageCodec.h"
#include "storage/WrittenAsStored.h"
#include "ui/DirectEditHighlighter.h"
#include "ui/WindowLanguage.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include <ostream>
#include <random>

namespace velquin::test {
namespace {

// --- Completion ------------------------------------------------------------

class CmdIdCompletionTest : public TForm1Fixture {
protected:
    void SetUp() override
    {
        // The line has no ID yet, so what a test types is the whole text of EditCmd. Row 0 is the
        // start line, which puts this line at row 1.
        setLines({"cmdid "});
        userSelect(1);
        ASSERT_EQ(visiblePanel(), QStringLiteral("PnlCmd"));
        edit("EditCmd")->setFocus();
    }
    QCompleter* completer() { return find<QCompleter>("CmdIdCompleter"); }
    QAbstractItemView* popup() { return completer()->popup(); }
    QString description() { return find<QLabel>("PnlCmdId")->text(); }

    // The popup's row that offers `name`, invalid when it offers none.
    QModelIndex rowOf(const QString& name)
    {
        // The popup's model holds only the names that match the typed text, so the row found here
        // is also the place in the list on screen. Column 0 is the name, column 1 its description.
        QAbstractItemModel* model = popup()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data().toString() == name)
                return index;
        }
        return {};
    }
    QStringList offered()
    {
        QStringList names;
        for (int row = 0; row < popup()->model()->rowCount(); ++row)
            names << popup()->model()->index(row, 0).data().toString();
        return names;
    }
};

// One choice from the list. The typed text may be in any case and need only occur somewhere in the
// name: "new_p" finds EEID_FILE_NEW_PASTE.
struct ChoiceCase {
    const char* typed;
    const char* chosen; // the name chosen in the list
    bool click;         // a click, else the arrow keys and Enter
};
// GoogleTest finds this by its argument type and prints, for example, "file_new_enter" for a
// failing case instead of the bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.typed << (c.click ? "_click" : "_enter");
}

class CmdIdChoiceTest : public CmdIdCompletionTest, public ::testing::WithParamInterface<ChoiceCase> { };

TEST_P(CmdIdChoiceTest, WritesTheNameInTheTablesSpelling)
{
    const ChoiceCase& c = GetParam();
    QTest::keyClicks(edit("EditCmd"), QString::fromUtf8(c.typed));
    ASSERT_TRUE(popup()->isVisible());
    const QModelIndex row = rowOf(QString::fromLatin1(c.chosen));
    // Stops here when the name is missing: an invalid index has row -1, which would lead to no key
    // press or a click at no entry.
    ASSERT_TRUE(row.isValid()) << c.chosen << " not offered: " << offered().join(u' ').toStdString();
    if (c.click) {
        // A row outside the visible part of the list has its rectangle outside the viewport, where
        // a click would miss it.
        popup()->scrollTo(row);
        QTest::mouseClick(popup()->viewport(), Qt::LeftButton, {}, popup()->visualRect(row).center());
    } else {
        // The first Down goes from no selection to row 0, so reaching row n takes n + 1 presses:
        // three for row 2.
        for (int i = 0; i <= row.row(); ++i)
            QTest::keyClick(popup(), Qt::Key_Down);
        // Moving through the list writes nothing.
        EXPECT_EQ(line(1), QStringLiteral("cmdid ") + QString::fromUtf8(c.typed));
        QTest::keyClick(popup(), Qt::Key_Return);
    }
    EXPECT_FALSE(popup()->isVisible());
    // The name replaces the typed text as a whole; nothing of "new_p" or its case is left.
    EXPECT_EQ(edit("EditCmd")->text(), QString::fromLatin1(c.chosen));
    EXPECT_EQ(line(1), QStringLiteral("cmdid ") + QString::fromLatin1(c.chosen));
    EXPECT_EQ(description(), QString::fromStdString(DescribeCmdId(c.chosen).description));
}

// "file_new" occurs in both EEID_FILE_NEW and EEID_FILE_NEW_PASTE, so the first two cases pick
// different entries from the same list, one by keyboard and one by mouse.
INSTANTIATE_TEST_SUITE_P(Names, CmdIdChoiceTest,
                         ::testing::Values(ChoiceCase{"file_new", "EEID_FILE_NEW", false},
                                           ChoiceCase{"file_new", "EEID_FILE_NEW_PASTE", true},
                                           ChoiceCase{"PaStE", "EEID_EDIT_PASTE", false},
                                           ChoiceCase{"new_p", "EEID_FILE_NEW_PASTE", true}));

TEST_F(CmdIdCompletionTest, OffersEveryNameHoldingTheTextInAnyCase)
{
    QTest::keyClicks(edit("EditCmd"), QStringLiteral("paste"));
    QStringList expected;
    // The expected names are gathered in table order, so the comparison below also fixes the order
    // of the list.
    for (const CmdIdEntry& entry : CmdIdEntries()) {
        const QString name = QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
        if (name.contains(QStringLiteral("PASTE")))
            expected << name;
    }
    // With fewer than two matches the order would prove nothing, and front() below needs at least
    // one.
    ASSERT_GE(expected.size(), 2);
    EXPECT_EQ(offered(), expected);
    // Each with its description beside it.
    const QModelIndex first = popup()->model()->index(0, 1);
    EXPECT_EQ(first.data().toString(),
              QString::fromStdString(DescribeCmdId(expected.front().toStdString()).description));
}

// In English the list and the panel give the English descriptions; the
// names are matched as before.
TEST_F(CmdIdCompletionTest, ListAndPanelSpeakTheShownLanguage)
{
    SetDisplayLanguage(Language::English);
    // The language is shared by the whole program. The destructor puts Japanese back even when an
    // ASSERT leaves the test early, so later tests are not affected.
    struct Restore {
        ~Restore() { SetDisplayLanguage(Language::Japanese); }
    } restore;
    QTest::keyClicks(edit("EditCmd"), QStringLiteral("save_as"));
    ASSERT_TRUE(popup()->isVisible());
    const QModelIndex row = rowOf(QStringLiteral("EEID_FILE_SAVE_AS"));
    ASSERT_TRUE(row.isValid()) << offered().join(u' ').toStdString();
    EXPECT_EQ(row.siblingAtColumn(1).data().toString(), QStringLiteral("Save As"));
    // "save_as" also occurs in this name, so a second row of the same list is checked for its
    // English description.
    EXPECT_EQ(rowOf(QStringLiteral("EEID_SAVE_AS_CRLF")).siblingAtColumn(1).data().toString(),
              QStringLiteral("Save with CR+LF"));
    for (int i = 0; i <= row.row(); ++i)
        QTest::keyClick(popup(), Qt::Key_Down);
    QTest::keyClick(popup(), Qt::Key_Return);
    EXPECT_EQ(line(1), QStringLiteral("cmdid EEID_FILE_SAVE_AS"));
    EXPECT_EQ(description(), QStringLiteral("Save As"));
}

TEST_F(CmdIdCompletionTest, LeavingTheListKeepsTheTypedTextAndItsRules)
{
    QTest::keyClicks(edit("EditCmd"), QStringLiteral("file_new"));
    ASSERT_TRUE(popup()->isVisible());
    // Makes a row current first, so that Escape has to discard a selection and not merely close
    // the list.
    QTest::keyClick(popup(), Qt::Key_Down);
    QTest::keyClick(popup(), Qt::Key_Escape);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(edit("EditCmd")->text(), QStringLiteral("file_new"));
    EXPECT_EQ(line(1), QStringLiteral("cmdid file_new"));
    EXPECT_EQ(description(), QString::fromStdString(DescribeCmdId("file_new").description));

    // A text no name holds offers nothing and is described as always.
    edit("EditCmd")->clear();
    // A number is a valid ID, but the list searches names only. The panel still describes 4096
    // although nothing was offered.
    QTest::keyClicks(edit("EditCmd"), QStringLiteral("4096"));
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(line(1), QStringLiteral("cmdid 4096"));
    EXPECT_EQ(description(), QStringLiteral("新規作成"));
}

TEST_F(CmdIdCompletionTest, TypingStaysLimitedTo36Characters)
{
    // Ten characters and forty N make 50; the first 36 stay, which is the prefix and 26 N.
    const QString typed = QStringLiteral("EEID_FILE_") + QString(40, u'N');
    QTest::keyClicks(edit("EditCmd"), typed);
    EXPECT_EQ(edit("EditCmd")->text(), typed.left(36));
    EXPECT_EQ(line(1), QStringLiteral("cmdid ") + typed.left(36));
}

TEST_F(CmdIdCompletionTest, UndoingInTheBoxOpensNoList)
{
    QTest::keyClicks(edit("EditCmd"), QStringLiteral("paste"));
    ASSERT_TRUE(popup()->isVisible());
    // Closes the list that typing opened, so that one opened by the undo or redo below would be
    // noticed.
    QTest::keyClick(popup(), Qt::Key_Escape);
    ASSERT_FALSE(popup()->isVisible());
    QTest::keyClick(edit("EditCmd"), Qt::Key_Z, Qt::ControlModifier);
    // How many characters one undo takes back is left open; it must only change the text.
    EXPECT_NE(edit("EditCmd")->text(), QStringLiteral("paste")) << "the box's own undo";
    EXPECT_FALSE(popup()->isVisible());
    QTest::keyClick(edit("EditCmd"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit("EditCmd")->text(), QStringLiteral("paste"));
    EXPECT_FALSE(popup()->isVisible());
    // The box now holds "paste_", which still occurs in a name, so the list has something to
    // offer.
    QTest::keyClicks(edit("EditCmd"), QStringLiteral("_"));
    EXPECT_TRUE(popup()->isVisible()) << "typing again opens it";
}

TEST_F(CmdIdCompletionTest, OnlyTypingOpensTheList)
{
    setLines({"cmdid EEID_FILE_NEW", "cmdid EEID_EDIT_PASTE"});
    // Selecting a line fills EditCmd from the program, not by keys. The second selection replaces
    // one filled text by another, and neither may open the list.
    userSelect(1);
    userSelect(2);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(edit("EditCmd")->text(), QStringLiteral("EEID_EDIT_PASTE"));
}

// --- Live checking -----------------------------------------------------------

class LiveCheckTest : public TForm1Fixture {
protected:
    QPlainTextEdit* memo() { return find<QPlainTextEdit>("TxtEdit"); }
    QString memoText() { return memo()->toPlainText(); }
    DirectEditHighlighter* checker() { return find<DirectEditHighlighter>("DirectEditHighlighter"); }
    QLabel* faultLabel() { return find<QLabel>("LabEditFault"); }
    // A hidden label reads as an empty text, so "no report" needs no test of its own. isVisible()
    // also needs the window itself to be shown.
    QString faultLabelText() { return faultLabel()->isVisible() ? faultLabel()->accessibleName() : QString(); }

    // Opens the direct edit mode and replaces its whole text. The text goes in through the cursor,
    // as an edit that can be undone, whereas setPlainText() would clear the undo history. Text
    // that ends in "\n" leaves one more, empty block at the end.
    void enterWith(const QString& text)
    {
        action("mmmDedtm")->trigger();
        ASSERT_TRUE(form().isDirectEditMode());
        memo()->selectAll();
        memo()->insertPlainText(text);
    }
    // The check runs some time after an edit, so marks and report are up to date only after this
    // wait. It has to stand between each change and the reading of its result. The long limit
    // leaves room for the texts of 30000 lines.
    void waitForCheck()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !checker()->checkPending(); }, 20000));
    }
    void placeCaretAtStart() { memo()->setTextCursor(QTextCursor(memo()->document())); }
    QTextBlock block(int number) { return memo()->document()->findBlockByNumber(number); }
    // Looks in the block's layout, where the highlighter puts its formats; the document's own
    // character formats do not show them. A wavy line marks a fault, a dotted one a line that is
    // stored other than written.
    bool underlined(const QTextBlock& b, QTextCharFormat::UnderlineStyle style = QTextCharFormat::WaveUnderline)
    {
        for (const QTextLayout::FormatRange& range : b.layout()->formats()) {
            if (range.format.underlineStyle() == style)
                return true;
        }
        return false;
    }
    bool quietlyMarked(const QTextBlock& b) { return underlined(b, QTextCharFormat::DotLine); }
    // The tool tip shown when the mouse rests on the middle of the line's text.
    QString toolTipAt(const QTextBlock& b)
    {
        QTextCursor middle(b);
        // length() counts the block's end as well: put "" has 6 characters and length 7, so the
        // cursor goes to position 3.
        middle.setPosition(b.position() + b.length() / 2);
        const QPoint pos = memo()->cursorRect(middle).center();
        // cursorRect() is in viewport coordinates, so the event goes to the viewport, with the
        // same point in screen coordinates beside it.
        QHelpEvent event(QEvent::ToolTip, pos, memo()->viewport()->mapToGlobal(pos));
        QToolTip::hideText();
        QApplication::sendEvent(memo()->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

// One line of macro text and what saving says about it. An empty message stands for a line that
// raises no error, whether it is kept or dropped.
struct LiveCase {
    const char* name;
    const char* line;
    const char* message; // the saving fault, "\r\n" breaks; "" for none
};
void PrintTo(const LiveCase& c, std::ostream* out)
{
    *out << c.name;
}

// The complete texts of the message dialogs, compared character by character. Their breaks are
// "\r\n", while the checker's own copies use "\n".
const char kCmdidFault[] = "【cmdid】命令のエラー\r\n\r\nコマンドIDの設定が正しくありません。";
const char kPutFault[] = "【put】命令のエラー\r\n\r\n文字が入力されていません。";
const char kInputFault[] = "【input】命令のエラー\r\n\r\n文字列の入力がされていません。";
const char kFindFault[] = "【find】命令のエラー\r\n\r\n検索文字列の入力がされていません。";
const char kRepFault[] = "【rep】命令のエラー\r\n\r\n検索文字列の入力がされていません。";
const char kRepalFault[] = "【repal】命令のエラー\r\n\r\n検索文字列の入力がされていません。";

class LiveCheckLineTest : public LiveCheckTest, public ::testing::WithParamInterface<LiveCase> { };

// Each line after a good one: marked exactly when saving refuses it, with
// saving's message as its tool tip and its number in PnlMsg; and saving the
// applied text reports that very line with that message.
TEST_P(LiveCheckLineTest, MarksWhatSavingRefuses)
{
    const LiveCase& c = GetParam();
    enterWith(QStringLiteral("put \"a\"\n") + QString::fromUtf8(c.line) + QStringLiteral("\ncmdid EEID_FILE_NEW\n"));
    waitForCheck();
    QString expected = QString::fromUtf8(c.message);
    const bool faulty = !expected.isEmpty();
    EXPECT_FALSE(underlined(block(0)));
    EXPECT_FALSE(underlined(block(2)));
    EXPECT_EQ(underlined(block(1)), faulty);
    // replace() changes the string it is called on, so it works on a copy: the form with "\r\n" is
    // needed again for the dialog below.
    EXPECT_EQ(checker()->faultOf(block(1)), QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A line without a fault may still have a notice, and then the tool tip shows that. On a
    // faulty line the fault's message is what appears.
    EXPECT_EQ(toolTipAt(block(1)), faulty ? checker()->faultOf(block(1)) : checker()->noticeOf(block(1)));
    EXPECT_EQ(faultLabelText(), faulty ? QStringLiteral("2 行目にエラー") : QString());

    // The answer is queued before the trigger because the question is asked, and answered, while
    // trigger() runs.
    m_dialogs.queueAnswer(true);
    action("mmmEdtmSave")->trigger();
    ASSERT_FALSE(form().isDirectEditMode());
    if (lines().size() == 1)
        return; // only start is left: nothing to save
    // Forgets the question asked on leaving the mode, so that lastCall() speaks of the saving
    // alone.
    m_dialogs.clearCalls();
    m_dialogs.queueFileName(QString()); // a save dialog, if reached, is cancelled
    action("mmmSave")->trigger();
    const auto* call = m_dialogs.lastCall();
    if (faulty) {
        ASSERT_NE(call, nullptr);
        // A refused save ends with the message. For a good text the last call is the file dialog
        // instead, which shows that the check let it pass.
        EXPECT_EQ(call->kind, ScriptedDialogs::CallKind::Tell);
        EXPECT_EQ(call->text, expected);
    } else {
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->kind, ScriptedDialogs::CallKind::SaveFile);
    }
}

// Some pairs show where the limits lie. $1000 is hexadecimal for 4096 and passes. An empty
// replacement is accepted in rep, an empty search text is not. "\x0000" counts as no text, while
// "\xZZ00" fails earlier, on its digits. The dropped lines have no message, since applying the
// text removes them before anything is saved.
INSTANTIATE_TEST_SUITE_P(
    Lines, LiveCheckLineTest,
    ::testing::Values(LiveCase{"cmdid_name", "cmdid EEID_FILE_OPEN", ""},
                      LiveCase{"cmdid_lower", "  cmdid eeid_file_new  ", ""}, LiveCase{"cmdid_hex", "cmdid $1000", ""},
                      LiveCase{"cmdid_unknown", "cmdid NOSUCHID", kCmdidFault},
                      LiveCase{"cmdid_empty", "cmdid", kCmdidFault},
                      LiveCase{"cmdid_quickrun", "cmdid EEID_QUICK_MACRO_RUN", kCmdidFault},
                      LiveCase{"cmdid_4230", "cmdid 4230", kCmdidFault}, LiveCase{"put_ok", "put \"b\"", ""},
                      LiveCase{"put_empty", "put \"\"", kPutFault}, LiveCase{"put_unquoted", "PUT a", kPutFault},
                      LiveCase{"input_ok", "input\t\"x\\ty\"", ""}, LiveCase{"input_empty", "input \"\"", kInputFault},
                      LiveCase{"input_zero", "input \"\\x0000\"", kInputFault},
                      LiveCase{"input_baddigit", "input \"\\xZZ00\"", "'Z' は整数ではありません"},
                      LiveCase{"find_empty", "Find \"\" 1 0 0 0 0 0", kFindFault},
                      LiveCase{"rep_ok_empty_replacement", "rep \"a\" \"\" 0 0 0", ""},
                      LiveCase{"rep_empty", "rep \"\" \"b\" 0 0 0", kRepFault},
                      LiveCase{"repal_empty", "repal \"\" \"b\" 0 0 0 0", kRepalFault},
                      LiveCase{"conv", "conv 0 0 0 0 0 0 7", ""}, LiveCase{"dropped_word", "putx \"\"", ""},
                      LiveCase{"dropped_start", "start", ""}, LiveCase{"dropped_comment", "// put \"\"", ""}));

TEST_F(LiveCheckTest, FirstFaultIsNamedAndFollowsTheText)
{
    enterWith(QStringLiteral("put \"a\"\nnot a command\ninput \"\"\nput \"\"\n"));
    waitForCheck();
    EXPECT_EQ(faultLabelText(), QStringLiteral("3 行目ほか 1 行にエラー"));
    // The label stays inside PnlMsg, right of its caption, which is whole.
    const QLabel* caption = find<QLabel>("PnlMsg");
    EXPECT_EQ(caption->text(), QStringLiteral(" 直接編集モード"));
    // The label's geometry is relative to PnlMsg, so it can be compared with that panel's
    // rectangle directly.
    EXPECT_TRUE(caption->rect().contains(faultLabel()->geometry()));
    EXPECT_GT(faultLabel()->geometry().left(),
              caption->fontMetrics().horizontalAdvance(caption->text()) + caption->frameWidth());

    // Mending line 3 in the memo moves the report to line 4.
    QTextCursor at(block(2));
    // End of line and one step left puts the caret before the closing quote, so the typed x gives
    // input "x".
    at.movePosition(QTextCursor::EndOfBlock);
    at.movePosition(QTextCursor::Left);
    memo()->setTextCursor(at);
    QTest::keyClicks(memo(), QStringLiteral("x"));
    waitForCheck();
    EXPECT_FALSE(underlined(block(2)));
    EXPECT_TRUE(underlined(block(3)));
    EXPECT_EQ(faultLabelText(), QStringLiteral("4 行目にエラー"));

    // Leaving the mode takes the report away.
    m_dialogs.queueAnswer(true);
    action("mmmEdtmCan")->trigger();
    EXPECT_FALSE(faultLabel()->isVisible());
    // A check still waiting when the mode is left must not bring the label back once it is due.
    waitForCheck();
    EXPECT_FALSE(faultLabel()->isVisible());
}

TEST_F(LiveCheckTest, ClickingTheLineNumberMovesTheCaretThere)
{
    enterWith(QStringLiteral("put \"a\"\nput \"b\"\nput \"c\"\ninput \"\"\n"));
    waitForCheck();
    // Starts away from the target, so that finding the caret in block 3 can only come from the
    // click.
    placeCaretAtStart();
    QLabel* label = faultLabel();
    ASSERT_TRUE(label->isVisible());
    // The number is the text's first word; the text stands at the right.
    const QString plain = label->accessibleName();
    // The text is aligned right, so its left edge is the right edge less its width. Three pixels
    // further in lies the first character, the line number.
    const int textLeft = label->contentsRect().right() - label->fontMetrics().horizontalAdvance(plain);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(textLeft + 3, label->height() / 2));
    // The faulty line is number 4 in the report, and blocks count from 0.
    EXPECT_EQ(memo()->textCursor().blockNumber(), 3);
    // A widget has the focus only in an active window, which not every platform grants to a test;
    // then the caret alone is checked.
    EXPECT_TRUE(memo()->hasFocus() || !form().isActiveWindow());
}

// The English report counts the other faulty lines in the singular and the
// plural.
TEST_F(LiveCheckTest, EnglishCountsTheOtherLinesInSingularAndPlural)
{
    struct Case {
        const char* text;
        const char* report;
    };
    // The first faulty line is named and the rest counted, so two faults give "1 more line" and
    // three give "2 more lines".
    const Case cases[] = {
        {"put \"\"\n", "Error in line 1"},
        {"put \"\"\ninput \"\"\n", "Errors in line 1 and 1 more line"},
        {"put \"\"\ninput \"\"\nfind \"\" 0 0 0 0 0 0\n", "Errors in line 1 and 2 more lines"},
    };
    // The destructor restores Japanese for the tests that follow, on every way out of this one.
    struct English {
        English() { ApplyLanguage(Language::English); }
        ~English() { ApplyLanguage(Language::Japanese); }
    } english;
    for (const Case& c : cases) {
        enterWith(QString::fromUtf8(c.text));
        waitForCheck();
        EXPECT_EQ(faultLabelText(), QString::fromUtf8(c.report)) << c.text;
        // Answers the question asked when the changed text is given up. The mode has to be left in
        // each round, since enterWith() enters it anew.
        m_dialogs.queueAnswer(true);
        action("mmmEdtmCan")->trigger();
    }
}

// From the memo, where Tab is a blank of the text, Ctrl+Tab reaches the line
// link and Enter on it moves the caret there; Ctrl+Shift+Tab goes back.
TEST_F(LiveCheckTest, TheLineLinkIsReachedAndFollowedByKeyboard)
{
    form().activateWindow();
    // hasFocus() and focusWidget() tell nothing useful while the window is inactive, so the test
    // waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    enterWith(QStringLiteral("put \"a\"\nput \"b\"\nput \"c\"\ninput \"\"\n"));
    waitForCheck();
    placeCaretAtStart();
    memo()->setFocus();
    ASSERT_TRUE(memo()->hasFocus());

    QTest::keyClick(memo(), Qt::Key_Tab);
    EXPECT_TRUE(memo()->hasFocus()) << "Tab stays in the memo";
    EXPECT_TRUE(memoText().startsWith(QLatin1Char('\t'))) << "and types a tab";
    // Takes the typed tab away again, so that the text noted next is the one to compare with after
    // the two focus moves.
    memo()->undo();
    const QString text = memoText();

    QTest::keyClick(memo(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), faultLabel()) << "Ctrl+Tab leaves the memo for the next stop";
    EXPECT_EQ(memoText(), text) << "Ctrl+Tab types nothing";
    QTest::keyClick(faultLabel(), Qt::Key_Return);
    EXPECT_EQ(memo()->textCursor().blockNumber(), 3);
    EXPECT_TRUE(memo()->hasFocus());

    // Qt reports Tab with Shift as Key_Backtab, not as Key_Tab, so the way back is a key of its
    // own.
    QTest::keyClick(memo(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(memo()->hasFocus()) << "Ctrl+Shift+Tab leaves the memo backwards";
    EXPECT_NE(QApplication::focusWidget(), faultLabel());
    EXPECT_EQ(memoText(), text);
}

TEST_F(LiveCheckTest, CheckingIsNoChangeOfTheText)
{
    // The faults come from the macro itself, so the memo opens with them and no edit has been
    // made.
    setLines({"put \"\"", "cmdid NOSUCHID"});
    action("mmmDedtm")->trigger();
    EXPECT_FALSE(enabled("mmmEdtmSave"));
    waitForCheck();
    EXPECT_TRUE(underlined(block(0)));
    EXPECT_TRUE(underlined(block(1)));
    // The same question as before the check: adding marks must not make the text count as changed,
    // which would enable the commands that apply it.
    EXPECT_FALSE(enabled("mmmEdtmSave"));
    EXPECT_FALSE(enabled("BtnEditOk"));
    // The marks must not become a step of the undo history either, or the first undo would seem to
    // do nothing.
    EXPECT_TRUE(memo()->document()->isUndoAvailable() == false);
}

TEST_F(LiveCheckTest, ALongTextIsNotCheckedOnEachKeystroke)
{
    std::vector<std::string> many(30000, "input \"abc\"");
    setLines(many);
    action("mmmDedtm")->trigger();
    waitForCheck();
    EXPECT_EQ(faultLabelText(), QString());

    // Empty the string on line 20001 by typing.
    QTextCursor at(block(20000));
    // input " takes seven characters, so position 7 is just before abc, and three deletions leave
    // an empty string.
    at.setPosition(block(20000).position() + 7);
    memo()->setTextCursor(at);
    QTest::keyClick(memo(), Qt::Key_Delete);
    QTest::keyClick(memo(), Qt::Key_Delete);
    QTest::keyClick(memo(), Qt::Key_Delete);
    ASSERT_EQ(block(20000).text(), QStringLiteral("input \"\""));
    // Right after the keys nothing is checked yet.
    EXPECT_TRUE(checker()->checkPending());
    // The mark and the report may lag behind the text for as long as checkPending() is true.
    EXPECT_FALSE(underlined(block(20000)));
    EXPECT_EQ(faultLabelText(), QString());

    waitForCheck();
    EXPECT_TRUE(underlined(block(20000)));
    EXPECT_EQ(faultLabelText(), QStringLiteral("20001 行目にエラー"));
}

TEST_F(LiveCheckTest, DroppedLinesAreGreyAndKeywordsStandOut)
{
    enterWith(QStringLiteral("put \"a\"\nputx \"a\"\n"));
    waitForCheck();
    // Gives the first format that covers the position, or a default one where the highlighter set
    // none.
    auto formatAt = [](const QTextBlock& b, int pos) {
        for (const QTextLayout::FormatRange& range : b.layout()->formats()) {
            if (pos >= range.start && pos < range.start + range.length)
                return range.format;
        }
        return QTextCharFormat();
    };
    const QTextCharFormat keyword = formatAt(block(0), 0);
    // In put "a" position 5 is the letter between the quotes, and position 0 belongs to the
    // keyword.
    const QTextCharFormat text = formatAt(block(0), 5);
    const QTextCharFormat dropped = formatAt(block(1), 0);
    EXPECT_EQ(keyword.fontWeight(), QFont::Bold);
    EXPECT_NE(dropped.fontWeight(), QFont::Bold);
    EXPECT_NE(keyword.foreground().color(), text.foreground().color());
    EXPECT_NE(dropped.foreground().color(), keyword.foreground().color());
    // In the dropped line, position 0 and position 5 have one colour: its first word is not set
    // apart from the rest.
    EXPECT_EQ(formatAt(block(1), 0).foreground().color(), formatAt(block(1), 5).foreground().color());
}

TEST_F(LiveCheckTest, AFaultyLineEditedToTheSameFaultKeepsItsMark)
{
    enterWith(QStringLiteral("put \"a\"\ninput \"\"\n"));
    waitForCheck();
    ASSERT_TRUE(underlined(block(1)));
    QTextCursor at(block(1));
    at.movePosition(QTextCursor::EndOfBlock);
    memo()->setTextCursor(at);
    // A blank at the end changes the line but not its fault. The edit makes the block's formats be
    // set again, so the mark has to be put back although the result of the check is the same.
    QTest::keyClicks(memo(), QStringLiteral(" "));
    waitForCheck();
    EXPECT_TRUE(underlined(block(1)));
    EXPECT_EQ(faultLabelText(), QStringLiteral("2 行目にエラー"));
}

TEST_F(LiveCheckTest, ALineStoredOtherThanWrittenGetsAQuietMark)
{
    enterWith(QStringLiteral("find \"x\" 1\nput \"a\"\n"));
    waitForCheck();
    // Only one of the six numbers is written; the other five are stored as 0, as the notice spells
    // out.
    EXPECT_TRUE(quietlyMarked(block(0)));
    // The two marks exclude each other here: a line that is merely stored differently is no fault
    // and is not counted in the label.
    EXPECT_FALSE(underlined(block(0)));
    EXPECT_FALSE(quietlyMarked(block(1)));
    const QString notice = QStringLiteral(
        "この行は書かれたとおりには保存されず、find \"x\" 1 0 0 0 0 0 として保存されます。");
    EXPECT_EQ(checker()->noticeOf(block(0)), notice);
    EXPECT_EQ(toolTipAt(block(0)), notice);
    EXPECT_EQ(faultLabelText(), QString()) << "not a fault: saving stores it";
}

// Random edits of a text with faulty lines and lines stored other than
// written: after each check, every line carries exactly the mark its check
// gives, and the label counts the faulty lines.
TEST_F(LiveCheckTest, MarksAlwaysEqualTheCheck)
{
    // Good lines, faulty ones, lines stored differently and one that is dropped. The text below
    // takes each of the eight three times.
    const QStringList pool = {QStringLiteral("put \"a\""),         QStringLiteral("put \"\""),
                              QStringLiteral("input \"\""),        QStringLiteral("find \"x\" 1"),
                              QStringLiteral("cmdid NOSUCHID"),    QStringLiteral("conv 0 0 0 0 0 0 2"),
                              QStringLiteral("rep \"a\" \"b\" 0"), QStringLiteral("note")};
    QString text;
    for (int i = 0; i < 24; ++i)
        text += pool[i % pool.size()] + u'\n';
    enterWith(text);
    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    std::mt19937 random(22);
    // Gives 0 to count - 1, so count must be above 0. The plain remainder is used because the
    // standard distributions may give different numbers with different libraries.
    const auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int pass = 0; pass < 10; ++pass) {
        for (int edit = 1 + pick(3); edit > 0; --edit) {
            const QTextBlock b = block(pick(memo()->document()->blockCount()));
            QTextCursor at(b);
            // length() includes the block's end, so it is at least 1 even for an empty line, and
            // the highest position picked is the end of the text.
            at.setPosition(b.position() + pick(static_cast<int>(b.length())));
            switch (pick(4)) {
            case 0: at.insertText(QString(QStringLiteral(" x\"1\\")[pick(5)])); break;
            // At the start of a line this joins it to the one before, so the number of blocks can
            // shrink; it is asked anew for each edit.
            case 1: at.deletePreviousChar(); break;
            case 2:
                at.select(QTextCursor::LineUnderCursor);
                at.insertText(pool[pick(static_cast<int>(pool.size()))]);
                break;
            default: at.insertText(QStringLiteral(" ")); break;
            }
        }
        waitForCheck();
        int faults = 0;
        for (QTextBlock b = block(0); b.isValid(); b = b.next()) {
            bool faulty = false;
            bool otherwise = false;
            // The expected marks are worked out from the line alone. A dropped line gives nothing
            // to go through, so both flags stay false and no mark is expected.
            for (const std::string& kept : ApplyEditorText(b.text().toStdString())) {
                faulty = faulty || CheckMacroLine(kept).has_value();
                otherwise = otherwise || StoredOtherThanWritten(kept).has_value();
            }
            faults += faulty ? 1 : 0;
            EXPECT_EQ(underlined(b), faulty) << pass << ": " << b.text().toStdString();
            // A fault hides the quiet mark when a line has both.
            EXPECT_EQ(quietlyMarked(b), !faulty && otherwise) << pass << ": " << b.text().toStdString();
        }
        const QString label = faultLabelText();
        if (faults == 0) {
            EXPECT_EQ(label, QString());
        } else if (faults > 1) {
            // The line named first is not among the others: five faulty lines give a count of 4.
            EXPECT_TRUE(label.endsWith(QStringLiteral("ほか %1 行にエラー").arg(faults - 1))) << label.toStdString();
        }
    }
}

// Entering with a long list highlights the lines in view at once, and every
// other line, with the marks of its check, once it comes into view.
TEST_F(LiveCheckTest, EnteringHighlightsTheLinesInViewOnly)
{
    std::vector<std::string> lines(30000, "input \"abc\"");
    lines[29000] = "input \"\"";
    setLines(lines);
    // The wait that follows lasts half of the checker's pause, so formats that appear within it
    // come from showing the lines, not from the check.
    action("mmmDedtm")->trigger();
    // Well before the check starts, once the memo is painted.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !block(0).layout()->formats().isEmpty(); },
                                DirectEditHighlighter::kPauseMs / 2))
        << "in view";
    EXPECT_TRUE(block(28999).layout()->formats().isEmpty()) << "out of view";
    waitForCheck();
    EXPECT_EQ(faultLabelText(), QStringLiteral("29001 行目にエラー"));

    QTextCursor at(block(29000));
    memo()->setTextCursor(at);
    // Scrolls the faulty line into view. Its formats come only once it is shown, hence the wait
    // for the underline.
    memo()->ensureCursorVisible();
    EXPECT_TRUE(QTest::qWaitFor([this] { return underlined(block(29000)); }, 10000));
    EXPECT_FALSE(block(28999).layout()->formats().isEmpty());
    // The neighbour, now in view too, has its colours but no fault mark.
    EXPECT_FALSE(underlined(block(28999)));
}

} // namespace
} // namespace velquin::test
