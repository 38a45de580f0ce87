// tardo-plugin-host's window with the built plug-in: the command with its
// texts and picture, the state from QueryStatus, name and version, events
// and the messages that come back.
#include "plugin/host/PlugInHostWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace velquin {
namespace {

// Finds an action by its object name, so renaming one in the window breaks these tests. A missing
// action is reported under that name.
QAction* action(QWidget& window, const char* name)
{
    auto* found = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(PlugInHostWindow, ShowsThePlugInsCommand)
{
    PlugInHostWindow window;
    // Loads the built library itself, not a private copy as PlugInTest does. The checks below mean
    // nothing without it, so a failure ends the test here.
    ASSERT_TRUE(window.loadPlugIn(QStringLiteral(VELQUIN_PLUGIN_LIBRARY)));
    QAction* command = action(window, "actCommand");
    EXPECT_EQ(command->text(), QStringLiteral("Velquin を起動..."));
    // The plug-in delivers both texts as one string divided by a newline. Each tip must show one
    // part without the newline.
    EXPECT_EQ(command->statusTip(), QStringLiteral("Velquin を起動"));
    EXPECT_EQ(command->toolTip(), QStringLiteral("Velquin を起動"));
    EXPECT_FALSE(command->icon().isNull());
    EXPECT_TRUE(command->isEnabled());
    EXPECT_FALSE(command->isCheckable());
    EXPECT_TRUE(action(window, "actProperties")->isEnabled());
    EXPECT_TRUE(action(window, "actUninstall")->isEnabled());
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    // Labels are searched by their text, so their names and places in the window do not matter.
    const auto shows = [&](const QString& text) {
        return std::any_of(labels.begin(), labels.end(),
                           [&](QLabel* label) { return label->text() == text; });
    };
    EXPECT_TRUE(shows(QStringLiteral("Execute TARDO")));
    EXPECT_TRUE(shows(QStringLiteral("Version 1.00")));
}

TEST(PlugInHostWindow, ListsTheMessagesThePlugInSends)
{
    PlugInHostWindow window;
    ASSERT_TRUE(window.loadPlugIn(QStringLiteral(VELQUIN_PLUGIN_LIBRARY)));
    // 0x440 both keeps the parameter and sends it, so a single event is enough to get 42 back,
    // listed as 0x2a.
    window.findChild<QLineEdit*>(QStringLiteral("EditEventBits"))->setText(QStringLiteral("0x440"));
    window.findChild<QLineEdit*>(QStringLiteral("EditEventParam"))->setText(QStringLiteral("42"));
    // Called by name through the meta-object system, so sendEvent has to remain a slot or an
    // invokable method under this name.
    QMetaObject::invokeMethod(&window, "sendEvent");
    auto* list = window.findChild<QListWidget*>(QStringLiteral("ListMessages"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 1);
    // The newest message is expected at the end of the list, and any rows before it are ignored.
    const QString last = list->item(list->count() - 1)->text();
    EXPECT_TRUE(last.contains(QStringLiteral("メッセージ 2050 (0x802)"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("wParam = 0x2a"))) << last.toStdString();
}

TEST(PlugInHostWindow, ALibraryThatCannotBeLoaded)
{
    PlugInHostWindow window;
    EXPECT_FALSE(window.loadPlugIn(QStringLiteral("/nonexistent/ExecuteTARDO.so")));
    // After a failed load the window itself remains usable, but the plug-in's actions must stay
    // disabled.
    EXPECT_FALSE(action(window, "actCommand")->isEnabled());
    EXPECT_FALSE(action(window, "actProperties")->isEnabled());
}

} // namespace
} // namespace velquin
