// Start-up, the settings and closing.
#include "ui/TForm1.h"

#include "platform/RegistryLocation.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFile>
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
    // A settings file that is read but would not read back whole once
    // written (a 0 byte, UTF-16, a line without "=") is never rewritten.
    std::string problem;
    bool rewritable = true;
    m_settings = ReadSettings(m_settingsFile, &problem, &rewritable);
    if (!problem.empty())
        qWarning("%s", problem.c_str());
    m_settingsInMemory = !rewritable;
    // Started from the plug-in, the host's Wine prefix is WINEPREFIX: keep it
    // so that a later start without it still finds the host's recorded macro.
    // Refused for a file kept as it is, which the user then hears of.
    if (!RememberWinePrefix(m_settingsFile) && m_settingsInMemory)
        tellSettingsKeptInMemory();
    m_fileDialogs.startIn(QString::fromStdString(m_settings.dialogPath));
    m_list->reset();
    if (!m_startupArgument.isEmpty())
        openStartupFile(m_startupArgument);
}

void TForm1::WriteSettings()
{
    writeSettings({});
}

void TForm1::writeSettings(const std::function<void(std::vector<std::string>&)>& changeRecent)
{
    if (!m_settingsInMemory) {
        Settings written;
        const SettingsWrite result = ChangeSettings(
            m_settingsFile,
            [&](Settings& onFile) {
                onFile.dialogPath = m_settings.dialogPath;
                onFile.deleteMessage = m_settings.deleteMessage;
                onFile.insStrEscChk = m_settings.insStrEscChk;
                if (changeRecent)
                    changeRecent(onFile.recentFiles);
            },
            &written);
        if (result == SettingsWrite::Written) {
            m_settings.recentFiles = std::move(written.recentFiles);
            return;
        }
        // Any other failure to write is not reported.
        m_settingsInMemory = result == SettingsWrite::LeftAlone;
    }
    if (m_settingsInMemory)
        tellSettingsKeptInMemory();
    if (changeRecent)
        changeRecent(m_settings.recentFiles);
}

void TForm1::tellSettingsKeptInMemory()
{
    if (m_toldSettingsInMemory)
        return;
    m_toldSettingsInMemory = true;
    // At start-up the window is not placed yet: the message stands alone.
    dialogs().tell(isVisible() ? this : nullptr,
                   tr("設定ファイル %1 は、書き換えると内容の一部が失われるため、書き換えません。\r\n"
                      "設定の変更は、このプログラムを終了するまで有効です。")
                       .arg(QFile::decodeName(QByteArray::fromStdString(m_settingsFile.string()))),
                   MessageIcon::Warning);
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

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        recordedMacroActivated();
    return QMainWindow::event(event);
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
