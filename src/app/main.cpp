// tardo: the editor of the host editor's quick macros.
#include "ui/AppIcon.h"
#include "ui/AppTitle.h"
#include "ui/DialogSeam.h"
#include "ui/TForm1.h"
#include "ui/WindowFont.h"

#include "Version.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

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

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    QApplication::setApplicationName(velquin::ApplicationTitle());
    QApplication::setApplicationDisplayName(velquin::ApplicationTitle());
    QApplication::setApplicationVersion(QString::fromUtf8(velquin::kVersion));
    QApplication::setWindowIcon(velquin::ProgramIcon());
    // The desktop entry of this program, for the desktop's task bar and
    // start-up feedback (on X11 the window class, the application name,
    // matches the entry's StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvendal.velquin"));

    // Standard buttons and file dialogs speak Japanese, as the rest of the window.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    QApplication::setFont(velquin::WindowFont());

    // The first argument names a macro file to open; the others are ignored.
    const QStringList arguments = QApplication::arguments();
    velquin::TForm1 window(arguments.size() > 1 ? arguments.at(1) : QString());
    window.show();
    return QApplication::exec();
}
