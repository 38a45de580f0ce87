// tardo-plugin-host [plug-in library]: a small host window for trying a
// plug-in; by default the ExecuteTARDO.so beside the program.

#include "plugin/host/PlugInHostWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QString defaultPlugInPath()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QStringLiteral("ExecuteTARDO.so"));
    if (QFileInfo::exists(beside))
        return beside;
    // An installed tree keeps the plug-in in the library folder.
    const QString installed =
        programDir.filePath(QStringLiteral(VELQUIN_PLUGIN_INSTALL_RELATIVE "/ExecuteTARDO.so"));
    return QFileInfo::exists(installed) ? QDir::cleanPath(installed) : beside;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tardo-plugin-host"));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(13);
    QApplication::setFont(font);

    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    const QStringList arguments = QApplication::arguments();
    const QString path = arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath()
                                              : defaultPlugInPath();

    velquin::PlugInHostWindow window;
    window.loadPlugIn(path);
    window.show();
    return QApplication::exec();
}
