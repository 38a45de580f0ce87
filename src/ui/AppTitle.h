#pragma once
// The application title: caption of the main window and of every message box.

#include <QString>

namespace velquin {

inline QString ApplicationTitle()
{
    return QStringLiteral("Velquin");
}

} // namespace velquin
