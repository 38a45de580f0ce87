// Start-up, the settings and closing.
#include "ui/TForm1.h"

#include "platform/RegistryLocation.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace velquin {

void TForm1::FormCreate()
{
    m_settingsFile = SettingsFilePath();
    // ReadSettings gives the defaults for a missing file, section or key and
    // holds both switches to 0 or 1.
    // A settings file that is there but cannot be read (a fifo, a device, a
    // huge file) is not read; the defaults hold and the reason goes to the log.
    std::string problem;
    m_settings = ReadSettings(m_settingsFile, &problem);
    if (!problem.empty())
        qWarning("%s", problem.c_str());
    // Started from the plug-in, the host's Wine prefix is WINEPREFIX: keep it
    // so that a later start without it still finds the host's recorded macro.
    RememberWinePrefix(m_settingsFile);
    m_fileDialogs.startIn(QString::fromStdString(m_settings.dialogPath));
    m_list->reset();
    if (!m_startupArgument.isEmpty())
        openStartupFile(m_startupArgument);
}

void TForm1::WriteSettings()
{
    velquin::WriteSettings(m_settings, m_settingsFile);
}

void TForm1::mmmExitClick()
{
    close();
}

bool TForm1::FormCloseQuery()
{
    if (m_list->count() > 1 || isDirectEditMode())
        return dialogs().ask(this, tr("アプリケーションを終了してもよろしいですか？"));
    return true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool mayClose = true;
    runGuarded([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    // Centred on the screen.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    runGuarded([this] { FormShow(); });
}

} // namespace velquin
