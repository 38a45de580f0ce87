// Every control a user can work with has a name a screen reader speaks: the
// accessibility tree of the window and of each dialog is walked whole.
#include "TForm1Fixture.h"

#include "ui/HelpWindow.h"
#include "ui/TFormAbout.h"
#include "ui/TFormInsStr.h"
#include "ui/TFormOption.h"

#include <QAccessible>
#include <QToolButton>

namespace velquin::test {
namespace {

// Roles that take no input, such as plain labels, fall to the default and need no name. A control
// with a role not listed here is passed over without a message.
bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab: return true;
    default: return false;
    }
}

// Printed whole when a test fails.
std::string shown(const QStringList& names)
{
    return names.join(QStringLiteral(", ")).toStdString();
}

// "objectName (role)" of every interactive control under `root` without a name.
QStringList unnamedControls(QWidget* root)
{
    QStringList unnamed;
    // The lambda calls itself, so it needs a named std::function that it holds by reference.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        // An invisible node ends the walk of its whole branch. Controls in a hidden panel or a
        // dialog not yet shown are therefore not checked, and the caller has to show them first.
        if (node == nullptr || node->state().invisible)
            return;
        // A name made of spaces alone counts as missing.
        if (isInteractive(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
            // Parts such as the items of a list may have no QObject of their own; they are
            // reported as "?" with their role.
            const QObject* object = node->object();
            unnamed << QStringLiteral("%1 (role %2)")
                           .arg(object != nullptr ? object->objectName() : QStringLiteral("?"))
                           .arg(static_cast<int>(node->role()));
        }
        for (int k = 0; k < node->childCount(); ++k)
            walk(node->child(k));
    };
    // An empty result also comes from a root that is itself invisible, so it means something only
    // once the widget is shown.
    walk(QAccessible::queryAccessibleInterface(root));
    return unnamed;
}

using AccessibilityTest = TForm1Fixture;

TEST_F(AccessibilityTest, EveryControlOfTheWindowHasANameInEveryPanel)
{
    // Enough lines for List1's scroll bar.
    std::vector<std::string> lines(40, "input \"x\"");
    // One line of each of the seven kinds goes in front of the 40 filler lines, within reach of
    // the rows selected below.
    lines.insert(lines.begin(),
                 {"cmdid EEID_FILE_NEW", "put \"a\"", "input \"b\"", "find \"c\" 1 0 0 0 0 0", "rep \"d\" \"e\" 0 0 0",
                  "repal \"f\" \"g\" 0 0 0 0", "conv 0 0 0 0 0 0 2"});
    setLines(lines);
    for (int row = 0; row <= 7; ++row) {
        // The selected line decides which panel is visible, so the tree is walked anew for each
        // row.
        userSelect(row);
        EXPECT_EQ(shown(unnamedControls(&form())), "") << "line " << row << ": " << visiblePanel().toStdString();
    }
    // Direct edit mode shows other controls, so the window is walked once more after the switch.
    action("mmmDedtm")->trigger();
    EXPECT_EQ(shown(unnamedControls(&form())), "") << "direct edit mode";
}

TEST_F(AccessibilityTest, ButtonsAndBoxesAreNamedAfterWhatTheUserSees)
{
    open();
    // Counted so that the loop cannot pass by finding no buttons at all.
    int buttons = 0;
    for (QToolButton* button : form().findChildren<QToolButton*>()) {
        if (!button->objectName().startsWith(QStringLiteral("spb")))
            continue; // the menu bar's own overflow button
        ++buttons;
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        // The spoken name has to equal the tool tip, so a changed tip must change the name as
        // well.
        EXPECT_EQ(button->accessibleName(), button->toolTip()) << button->objectName().toStdString();
    }
    EXPECT_EQ(buttons, 21) << "20 tool bar buttons and the ▼ button";
    // These names are compared as exact text, as a control can have a name and still have the
    // wrong one.
    EXPECT_EQ(list()->accessibleName(), QStringLiteral("命令リスト"));
    EXPECT_EQ(edit("EditCmd")->accessibleName(), QStringLiteral("コマンドID"));
    EXPECT_EQ(edit("EditRepR2")->accessibleName(), QStringLiteral("置換文字列"));
    EXPECT_EQ(find<QWidget>("TxtEdit")->accessibleName(), QStringLiteral("エディタ"));
    EXPECT_EQ(find<QToolButton>("spbAllCmd")->accessibleName(), QStringLiteral("すべてのコマンド"));
}

TEST_F(AccessibilityTest, EveryControlOfEachDialogHasAName)
{
    TFormOption options(1, &form());
    // Shown without a modal loop, so the test runs on, and shown before the walk, which skips
    // whatever is invisible. The same goes for the three windows below.
    options.show();
    EXPECT_EQ(shown(unnamedControls(&options)), "") << "options";
    TFormAbout about(m_dialogs, &form());
    about.show();
    EXPECT_EQ(shown(unnamedControls(&about)), "") << "about";
    TFormInsStr insert(false, &form());
    insert.show();
    EXPECT_EQ(shown(unnamedControls(&insert)), "") << "string insertion";
    HelpWindow help(&form());
    help.show();
    EXPECT_EQ(shown(unnamedControls(&help)), "") << "help";
}

} // namespace
} // namespace velquin::test
