#pragma once
// Where a dialog goes when it opens: centred on the foreground window, and
// kept on the desktop.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velquin {

// The top-left corner for a dialog of the given frame size: the centre of
// foreground (each half rounded toward zero); a negative coordinate becomes
// 0, then a dialog that would stick out past the desktop's right or bottom
// edge is moved back to end there.
QPoint centredDialogPosition(const QRect& foreground, const QSize& dialog, const QRect& desktop);

} // namespace velquin
