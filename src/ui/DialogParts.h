#pragma once
// The parts that the window and its small dialogs build alike: the sunken
// lines that set groups of controls apart, and the OK and Cancel buttons.

#include <QFrame>

class QPoint;
class QPushButton;
class QRect;
class QWidget;

namespace velquin {

// A sunken line of `shape` (QFrame::HLine or QFrame::VLine) at `place`,
// named `name` unless it is null.
QFrame* NewBevel(QWidget* parent, const char* name, QFrame::Shape shape, const QRect& place);

// The OK button (BtnOk), 89 by 21 pixels at `topLeft`. It is the default
// button, so Enter presses it wherever the focus is.
QPushButton* NewOkButton(QWidget* dialog, const QPoint& topLeft);

// The Cancel button (BtnCancel), 89 by 21 pixels at `topLeft`. It never
// becomes the default button, so Enter keeps pressing OK.
QPushButton* NewCancelButton(QWidget* dialog, const QPoint& topLeft);

} // namespace velquin
