/*
 * Centres a dialog on a foreground rectangle, then clamps the result to the desktop.
 */
#include "plugin/DialogPlacement.h"

namespace velquin {

QPoint centredDialogPosition(const QRect& foreground, const QSize& dialog, const QRect& desktop)
{
    int left = foreground.x() + foreground.width() / 2 - dialog.width() / 2;
    int top = foreground.y() + foreground.height() / 2 - dialog.height() / 2;
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    const int right = desktop.x() + desktop.width();
    const int bottom = desktop.y() + desktop.height();
    // The far edges are checked last and win: a dialog 900 wide on a desktop ending at 800 gets
    // left = -100.
    if (left + dialog.width() > right)
        left = right - dialog.width();
    if (top + dialog.height() > bottom)
        top = bottom - dialog.height();
    return QPoint(left, top);
}

} // namespace velquin
