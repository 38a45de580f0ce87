// The command-ID picker in the window: choosing into EditCmd and the memo,
// the text-edit items, and the three ways it opens.
#include "TForm1Fixture.h"

#include "ui/Popup2Menu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace velquin::test {
namespace {

// What an open popup menu looked like.
struct OpenMenu {
    // Stays false when no menu was seen. The other members then hold their defaults, so tests
    // assert this one before they rely on the rest.
    bool opened = false;
    // Meant for comparing identity with picker(); the menu is already closed when a test gets to
    // see it.
    QMenu* menu = nullptr;
    // A popup is a top-level window, so this is a screen position and is compared with
    // mapToGlobal() results.
    QPoint pos;
    bool textEditItemsVisible = false;
    // Enabled states of cut, copy, paste, delete, select all.
    std::array<bool, 5> textEditEnabled{};
};

class TForm1PickerTest : public TForm1Fixture {
protected:
    Popup2Menu* picker() { return find<Popup2Menu>("Popup2"); }

    // Runs `openIt`, which is expected to run a popup menu, and records the
    // menu while it is open, then dismisses it.
    OpenMenu whileOpen(const std::function<void()>& openIt)
    {
        OpenMenu seen;
        // A menu run with exec() blocks its caller in an event loop of its own, so it can be
        // looked at only from inside that loop. A timer of 0 ms fires once the loop starts to run.
        QTimer timer;
        timer.setSingleShot(true);
        timer.setInterval(0);
        // The references captured here stay valid because the timer lives in the same scope. If
        // openIt returns without running an event loop, the timer is destroyed unfired and
        // `opened` stays false.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                // Never leave a menu running, whatever opened.
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (qobject_cast<QMenu*>(top) != nullptr && top->isVisible())
                        top->close();
                }
                return;
            }
            seen.opened = true;
            seen.menu = menu;
            seen.pos = menu->pos();
            // Other menus have no text-edit items, so for them the fields keep false.
            if (auto* popup2 = qobject_cast<Popup2Menu*>(menu)) {
                seen.textEditItemsVisible = popup2->textEditItemsVisible();
                // This order is the contract with textEditEnabled and with the expected arrays in
                // the tests: cut, copy, paste, delete, select all.
                const QAction* items[] = {popup2->cutAction(), popup2->copyAction(), popup2->pasteAction(),
                                          popup2->deleteAction(), popup2->selectAllAction()};
                for (std::size_t k = 0; k < 5; ++k)
                    seen.textEditEnabled[k] = items[k]->isEnabled();
            }
            // Ends the menu's event loop so that openIt can return. Without this the test would
            // hang.
            menu->close();
        });
        // Has to come before openIt, which does not return until the menu is closed.
        timer.start();
        openIt();
        return seen;
    }

    // A right click in EditCmd, or its context-menu key.
    OpenMenu rightClickEditCmd(QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse)
    {
        QLineEdit* box = edit("EditCmd");
        return whileOpen([box, reason] {
            // The event carries the place twice, inside the box and on the screen, and the two
            // have to agree.
            QContextMenuEvent event(reason, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(box, &event);
        });
    }

    // The list start, `cmdid <argument>`, with the cmdid line selected and shown.
    void showCmdidLine(const std::string& argument)
    {
        setLines({"cmdid " + argument});
        userSelect(1);
        // A failed ASSERT leaves only this helper; the calling test still runs on with the failure
        // recorded.
        ASSERT_EQ(visiblePanel(), "PnlCmd");
    }

    // A null pointer stands for a clipboard without text, which differs from one that holds an
    // empty string. The clipboard takes ownership of the new QMimeData.
    static void setClipboard(const QString* text)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (text == nullptr)
            clipboard->setMimeData(new QMimeData);
        else
            clipboard->setText(*text);
    }
};

TEST_F(TForm1PickerTest, IsTheContextMenuOfEditCmd)
{
    showCmdidLine("");
    // With this policy Qt asks the window for a menu through a signal instead of showing the line
    // edit's standard one.
    EXPECT_EQ(edit("EditCmd")->contextMenuPolicy(), Qt::CustomContextMenu);
    const OpenMenu seen = rightClickEditCmd();
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.menu, picker());
    EXPECT_TRUE(seen.textEditItemsVisible);
    EXPECT_EQ(picker()->commandActions().size(), 199);

    const OpenMenu byKey = rightClickEditCmd(QContextMenuEvent::Keyboard);
    ASSERT_TRUE(byKey.opened);
    EXPECT_EQ(byKey.menu, picker());
    EXPECT_TRUE(byKey.textEditItemsVisible);
}

TEST_F(TForm1PickerTest, ChoosingACommandWritesItsNameIntoEditCmd)
{
    showCmdidLine("");
    // The action is triggered directly, without opening the menu. The choice has to reach the box
    // and the list line, and the selection has to stay on that line.
    picker()->commandAction(4096)->trigger();
    EXPECT_EQ(edit("EditCmd")->text(), "EEID_FILE_NEW");
    EXPECT_EQ(line(1), "cmdid EEID_FILE_NEW");
    EXPECT_EQ(selected(), 1);
}

TEST_F(TForm1PickerTest, ChoosingTheFirstOfARangeWritesItsNumber)
{
    // Starts with an argument in place, so the test also shows that a choice replaces the whole
    // argument.
    showCmdidLine("EEID_FILE_NEW");
    picker()->commandAction(4609)->trigger();
    // Unlike 4096, this command is written as its number. The label shows it as place 1 of 16.
    EXPECT_EQ(edit("EditCmd")->text(), "4609");
    EXPECT_EQ(line(1), "cmdid 4609");
    EXPECT_EQ(find<QLabel>("PnlCmdId")->text(), "最近使ったファイル [1/16]");
}

TEST_F(TForm1PickerTest, RunningTheQuickMacroCannotBeChosen)
{
    showCmdidLine("");
    QAction* run = picker()->commandAction(4217);
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->isEnabled());
    // Triggering a disabled QAction emits nothing, so the line keeps its empty argument and the
    // space after cmdid.
    run->trigger();
    EXPECT_EQ(line(1), "cmdid ");
}

TEST_F(TForm1PickerTest, TextEditItemsFollowTheSelectionAndTheClipboard)
{
    const QString clip = QStringLiteral("EEID_EDIT_COPY");
    struct Case {
        const char* name;
        const char* text;
        int selStart;
        int selLength; // 0: no selection
        bool clipboardText;
        std::array<bool, 5> enabled; // cut, copy, paste, delete, select all
    };
    // Cut, copy and delete need a selection, and paste needs text on the clipboard. Select all
    // needs text that is not yet wholly selected: the last case selects all 13 characters of
    // EEID_FILE_NEW, so the item is off, while 4 selected characters leave it on.
    const Case cases[] = {
        {"empty box, empty clipboard", "", 0, 0, false, {false, false, false, false, false}},
        {"empty box, text on the clipboard", "", 0, 0, true, {false, false, true, false, false}},
        {"text, no selection", "EEID_FILE_NEW", 0, 0, false, {false, false, false, false, true}},
        {"partial selection", "EEID_FILE_NEW", 5, 4, true, {true, true, true, true, true}},
        {"whole text selected", "EEID_FILE_NEW", 0, 13, false, {true, true, false, true, false}},
    };
    for (const Case& c : cases) {
        // Sets the line anew for each case, so no text is carried over from the one before.
        showCmdidLine(c.text);
        QLineEdit* box = edit("EditCmd");
        if (c.selLength > 0)
            box->setSelection(c.selStart, c.selLength);
        else
            box->deselect();
        setClipboard(c.clipboardText ? &clip : nullptr);
        const OpenMenu seen = rightClickEditCmd();
        ASSERT_TRUE(seen.opened) << c.name;
        EXPECT_EQ(seen.textEditEnabled, c.enabled) << c.name;
    }
}

TEST_F(TForm1PickerTest, CutCopyPasteDeleteAndSelectAllActOnEditCmd)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    showCmdidLine("EEID_FILE_NEW");
    QLineEdit* box = edit("EditCmd");

    box->setSelection(4, 5); // "_FILE"
    picker()->copyAction()->trigger();
    EXPECT_EQ(clipboard->text(), "_FILE");
    EXPECT_EQ(line(1), "cmdid EEID_FILE_NEW");

    // Works on the selection that copying left in place. Removing "_FILE" from EEID_FILE_NEW
    // leaves EEID_NEW.
    picker()->cutAction()->trigger();
    EXPECT_EQ(clipboard->text(), "_FILE");
    EXPECT_EQ(box->text(), "EEID_NEW");
    EXPECT_EQ(line(1), "cmdid EEID_NEW");

    box->setSelection(4, 4); // "_NEW"
    // Replaces what cut had stored, so the paste below cannot pass with the old text.
    clipboard->setText(QStringLiteral("_EDIT_FIND"));
    picker()->pasteAction()->trigger();
    EXPECT_EQ(box->text(), "EEID_EDIT_FIND");
    EXPECT_EQ(line(1), "cmdid EEID_EDIT_FIND");

    box->setSelection(9, 5); // "_FIND"
    picker()->deleteAction()->trigger();
    EXPECT_EQ(box->text(), "EEID_EDIT");
    // An unchanged clipboard is what sets delete apart from cut.
    EXPECT_EQ(clipboard->text(), "_EDIT_FIND");
    EXPECT_EQ(line(1), "cmdid EEID_EDIT");

    box->deselect();
    picker()->selectAllAction()->trigger();
    EXPECT_EQ(box->selectedText(), "EEID_EDIT");
}

TEST_F(TForm1PickerTest, AllCommandsButtonOpensBelowItselfWithoutTextEditItems)
{
    showCmdidLine("");
    form().move(0, 0); // room for the menu right of the button on a small screen
    auto* button = find<QToolButton>("spbAllCmd");
    // click() runs the menu before it returns, so it has to go through whileOpen() like a right
    // click.
    const OpenMenu seen = whileOpen([button] { button->click(); });
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.menu, picker());
    EXPECT_FALSE(seen.textEditItemsVisible);
    // The menu's top left corner meets the button's bottom left corner.
    EXPECT_EQ(seen.pos, button->mapToGlobal(QPoint(0, button->height())));
    // Shown again afterwards, so a right click in EditCmd finds them.
    EXPECT_TRUE(picker()->textEditItemsVisible());
    EXPECT_TRUE(rightClickEditCmd().textEditItemsVisible);
}

// In direct edit mode the same picker writes into the memo instead of EditCmd.
class TForm1PickerDirectEditTest : public TForm1PickerTest {
protected:
    QPlainTextEdit* memo() { return find<QPlainTextEdit>("TxtEdit"); }
};

TEST_F(TForm1PickerDirectEditTest, ChoiceReplacesTheMemosSelection)
{
    setLines({"put \"a\""});
    action("mmmDedtm")->trigger();
    ASSERT_TRUE(form().isDirectEditMode());
    memo()->setPlainText(QStringLiteral("cmdid ab\n"));
    action("mmmEdtmSave")->setEnabled(false); // as freshly loaded
    // This cursor is separate from the one the memo shows; its selection takes effect only through
    // setTextCursor(). Positions 6 to 8 cover "ab" behind the six characters of "cmdid ".
    QTextCursor cursor(memo()->document());
    cursor.setPosition(6);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    memo()->setTextCursor(cursor);

    picker()->commandAction(4200)->trigger();
    EXPECT_EQ(memo()->toPlainText(), "cmdid EEID_EDIT_FIND\n");
    // The item was switched off above, so being on again shows that the choice counts as a change
    // of the memo.
    EXPECT_TRUE(enabled("mmmEdtmSave"));
    EXPECT_TRUE(enabled("BtnEditOk"));
    // The list is left alone until the memo is applied.
    EXPECT_EQ(lines(), (QStringList{"start", "put \"a\""}));
}

TEST_F(TForm1PickerDirectEditTest, ChoiceGoesInAtTheCaretWithoutSelection)
{
    action("mmmDedtm")->trigger();
    memo()->setPlainText(QStringLiteral("abc"));
    QTextCursor cursor(memo()->document());
    // The caret stands between "a" and "bc", so the name has to land there with nothing replaced.
    cursor.setPosition(1);
    memo()->setTextCursor(cursor);
    picker()->commandAction(4096)->trigger();
    EXPECT_EQ(memo()->toPlainText(), "aEEID_FILE_NEWbc");
}

TEST_F(TForm1PickerDirectEditTest, EnterCommandIdOpensOverTheMemoWithoutTextEditItems)
{
    form().move(0, 0);
    // The mode has to be on first, as mmmCmdidIp is disabled outside it.
    action("mmmDedtm")->trigger();
    QPlainTextEdit* text = memo();
    const OpenMenu seen = whileOpen([this] { action("mmmCmdidIp")->trigger(); });
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.menu, picker());
    EXPECT_FALSE(seen.textEditItemsVisible);
    // The menu opens at the memo's own top left corner, not below it as with the button.
    EXPECT_EQ(seen.pos, text->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(picker()->textEditItemsVisible());
}

TEST_F(TForm1PickerDirectEditTest, EnterCommandIdIsOnlyAvailableInTheMode)
{
    EXPECT_FALSE(enabled("mmmCmdidIp"));
    action("mmmDedtm")->trigger();
    EXPECT_TRUE(enabled("mmmCmdidIp"));
    // Leaving the mode has to switch the item off again, not just entering switch it on.
    action("mmmEdtmCan")->trigger();
    EXPECT_FALSE(enabled("mmmCmdidIp"));
}

} // namespace
} // namespace velquin::test
