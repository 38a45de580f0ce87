// Direct edit mode: entering, the memo, applying, cancelling, reloading,
// the add commands in the memo and the controls it switches.
#include "TForm1Fixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>

namespace velquin::test {
namespace {

// The tests compare this text with the recorded dialog message as a whole, so the `\r\n` and the
// second sentence belong to the expected value. Changing the wording in the form means changing it
// here too.
const QString kApplyQuestion = QStringLiteral(
    "変更点を適用して通常モードに戻りますか？\r\n文法ミスは修正されません。また、不正な行は削除されます。");
const QString kCancelQuestion = QStringLiteral("変更点の適用をせずに通常モードに戻りますか？");
const QString kReloadQuestion = QStringLiteral("変更点を破棄して命令リストから読み直しますか？");

// Disabled while the mode is on, enabled again afterwards (as far as the
// list's content allows).
const char* const kLocked[] = {
    "spbNew",     "spbOpen",    "spbSave",   "spbRecOpen",  "spbRecSave", "spbIns",  "spbRegIns", "spbUp",
    "spbDown",    "spbDel",     "spbRepl",   "spbDedtm",    "mmmNew",     "mmmOpen", "mmmSave",   "mmmRecOpen",
    "mmmRecSave", "mmmInsFile", "mmmInsReg", "mmmEqmToEq3", "mmmUp",      "mmmDown", "mmmNext",   "mmmPrev",
    "mmmRepl",    "mmmDel",     "mmmDedtm",  "mmmTo1",      "mmmCv1",     "mmmCv2",  "mmmEepi",   "mmmOrvc",
};
// Enabled in both modes.
const char* const kFree[] = {
    "spb1",      "spb2",      "spb3",         "spb4",     "spb5",    "spb6",    "spb7",
    "mmmKey",    "mmmStr",    "mmmStr2",      "mmmFind",  "mmmRep",  "mmmRep2", "mmmConv",
    "spbOption", "mmmOption", "mmmHelpTopic", "mmmAbout", "mmmExec", "mmmExit",
};
// Only in the mode.
const char* const kModeItems[] = {"mmmEdtmSave", "mmmEdtmCan", "mmmEditRld", "mmmCmdidIp"};

// Drives the form's direct edit mode through its actions, buttons and memo. The row numbers differ
// between the two sides: `start` is row 0 of the list but has no line in the memo, so list row n
// is memo line n-1. The usual path is `setLines`, `enter`, an edit, a queued dialog answer, then
// apply or cancel. The answer has to be queued before the trigger, because the question comes up
// while the trigger is running.
class TForm1DirectEditTest : public TForm1Fixture {
protected:
    QPlainTextEdit* memo() { return find<QPlainTextEdit>("TxtEdit"); }
    QString memoText() { return memo()->toPlainText(); }
    // Counts from 0, like the column below.
    int caretLine() { return memo()->textCursor().blockNumber(); }
    int caretColumn() { return memo()->textCursor().positionInBlock(); }

    void enter() { action("mmmDedtm")->trigger(); }

    // The memo as if the user had typed it.
    void type(const QString& text)
    {
        // Replaces the text through the editor's own cursor, so the memo reports a change as it
        // would for a user's edit. An empty string just deletes the selection and leaves the memo
        // empty.
        memo()->selectAll();
        memo()->insertPlainText(text);
    }
    void placeCaret(int position)
    {
        // A position counts characters from the start of the document, with one for each line
        // break. In `put "a"` plus a break, position 7 is the end of the first line and position 8
        // the start of the next. `setPosition` moves the anchor along, so an earlier selection is
        // dropped.
        QTextCursor cursor(memo()->document());
        cursor.setPosition(position);
        memo()->setTextCursor(cursor);
    }

    // Unapplied changes: apply and reload are enabled together.
    bool changed()
    {
        // The menu item and button for apply, and both for reload, must agree. The checks are
        // EXPECT because the ASSERT macros need a function that returns void; after a mismatch the
        // caller still gets the state of `mmmEdtmSave`.
        const bool save = enabled("mmmEdtmSave");
        EXPECT_EQ(enabled("BtnEditOk"), save);
        EXPECT_EQ(enabled("mmmEditRld"), save);
        EXPECT_EQ(enabled("BtnEditRld"), save);
        return save;
    }
};

TEST_F(TForm1DirectEditTest, EnteringShowsTheListAsTextWithNothingChanged)
{
    setLines({"put \"a\"", "cmdid EEID_FILE_NEW", "input \"日本語\""});
    enter();
    EXPECT_TRUE(form().isDirectEditMode());
    EXPECT_EQ(visiblePanel(), "PnlEdit");
    EXPECT_EQ(panelMessage(), " 直接編集モード");
    // `start` is left out, and the last line also ends with a break, so the memo closes with an
    // empty line.
    EXPECT_EQ(memoText(), "put \"a\"\ncmdid EEID_FILE_NEW\ninput \"日本語\"\n");
    // Filling the memo on entry must not count as an edit, otherwise leaving untouched would raise
    // a question.
    EXPECT_FALSE(changed());
    EXPECT_TRUE(enabled("mmmEdtmCan"));
    EXPECT_TRUE(enabled("mmmCmdidIp"));
    EXPECT_TRUE(enabled("BtnEditCan"));
    EXPECT_FALSE(memo()->textCursor().hasSelection());
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
}

TEST_F(TForm1DirectEditTest, EnteringPutsTheCaretOnTheSelectedLinesPlace)
{
    struct Case {
        int selected;
        int line;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{4, 3}}) {
        setLines({"put \"a\"", "put \"b\"", "put \"c\"", "put \"d\""});
        userSelect(c.selected);
        enter();
        EXPECT_EQ(caretLine(), c.line) << "selected " << c.selected;
        EXPECT_EQ(caretColumn(), 0) << "selected " << c.selected;
        EXPECT_EQ(memoText(), "put \"a\"\nput \"b\"\nput \"c\"\nput \"d\"\n");
        m_dialogs.queueAnswer(true);
        // Each pass has to leave the mode, so that the next one sets up its list and selection in
        // normal mode.
        action("mmmEdtmCan")->trigger();
    }
}

TEST_F(TForm1DirectEditTest, EnteringFocusesTheMemo)
{
    // `QApplication::focusWidget` gives a widget only while its window is active, so the test
    // waits for activation before it enters the mode.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    enter();
    EXPECT_EQ(QApplication::focusWidget(), memo());
}

TEST_F(TForm1DirectEditTest, OnlyStartGivesAnEmptyMemoAndAnEmptyMemoOnlyStart)
{
    enter();
    EXPECT_EQ(memoText(), "");
    EXPECT_EQ(caretLine(), 0);
    // Apply is disabled until the text changes, and triggering a disabled action does nothing.
    // Typing a break first makes the change; the second call then empties the memo again.
    type(QStringLiteral("\n"));
    type(QString());
    m_dialogs.queueAnswer(true);
    action("mmmEdtmSave")->trigger();
    EXPECT_FALSE(form().isDirectEditMode());
    EXPECT_EQ(lines(), QStringList{"start"});
}

TEST_F(TForm1DirectEditTest, ApplyingKeepsKeywordLinesTrimmedAndDropsTheRest)
{
    setLines({"put \"x\""});
    enter();
    // Four of the ten lines survive. The keyword may be in any case and is kept as typed, and a
    // tab separates it from its argument as well as a blank does. `putx` is another word and
    // `put"a"` has no separator, so both go. A bare `put` and the unknown id stay, because the
    // argument is not checked. The typed `start` is dropped, leaving just the list's own.
    type(QStringLiteral("  PUT \"a\"  \n"
                        "start\n"
                        "\n"
                        "   \n"
                        "putx \"a\"\n"
                        "put\"a\"\n"
                        "日本語の行\n"
                        "put\n"
                        "cmdid NOSUCHID\n"
                        "input\t\"x\"\n"));
    EXPECT_TRUE(changed());
    m_dialogs.queueAnswer(true);
    action("mmmEdtmSave")->trigger();

    // ASSERT, since the next line dereferences the last recorded call.
    ASSERT_EQ(m_dialogs.messages(), QStringList{kApplyQuestion});
    EXPECT_EQ(m_dialogs.lastCall()->icon, MessageIcon::Question);
    EXPECT_EQ(lines(), (QStringList{"start", "PUT \"a\"", "put", "cmdid NOSUCHID", "input\t\"x\""}));
    EXPECT_FALSE(form().isDirectEditMode());
    // Applying selects `start` whatever was selected before, and `start` has no editor panel,
    // hence `PnlNone`.
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(visiblePanel(), "PnlNone");
    EXPECT_EQ(panelMessage(), " 【start】 クイックマクロの開始");
    EXPECT_EQ(memoText(), "");
}

TEST_F(TForm1DirectEditTest, ApplyingKeepsNoBreakSpacesAndLineSeparatorsInsideALine)
{
    // U+00A0 and U+2028 are characters of the line, not a blank or a break.
    const std::string nbsp = "input \"a\xC2\xA0"
                             "b\"";
    // `y` is no hex digit, so this literal can stay in one piece. The one above is split because
    // `\xA0b` would be read as a single, longer escape.
    const std::string separator = "input \"x\xE2\x80\xA8y\"";
    setLines({nbsp, separator});
    enter();
    // Adding `put ""` below the first line makes the change that enables apply, while both special
    // lines stay untouched. The result is checked in the list, not with `memoText`, because
    // `toPlainText` turns U+00A0 into a space and U+2028 into a line break.
    placeCaret(0);
    action("mmmStr")->trigger();
    m_dialogs.queueAnswer(true);
    action("mmmEdtmSave")->trigger();
    EXPECT_EQ(lines(),
              (QStringList{"start", QString::fromStdString(nbsp), "put \"\"", QString::fromStdString(separator)}));
}

TEST_F(TForm1DirectEditTest, ApplyingAnsweredNoChangesNothing)
{
    setLines({"put \"x\""});
    enter();
    type(QStringLiteral("put \"y\"\n"));
    m_dialogs.queueAnswer(false);
    action("mmmEdtmSave")->trigger();
    EXPECT_TRUE(form().isDirectEditMode());
    EXPECT_EQ(memoText(), "put \"y\"\n");
    EXPECT_EQ(lines(), (QStringList{"start", "put \"x\""}));
    // Refusing keeps the change mark, so the user can apply later without typing again.
    EXPECT_TRUE(changed());
}

TEST_F(TForm1DirectEditTest, CancellingRightAfterEnteringAsksNothing)
{
    setLines({"put \"a\"", "put \"b\""});
    userSelect(2);
    enter();
    // No answer is queued here, because nothing was changed and no question may come up. The
    // selection still moves from row 2 to `start`.
    action("mmmEdtmCan")->trigger();
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
    EXPECT_FALSE(form().isDirectEditMode());
    EXPECT_EQ(lines(), (QStringList{"start", "put \"a\"", "put \"b\""}));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(visiblePanel(), "PnlNone");
}

TEST_F(TForm1DirectEditTest, CancellingChangesAsksFirst)
{
    setLines({"put \"a\""});
    enter();
    type(QStringLiteral("input \"zz\"\n"));

    m_dialogs.queueAnswer(false);
    find<QPushButton>("BtnEditCan")->click();
    // Checked before the second click, since the recorded messages add up over the test.
    EXPECT_EQ(m_dialogs.messages(), QStringList{kCancelQuestion});
    EXPECT_TRUE(form().isDirectEditMode());
    EXPECT_EQ(memoText(), "input \"zz\"\n");

    m_dialogs.queueAnswer(true);
    find<QPushButton>("BtnEditCan")->click();
    EXPECT_FALSE(form().isDirectEditMode());
    EXPECT_EQ(lines(), (QStringList{"start", "put \"a\""}));
}

TEST_F(TForm1DirectEditTest, ReloadingDisablesApplyUntilTheNextKeystroke)
{
    setLines({"put \"a\"", "put \"b\""});
    userSelect(2);
    enter();
    type(QStringLiteral("garbage"));
    ASSERT_TRUE(changed());

    m_dialogs.queueAnswer(false);
    action("mmmEditRld")->trigger();
    EXPECT_EQ(memoText(), "garbage");

    m_dialogs.queueAnswer(true);
    find<QPushButton>("BtnEditRld")->click();
    EXPECT_EQ(m_dialogs.messages(), (QStringList{kReloadQuestion, kReloadQuestion}));
    EXPECT_EQ(memoText(), "put \"a\"\nput \"b\"\n");
    EXPECT_EQ(caretLine(), 1);
    EXPECT_FALSE(changed());
    EXPECT_TRUE(enabled("mmmEdtmCan"));
    EXPECT_TRUE(enabled("BtnEditCan"));

    // The change mark has to work again after a reload, not just for the first edit after
    // entering.
    QTest::keyClick(memo(), Qt::Key_X);
    EXPECT_TRUE(changed());
}

TEST_F(TForm1DirectEditTest, ControlsAreLockedInTheModeAndFreedAfterwards)
{
    // Row 2 of `start`, a, b, c is not `start` and has a neighbour on either side, so the move and
    // delete controls are off because of the mode and not because of the selection.
    setLines({"put \"a\"", "put \"b\"", "put \"c\""});
    userSelect(2);
    enter();
    EXPECT_FALSE(list()->isEnabled());
    for (const char* name : kLocked)
        EXPECT_FALSE(enabled(name)) << name << " in the mode";
    EXPECT_FALSE(action("mmmIns")->isEnabled());
    EXPECT_FALSE(action("mmmEqmImp")->isEnabled());
    for (const char* name : kFree)
        EXPECT_TRUE(enabled(name)) << name << " in the mode";
    // Apply and reload stay off since nothing was edited. The `string_view` makes this a
    // comparison of characters; two `const char*` would be compared by address.
    for (const char* name : kModeItems)
        EXPECT_EQ(enabled(name), std::string_view(name) != "mmmEdtmSave" && std::string_view(name) != "mmmEditRld")
            << name << " in the mode";

    action("mmmEdtmCan")->trigger();
    // Back with start selected: what UpdateCommandStates allows for it.
    EXPECT_TRUE(list()->isEnabled());
    for (const char* name :
         {"spbNew",  "spbOpen",  "spbSave", "spbRecOpen", "spbRecSave", "spbIns",     "spbRegIns", "spbDedtm",
          "mmmNew",  "mmmOpen",  "mmmSave", "mmmRecOpen", "mmmRecSave", "mmmInsFile", "mmmInsReg", "mmmEqmToEq3",
          "mmmNext", "mmmDedtm", "mmmTo1",  "mmmCv1",     "mmmCv2",     "mmmEepi",    "mmmOrvc"})
        EXPECT_TRUE(enabled(name)) << name << " after leaving";
    // `start` is the selected row now, and it can't be moved, replaced or deleted. `mmmNext` is in
    // the enabled list above because there are rows below it.
    for (const char* name :
         {"spbUp", "spbDown", "spbDel", "spbRepl", "mmmUp", "mmmDown", "mmmPrev", "mmmRepl", "mmmDel"})
        EXPECT_FALSE(enabled(name)) << name << " with start selected";
    EXPECT_TRUE(action("mmmIns")->isEnabled());
    EXPECT_TRUE(action("mmmEqmImp")->isEnabled());
    for (const char* name : kFree)
        EXPECT_TRUE(enabled(name)) << name << " after leaving";
    for (const char* name : kModeItems)
        EXPECT_FALSE(enabled(name)) << name << " after leaving";
}

TEST_F(TForm1DirectEditTest, EveryWayInEntersTheMode)
{
    for (const char* name : {"mmmDedtm", "spbDedtm", "mmmDedtmP"}) {
        // Looked up as `QObject`, because the names belong to both actions and buttons, and a
        // `QAction` is not a widget.
        QObject* item = form().findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        if (auto* a = qobject_cast<QAction*>(item))
            a->trigger();
        else
            qobject_cast<QAbstractButton*>(item)->click();
        EXPECT_TRUE(form().isDirectEditMode()) << name;
        action("mmmEdtmCan")->trigger();
        EXPECT_FALSE(form().isDirectEditMode()) << name;
    }
    EXPECT_EQ(action("mmmDedtm")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(action("mmmCmdidIp")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
}

TEST_F(TForm1DirectEditTest, AddCommandsTypeTheirDefaultLineIntoTheMemo)
{
    struct Case {
        const char* name;
        const char* button;
        QString text;
        int caret; // position in the memo
        QString result;
        int line;
        int column;
    };
    // On a line with text, the new line goes below it: position 10 lies in `put "b"`, which is not
    // split. An empty line is filled in place and gets a break after it. In the first case the
    // text has no final break, so one is put before `input ""` and none after. Column 7 there is
    // the place between the quotes.
    const Case cases[] = {
        {"caret at the end of the one line", "spb3", QStringLiteral("put \"a\""), 7,
         QStringLiteral("put \"a\"\ninput \"\""), 1, 7},
        {"caret on the empty line after the final break", "spb1", QStringLiteral("put \"a\"\n"), 8,
         QStringLiteral("put \"a\"\ncmdid \n"), 1, 6},
        {"empty text", "spb4", QString(), 0, QStringLiteral("find \"\" 1 0 0 0 0 0\n"), 0, 6},
        {"caret inside a middle line", "spb7", QStringLiteral("put \"a\"\nput \"b\"\nput \"c\"\n"), 10,
         QStringLiteral("put \"a\"\nput \"b\"\nconv 0 0 0 0 0 0 2\nput \"c\"\n"), 2, 5},
    };
    for (const Case& c : cases) {
        enter();
        type(c.text);
        placeCaret(c.caret);
        action("mmmEdtmSave")->setEnabled(false); // a fresh state, to see the change mark it
        find<QToolButton>(c.button)->click();
        EXPECT_EQ(memoText(), c.result) << c.name;
        EXPECT_EQ(caretLine(), c.line) << c.name;
        EXPECT_EQ(caretColumn(), c.column) << c.name;
        EXPECT_FALSE(memo()->textCursor().hasSelection()) << c.name;
        EXPECT_TRUE(enabled("mmmEdtmSave")) << c.name;
        // Until apply, the add commands write to the memo alone.
        EXPECT_EQ(lines(), QStringList{"start"}) << c.name;
        m_dialogs.queueAnswer(true);
        action("mmmEdtmCan")->trigger();
    }
}

TEST_F(TForm1DirectEditTest, EachAddCommandPutsTheCaretWhereItsArgumentGoes)
{
    struct Case {
        const char* item;
        const char* line;
        int column;
    };
    // The column is just inside the first pair of quotes, or right after the blank where there are
    // none: `repal "` is 7 characters long, `conv ` is 5.
    const Case cases[] = {
        {"mmmKey", "cmdid ", 6},
        {"mmmStr", "put \"\"", 5},
        {"mmmStr2", "input \"\"", 7},
        {"mmmFind", "find \"\" 1 0 0 0 0 0", 6},
        {"mmmRep", "rep \"\" \"\" 0 0 0", 5},
        {"mmmRep2", "repal \"\" \"\" 0 0 0 0", 7},
        {"mmmConv", "conv 0 0 0 0 0 0 2", 5},
    };
    for (const Case& c : cases) {
        enter();
        action(c.item)->trigger();
        EXPECT_EQ(memoText(), QString::fromUtf8(c.line) + "\n") << c.item;
        EXPECT_EQ(caretLine(), 0) << c.item;
        EXPECT_EQ(caretColumn(), c.column) << c.item;
        m_dialogs.queueAnswer(true);
        action("mmmEdtmCan")->trigger();
    }
}

TEST_F(TForm1DirectEditTest, AppliedMemoBecomesTheList)
{
    setLines({"put \"a\""});
    enter();
    placeCaret(static_cast<int>(memoText().size()));
    action("mmmFind")->trigger();
    // Inserted at the caret that `mmmFind` left between the quotes, so the list line below also
    // proves the caret's place.
    memo()->insertPlainText(QStringLiteral("abc"));
    m_dialogs.queueAnswer(true);
    find<QPushButton>("BtnEditOk")->click();
    EXPECT_EQ(lines(), (QStringList{"start", "put \"a\"", "find \"abc\" 1 0 0 0 0 0"}));
    EXPECT_EQ(selected(), 0);
}

TEST_F(TForm1DirectEditTest, ClosingInTheModeAlwaysAsks)
{
    // Neither the list nor the memo holds anything to lose here, yet closing still asks. Answering
    // no must keep both the window and the mode.
    enter();
    ASSERT_EQ(lines(), QStringList{"start"});
    m_dialogs.queueAnswer(false);
    form().close();
    EXPECT_EQ(m_dialogs.messages(), QStringList{QStringLiteral("アプリケーションを終了してもよろしいですか？")});
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(form().isDirectEditMode());
}

} // namespace
} // namespace velquin::test
