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
    connect(mmmRecent, &QMenu::aboutToShow, this, [this] {
        // What another copy of the program added since the last write.
        std::string problem;
        if (!m_settingsInMemory) {
            Settings onFile = ReadSettings(m_settingsFile, &problem);
            if (problem.empty())
                m_settings.recentFiles = std::move(onFile.recentFiles);
        }
        fillRecentMenu();
    });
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

// Each change applies to the list as the file holds it at that moment, so
// what another copy of the program added in the meantime is kept.

void TForm1::mmmRecentClearClick()
{
    writeSettings([](std::vector<std::string>& recent) { recent.clear(); });
    fillRecentMenu();
}

void TForm1::rememberRecentFile(const QString& path)
{
    const std::string absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
    writeSettings([&](std::vector<std::string>& recent) { PutRecentFileFirst(recent, absolute); });
    fillRecentMenu();
}

void TForm1::forgetRecentFile(const QString& path)
{
    const std::string gone = QFile::encodeName(path).toStdString();
    writeSettings([&](std::vector<std::string>& recent) { std::erase(recent, gone); });
    fillRecentMenu();
}

} // namespace velquin
