/*
 * Builds bevel lines and dialog buttons at fixed pixel positions, without a layout. The widget
 * passed in becomes the Qt parent and so deletes them; callers need not. Both buttons come from
 * one helper, which gives them the same size and a name to be found by.
 */
#include "ui/DialogParts.h"

#include <QCoreApplication>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>

namespace velquin {

namespace {

const QSize kButtonSize(89, 21);

QPushButton* newButton(QWidget* dialog, const QString& text, const char* name, const QPoint& topLeft)
{
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(topLeft, kButtonSize));
    return button;
}

} // namespace

QFrame* NewBevel(QWidget* parent, const char* name, QFrame::Shape shape, const QRect& place)
{
    auto* line = new QFrame(parent);
    if (name)
        line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
    return line;
}

QPushButton* NewOkButton(QWidget* dialog, const QPoint& topLeft)
{
    QPushButton* ok = newButton(dialog, QStringLiteral("OK"), "BtnOk", topLeft);
    ok->setDefault(true);
    return ok;
}

QPushButton* NewCancelButton(QWidget* dialog, const QPoint& topLeft)
{
    QPushButton* cancel = newButton(dialog, QCoreApplication::translate("velquin::DialogParts", "キャンセル"),
                                    "BtnCancel", topLeft);
    // A push button in a dialog is auto-default from the start and would take over Enter on
    // getting the focus.
    cancel->setAutoDefault(false);
    return cancel;
}

} // namespace velquin
