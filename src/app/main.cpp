// tardo: the editor of the host editor's quick macros.
#include "Version.h"
#include "ui/AppIcon.h"
#include "ui/AppTitle.h"
#include "ui/DialogSeam.h"
#include "ui/TForm1.h"
#include "ui/WindowFont.h"
#include "ui/WindowLanguage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>

#include <cstdio>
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

// The arguments: --help, --version, and the macro file to open. The two
// options are our own, so that their descriptions follow the display
// language too. Built after the language is applied.
struct Arguments {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("tardo", "この説明を表示して終わる")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("tardo", "バージョンを表示して終わる")};
};

void describeArguments(QCommandLineParser& parser, const Arguments& arguments)
{
    parser.setApplicationDescription(
        QCoreApplication::translate("tardo", "EmEditor のクイックマクロを編集します。\nライセンス: ")
        + QString::fromLatin1(velquin::kLicense));
    parser.addOption(arguments.help);
    parser.addOption(arguments.version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("tardo", "開くマクロファイル（*.eq3 / *.eqm）"),
                                 QStringLiteral("[FILE]"));
}

// Answers --help or --version on standard output; false when neither was
// asked for. The help names the program as users type it.
bool answerText(const QCommandLineParser& parser, const Arguments& arguments)
{
    QString text;
    if (parser.isSet(arguments.help)) {
        text = parser.helpText();
        const QString invoked = QCoreApplication::arguments().value(0);
        if (!invoked.isEmpty())
            text.replace(invoked, QStringLiteral("tardo"));
    } else if (parser.isSet(arguments.version)) {
        text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
            + QLatin1Char('\n');
    } else {
        return false;
    }
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return true;
}

// True when the arguments ask for the help or the version, which are
// answered without a display.
bool asksOnlyForText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version")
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
        velquin::ApplyLanguage(velquin::LanguageFromEnvironment());
        QCommandLineParser parser;
        const Arguments arguments;
        describeArguments(parser, arguments);
        parser.process(core); // an unknown option is reported and ends the program
        answerText(parser, arguments);
        return 0;
    }

    Application app(argc, argv);
    // Japanese unless the locale asks for English: our texts, Qt's own
    // dialogs and buttons, dates and sizes.
    velquin::ApplyLanguage(velquin::LanguageFromEnvironment());
    velquin::SetApplicationIdentity();
    QApplication::setApplicationVersion(QString::fromLatin1(velquin::kVersion));
    QApplication::setWindowIcon(velquin::ProgramIcon());
    // The desktop entry of this program, for the desktop's task bar and
    // start-up feedback (on X11 the window class, the application name,
    // matches the entry's StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvendal.velquin"));

    QApplication::setFont(velquin::WindowFont());

    // --help and --version answer and end; the first remaining argument names
    // a macro file to open ("--" before a name that begins with "-"), the
    // others are ignored.
    QCommandLineParser parser;
    const Arguments arguments;
    describeArguments(parser, arguments);
    parser.process(app);
    if (answerText(parser, arguments))
        return 0;
    const QStringList files = parser.positionalArguments();
    velquin::TForm1 window(files.isEmpty() ? QString() : files.first());
    window.show();
    return QApplication::exec();
}
