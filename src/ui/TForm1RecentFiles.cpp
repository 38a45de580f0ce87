// The recently used macro files: the last eight *.eq3 files opened or saved,
// newest first, kept in Tardo.ini and offered in ファイル(F) → 最近使ったファイル.
#include "ui/TForm1.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QMenu>

#include <filesystem>

namespace velquin {

namespace {

// A path wider than this many average characters of the menu's font is
// shortened in its middle (a Japanese character counts about twice).
constexpr int kShownPathWidth = 45;

// `path` as a menu item shows it: shortened in the middle, its own "&" kept.
QString shownPath(const QString& path, const QFont& font)
{
    const QFontMetrics metrics(font);
    QString shown = metrics.elidedText(path, Qt::ElideMiddle, metrics.averageCharWidth() * kShownPathWidth);
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void TForm1::connectRecentFiles()
{
    for (std::size_t k = 0; k < mmmRecentFile.size(); ++k)
        connect(mmmRecentFile[k], &QAction::triggered, this,
                [this, k] { runGuarded([this, k] { mmmRecentFileClick(static_cast<int>(k)); }); });
    bindCommand({mmmRecentClear}, &TForm1::mmmRecentClearClick);
    connect(mmmRecent, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
}

void TForm1::fillRecentMenu()
{
    const auto& recent = m_settings.recentFiles;
    // The files open as Open does, so not while direct edit mode locks it.
    const bool mayOpen = !isDirectEditMode();
    for (std::size_t k = 0; k < mmmRecentFile.size(); ++k) {
        QAction* item = mmmRecentFile[k];
        const bool used = k < recent.size();
        item->setVisible(used);
        item->setEnabled(used && mayOpen);
        const QString path = used ? QFile::decodeName(QByteArray::fromStdString(recent[k])) : QString();
        item->setText(used ? QStringLiteral("&%1 %2").arg(k + 1).arg(shownPath(path, mmmRecent->font())) : QString());
        item->setStatusTip(path);
        item->setToolTip(path);
        item->setData(path);
    }
    mmmRecentNone->setVisible(recent.empty());
    mmmRecentClear->setEnabled(!recent.empty());
}

void TForm1::mmmRecentFileClick(int index)
{
    if (!mmmRecentFile[static_cast<std::size_t>(index)]->isEnabled())
        return;
    const QString path = mmmRecentFile[static_cast<std::size_t>(index)]->data().toString();
    if (path.isEmpty())
        return;
    std::error_code error;
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    // A file that is gone leaves the list; OpenMacroFile says it is missing.
    if (!std::filesystem::exists(file, error) && !error)
        forgetRecentFile(path);
    OpenMacroFile(path);
}

void TForm1::mmmRecentClearClick()
{
    m_settings.recentFiles.clear();
    WriteSettings();
    fillRecentMenu();
}

void TForm1::rememberRecentFile(const QString& path)
{
    const std::string absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
    // Another copy of the program may have added files since start-up.
    m_settings.recentFiles = ReadSettings(m_settingsFile).recentFiles;
    PutRecentFileFirst(m_settings.recentFiles, absolute);
    WriteSettings();
    fillRecentMenu();
}

void TForm1::forgetRecentFile(const QString& path)
{
    const std::string gone = QFile::encodeName(path).toStdString();
    m_settings.recentFiles = ReadSettings(m_settingsFile).recentFiles;
    std::erase(m_settings.recentFiles, gone);
    WriteSettings();
    fillRecentMenu();
}

} // namespace velquin
