// Typing into the editor boxes keeps caret and undo; Shift+F10 opens the
// context menu of the focused control where the Menu key would.
#include "TForm1Fixture.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

namespace velquin::test {
namespace {

struct BoxCase {
    const char* line; // the line shown
    const char* box;
    const char* typed; // "abc" then Home and "X" gives this line
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.box;
}

class EditBoxTypingTest : public TForm1Fixture, public ::testing::WithParamInterface<BoxCase> { };

TEST_P(EditBoxTypingTest, HomeThenTypingInsertsAtTheStartAndUndoTakesItBack)
{
    const BoxCase& c = GetParam();
    setLines({c.line});
    form().activateWindow();
    userSelect(1);
    QLineEdit* box = edit(c.box);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(box->cursorPosition(), 0);
    QTest::keyClicks(box, QStringLiteral("X"));
    EXPECT_EQ(box->text(), QStringLiteral("Xabc"));
    EXPECT_EQ(box->cursorPosition(), 1) << "the caret stays behind what was typed";
    EXPECT_EQ(line(1), QString::fromUtf8(c.typed));

    // Delete at the caret, then Ctrl+Z twice: back to "abc".
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("Xbc"));
    EXPECT_EQ(box->cursorPosition(), 1);
    ASSERT_TRUE(box->isUndoAvailable());
    box->undo();
    box->undo();
    EXPECT_EQ(box->text(), QStringLiteral("abc"));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EditBoxTypingTest,
    ::testing::Values(BoxCase{"cmdid ", "EditCmd", "cmdid Xabc"}, BoxCase{"input \"\"", "EditStr2", "input \"Xabc\""},
                      BoxCase{"find \"\" 1 0 0 0 0 0", "EditFind", "find \"Xabc\" 1 0 0 0 0 0"},
                      BoxCase{"rep \"\" \"\" 0 0 0", "EditRepF", "rep \"Xabc\" \"\" 0 0 0"},
                      BoxCase{"rep \"\" \"\" 0 0 0", "EditRepR", "rep \"\" \"Xabc\" 0 0 0"},
                      BoxCase{"repal \"\" \"\" 0 0 0 0", "EditRepF2", "repal \"Xabc\" \"\" 0 0 0 0"},
                      BoxCase{"repal \"\" \"\" 0 0 0 0", "EditRepR2", "repal \"\" \"Xabc\" 0 0 0 0"}));

using KeyboardTest = TForm1Fixture;

TEST_F(KeyboardTest, ShowingTheSameLineAgainLeavesTheCommandBoxAlone)
{
    setLines({"cmdid EEID_FILE_NEW"});
    userSelect(1);
    QLineEdit* box = edit("EditCmd");
    box->setSelection(5, 4);
    form().ShowCurrentLine();
    EXPECT_EQ(box->selectionStart(), 5);
    EXPECT_EQ(box->selectedText(), QStringLiteral("FILE"));
}

// What Shift+F10 in `control` opened: the menu's name and where it opened.
struct Opened {
    bool any = false;
    QString menu;
    QPoint at;
};

Opened pressShiftF10(QWidget* control)
{
    Opened opened;
    // Runs inside the menu's own loop for exec(), after the key for popup().
    QTimer::singleShot(0, control, [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = {true, menu->objectName(), menu->pos()};
            menu->close();
        }
    });
    QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    return opened;
}

// The point of `control` where a keyboard context menu opens: the caret, or
// the current row of a list.
QPoint caretPoint(QWidget* control)
{
    return control->mapToGlobal(control->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
}

TEST_F(KeyboardTest, ShiftF10OpensTheListMenuAtTheSelectedRow)
{
    setLines({"input \"a\"", "input \"b\""});
    userSelect(2);
    list()->setFocus();
    const Opened opened = pressShiftF10(list());
    ASSERT_TRUE(opened.any);
    EXPECT_EQ(opened.menu, QStringLiteral("Popup1"));
    const QRect row = list()->visualRect(list()->currentIndex());
    EXPECT_EQ(opened.at, list()->viewport()->mapToGlobal(row.center()));
}

TEST_F(KeyboardTest, ShiftF10OpensThePickerAtTheCaretOfTheCommandBox)
{
    setLines({"cmdid EEID_FILE_NEW"});
    userSelect(1);
    QLineEdit* box = edit("EditCmd");
    box->setFocus();
    box->setCursorPosition(4);
    const QPoint caret = caretPoint(box);
    const Opened opened = pressShiftF10(box);
    ASSERT_TRUE(opened.any);
    EXPECT_EQ(opened.menu, QStringLiteral("Popup2"));
    EXPECT_EQ(opened.at.x(), caret.x());
    EXPECT_EQ(box->text(), QStringLiteral("EEID_FILE_NEW")) << "the key types nothing";
}

TEST_F(KeyboardTest, ShiftF10OpensTheEditMenuOfTheOtherBoxesAndOfTheDirectEditText)
{
    setLines({"find \"abc\" 1 0 0 0 0 0"});
    userSelect(1);
    QLineEdit* box = edit("EditFind");
    box->setFocus();
    box->setCursorPosition(1);
    QPoint caret = caretPoint(box);
    Opened opened = pressShiftF10(box);
    ASSERT_TRUE(opened.any);
    EXPECT_EQ(opened.at, caret);
    EXPECT_EQ(box->text(), QStringLiteral("abc"));

    action("mmmDedtm")->trigger();
    auto* text = find<QPlainTextEdit>("TxtEdit");
    text->setFocus();
    caret = caretPoint(text);
    opened = pressShiftF10(text);
    ASSERT_TRUE(opened.any);
    // The text control maps the point through its frame: a pixel or so.
    EXPECT_LE((opened.at - caret).manhattanLength(), 2);
}

// F10 opens the first menu from wherever the focus is, as on Windows and
// GNOME; Ctrl+Shift+F10 opens nothing.
TEST_F(KeyboardTest, F10OpensTheFirstMenuAndOtherF10KeysNothing)
{
    setLines({"input \"a\""});
    userSelect(1);
    struct Case {
        const char* control;
        Qt::KeyboardModifiers modifiers;
        const char* menu; // "" for none
    };
    for (const Case& c : {Case{"EditStr2", Qt::NoModifier, "mmmFile"}, Case{"List1", Qt::NoModifier, "mmmFile"},
                          Case{"List1", Qt::ControlModifier | Qt::ShiftModifier, ""}}) {
        // The offscreen platform gives the activation back to no window when
        // a menu closes.
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &form(); }));
        QWidget* control = widget(c.control);
        control->setFocus();
        QString opened;
        QTimer::singleShot(0, control, [&opened] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = popup->objectName();
                popup->close();
            }
        });
        QTest::keyClick(control, Qt::Key_F10, c.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, QString::fromLatin1(c.menu)) << c.control << " " << c.modifiers.toInt();
    }
}

} // namespace
} // namespace velquin::test
