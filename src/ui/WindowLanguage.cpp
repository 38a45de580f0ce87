#include "ui/WindowLanguage.h"

#include "ui/AppTitle.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velquin {

namespace {

// One translator of our texts and one of Qt's, replaced on each call.
QTranslator*& ownTranslator()
{
    static QTranslator* translator = nullptr;
    return translator;
}

QTranslator*& qtTranslator()
{
    static QTranslator* translator = nullptr;
    return translator;
}

void removeTranslator(QTranslator*& translator)
{
    if (translator == nullptr)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

bool install(QTranslator*& slot, const QString& file, const QString& folder)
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
    removeTranslator(ownTranslator());
    removeTranslator(qtTranslator());
    SetDisplayLanguage(language);
    QLocale::setDefault(WindowLocale());

    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::Japanese)
        return install(qtTranslator(), QStringLiteral("qtbase_ja"), qtFolder);
    // Qt's English needs no file, but qtbase_en holds its plural forms.
    install(qtTranslator(), QStringLiteral("qtbase_en"), qtFolder);
    return install(ownTranslator(), QStringLiteral("velquin_en"), QStringLiteral(":/i18n"));
}

} // namespace velquin
