// tardo is the editor of the host editor's quick macros.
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
#include <filesystem>
#include <string>

namespace {

// The window runs every handler through its own guard. An error that still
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

// These are the options of Qt itself that the application object takes out
// of the arguments (QGuiApplication, QApplication and the xcb platform),
// those with a value first. The parser knows them, hidden from the help, so that they
// are not refused and their values are not taken for a file name; the
// application object applies them when it is created.
const char* const kQtValueOptions[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "qmljsdebugger",      "session",       "style",  "stylesheet",      "display",
    "name",         "geometry",           "title",         "icon",   "visual",
};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// The arguments are --help, --version, Qt's own options and the macro file
// to open. Descriptions follow the display language when a translator is
// installed; the words a user types never change.
struct Arguments {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("tardo", "この説明を表示して終わる")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("tardo", "バージョンを表示して終わる")};
};

void describeArguments(QCommandLineParser& parser, const Arguments& arguments)
{
    // Qt's options are written with one dash (-platform), so every option
    // word is a long option; -h and -v are still ours.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate("tardo", "EmEditor のクイックマクロを編集します。\nライセンス: ")
        + QString::fromLatin1(velquin::kLicense));
    parser.addOption(arguments.help);
    parser.addOption(arguments.version);
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("tardo", "開くマクロファイル（*.eq3 / *.eqm）"),
                                 QStringLiteral("[FILE]"));
}

QStringList argumentList(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// What the command line asks for, read without an application object (so
// without a display).
enum class Request { Run, Help, Version, UsageError };

Request readArguments(QCommandLineParser& parser, const Arguments& arguments, const QStringList& list)
{
    describeArguments(parser, arguments);
    if (!parser.parse(list))
        return Request::UsageError;
    if (parser.isSet(arguments.help))
        return Request::Help;
    if (parser.isSet(arguments.version))
        return Request::Version;
    return Request::Run;
}

// Answers --help, --version or a usage error on a console, where no display
// is needed. The parse is repeated under the display language so that the
// texts are translated. Returns the exit status.
int answerOnConsole(int argc, char** argv)
{
    QCoreApplication core(argc, argv);
    velquin::ApplyLanguage(velquin::LanguageFromEnvironment());
    QCommandLineParser parser;
    const Arguments arguments;
    switch (readArguments(parser, arguments, argumentList(argc, argv))) {
    case Request::Help: {
        // The help names the program as users type it.
        QString text = parser.helpText();
        const QString invoked = QString::fromLocal8Bit(argv[0]);
        if (!invoked.isEmpty())
            text.replace(invoked, QStringLiteral("tardo"));
        print(stdout, text);
        return 0;
    }
    case Request::Version:
        print(stdout,
              QStringLiteral("tardo (Velquin) %1\nLicense: %2\n")
                  .arg(QString::fromLatin1(velquin::kVersion), QString::fromLatin1(velquin::kLicense)));
        return 0;
    case Request::UsageError:
        print(stderr, QStringLiteral("tardo: %1\nTry 'tardo --help'.\n").arg(parser.errorText()));
        return 2;
    case Request::Run: break;
    }
    return 0;
}

// Returns the program's own file. When the plug-in starts the program under
// Wine, argv[0] is a Windows path (Z:\usr\bin\tardo). Qt names the window's
// X11 instance and the program after argv[0], so it gets this path instead.
std::string ownProgramPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

} // namespace

int main(int argc, char** argv)
{
    std::string self = ownProgramPath();
    if (argc > 0 && !self.empty())
        argv[0] = self.data();
    {
        QCommandLineParser parser;
        const Arguments arguments;
        if (readArguments(parser, arguments, argumentList(argc, argv)) != Request::Run)
            return answerOnConsole(argc, argv);
    }

    Application app(argc, argv);
    // Our texts, Qt's own dialogs and buttons, dates and sizes are Japanese
    // unless the locale asks for English.
    velquin::ApplyLanguage(velquin::LanguageFromEnvironment());
    velquin::SetApplicationIdentity();
    QApplication::setApplicationVersion(QString::fromLatin1(velquin::kVersion));
    QApplication::setWindowIcon(velquin::ProgramIcon());
    // Name the desktop entry of this program, for the desktop's task bar and
    // start-up feedback. On X11 the window class, which is the application
    // name, matches the entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvendal.velquin"));

    QApplication::setFont(velquin::WindowFont());

    // The first argument left names a macro file to open ("--" before a name
    // that begins with "-"); one window opens one file, so the others are
    // named in a warning and left alone. Qt has already taken its own options out.
    QCommandLineParser parser;
    const Arguments arguments;
    readArguments(parser, arguments, QApplication::arguments());
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        print(stderr,
              QStringLiteral("tardo: %1\n")
                  .arg(QCoreApplication::translate("tardo", "開くのは最初のファイルだけです。開かないファイル: %1")
                           .arg(files.mid(1).join(QStringLiteral(", ")))));
    velquin::TForm1 window(files.isEmpty() ? QString() : files.first());
    window.watchRecordedMacro();
    window.show();
    return QApplication::exec();
}
