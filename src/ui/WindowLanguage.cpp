#include "ui/WindowLanguage.h"

#include "ui/AppTitle.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace velquin {

namespace {

// Our translator and Qt's, children of the application (so gone with it),
// replaced on each call.
QPointer<QTranslator> g_ownTranslator;
QPointer<QTranslator> g_qtTranslator;

void removeTranslator(QPointer<QTranslator>& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

bool install(QPointer<QTranslator>& slot, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    slot = translator;
    return true;
}

} // namespace

bool ApplyLanguage(Language language)
{
    removeTranslator(g_ownTranslator);
    removeTranslator(g_qtTranslator);
    SetDisplayLanguage(language);
    QLocale::setDefault(WindowLocale());

    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::Japanese)
        return install(g_qtTranslator, QStringLiteral("qtbase_ja"), qtFolder);
    // Qt's English needs no file, but qtbase_en holds its plural forms.
    install(g_qtTranslator, QStringLiteral("qtbase_en"), qtFolder);
    return install(g_ownTranslator, QStringLiteral("velquin_en"), QStringLiteral(":/i18n"));
}

} // namespace velquin
