#include "ui/ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace velquin {

namespace {

class ContextMenuKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // An open menu keeps its keys; a key that reaches a parent after its
        // focused child let it go is not asked again.
        if (widget == nullptr || qobject_cast<QMenu*>(widget) != nullptr || !widget->isEnabled()
            || (QApplication::focusWidget() != nullptr && widget != QApplication::focusWidget()))
            return false;
        // The same request the Menu key makes: at the caret of an edit box,
        // at the current row of a list.
        const QPoint pos = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, widget->mapToGlobal(pos), key->modifiers());
        QApplication::sendEvent(widget, &request);
        return true;
    }
};

QPointer<ContextMenuKeyFilter>& installedFilter()
{
    static QPointer<ContextMenuKeyFilter> filter;
    return filter;
}

} // namespace

void InstallContextMenuKey()
{
    if (installedFilter() || qApp == nullptr)
        return;
    installedFilter() = new ContextMenuKeyFilter(qApp);
    qApp->installEventFilter(installedFilter());
}

} // namespace velquin
