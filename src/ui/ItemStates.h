#pragma once
// Enabling the window's commands, whatever carries them: menu items and
// submenus (their actions), tool bar buttons and other widgets.

#include <QAction>
#include <QList>
#include <QMenu>
#include <QWidget>

namespace velquin {

inline void SetItemsEnabled(const QList<QObject*>& items, bool enabled)
{
    for (QObject* item : items) {
        if (auto* action = qobject_cast<QAction*>(item))
            action->setEnabled(enabled);
        else if (auto* menu = qobject_cast<QMenu*>(item))
            menu->menuAction()->setEnabled(enabled);
        else if (auto* widget = qobject_cast<QWidget*>(item))
            widget->setEnabled(enabled);
    }
}

} // namespace velquin
