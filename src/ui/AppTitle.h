#pragma once
// The application title: caption of the main window and of every message box.

#include "i18n/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

namespace velquin {

inline QString ApplicationTitle()
{
    return QStringLiteral("Velquin");
}

// The locale of the window and of Qt's own dialogs, dates and sizes: that of
// the display language.
inline QLocale WindowLocale()
{
    if (DisplayLanguage() == Language::English)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

// The application's name and locale. No display name is set: Qt would
// append it to every window title, while the display name it reports
// elsewhere falls back to this name anyway.
inline void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(ApplicationTitle());
    QLocale::setDefault(WindowLocale());
}

} // namespace velquin
