#pragma once
// The names under which the window shows its keyboard shortcuts, the same
// as the help and the README use: "Ctrl+Delete", "Ctrl+Enter" (Qt's own
// names are "Ctrl+Del" and "Ctrl+Return").

#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace velquin {

// `sequence` spelled with the window's key names, combinations separated by
// ", ".
QString ShortcutName(const QKeySequence& sequence);

// A menu that shows each item's shortcut by ShortcutName.
class ShortcutMenu : public QMenu {
    Q_OBJECT
public:
    explicit ShortcutMenu(QWidget* parent = nullptr);
    explicit ShortcutMenu(const QString& title, QWidget* parent = nullptr);

    // The text the menu shows for `action`: caption, then a tab and the
    // shortcut's name when it has one.
    QString shownText(const QAction* action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    // QMenu makes room for the shortcuts under Qt's own names; a longer name
    // widens the menu by the difference before it opens.
    void makeRoomForNames();
    int m_extraShortcutWidth = 0;
};

} // namespace velquin
