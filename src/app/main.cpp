// tardo: the editor of the host editor's quick macros.
#include "Version.h"
#include "ui/AppIcon.h"
#include "ui/AppTitle.h"
#include "ui/DialogSeam.h"
#include "ui/TForm1.h"
#include "ui/WindowFont.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>
#include <string_view>

namespace {

// The window runs every handler through its own guard; an error that still
// reaches the event loop is shown in the same error box, and the program
// carries on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            velquin::DialogSeam::current().tell(activeWindow(), QString::fromUtf8(error.what()),
                                                velquin::MessageIcon::Error);
        }
        return false;
    }
};

// Qt's own texts (standard buttons, file dialogs, the argument help) in
// Japanese, as the rest of the window.
void installQtTranslations(QTranslator& translations)
{
    if (translations.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translations);
}

// The arguments: --help, --version, and the macro file to open.
void describeArguments(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("EmEditor のクイックマクロを編集します。\nライセンス: ")
                                     + QString::fromLatin1(velquin::kLicense));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("開くマクロファイル（*.eq3 / *.eqm）"),
                                 QStringLiteral("[FILE]"));
}

// True when the arguments ask only for the help or the version, which are
// answered without a display.
bool asksOnlyForText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(velquin::ApplicationTitle());
        QCoreApplication::setApplicationVersion(QString::fromLatin1(velquin::kVersion));
        QTranslator qtTranslations;
        installQtTranslations(qtTranslations);
        QCommandLineParser parser;
        describeArguments(parser);
        parser.process(core); // prints and exits
        return 0;
    }

    Application app(argc, argv);
    velquin::SetApplicationIdentity();
    QApplication::setApplicationVersion(QString::fromLatin1(velquin::kVersion));
    QApplication::setWindowIcon(velquin::ProgramIcon());
    // The desktop entry of this program, for the desktop's task bar and
    // start-up feedback (on X11 the window class, the application name,
    // matches the entry's StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvendal.velquin"));

    QTranslator qtTranslations;
    installQtTranslations(qtTranslations);

    QApplication::setFont(velquin::WindowFont());

    // --help and --version answer and end; the first remaining argument names
    // a macro file to open ("--" before a name that begins with "-"), the
    // others are ignored.
    QCommandLineParser parser;
    describeArguments(parser);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    velquin::TForm1 window(files.isEmpty() ? QString() : files.first());
    window.show();
    return QApplication::exec();
}
