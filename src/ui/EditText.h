#pragma once
// Text the program puts into an edit box.

#include <QLineEdit>
#include <QString>

namespace velquin {

// Puts `text` into `edit`. A text the box already holds is left alone:
// setText would move the caret to the end, drop the selection and clear the
// undo history, also for the same text.
inline void PutText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace velquin
