// The application's name and locale: window titles stay exactly as given,
// and Qt's file dialog lists files in Japanese.
#include "ui/AppTitle.h"
#include "ui/FileListLocale.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velquin {
namespace {

// Restores the default locale a test changes.
class LocaleGuard {
public:
    // Runs also when an ASSERT leaves the test early, so a failure does not pass its locale on to
    // later tests.
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale takes the default in force at that moment, so the guard must
    // be declared before anything changes the default.
    QLocale m_saved;
};

TEST(WindowIdentity, NoDisplayNameIsPinnedSoTitlesStayAsGiven)
{
    LocaleGuard guard;
    SetApplicationIdentity();
    EXPECT_EQ(QGuiApplication::applicationName(), QStringLiteral("Velquin"));
    // Qt appends a display name to every title only when one was set;
    // without, the display name follows the application name.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Velquin"));
    // A display name that had been set explicitly would stay "Velquin" here; one that was never
    // set follows the new name.
    QGuiApplication::setApplicationName(QStringLiteral("Other"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Other"));
    // The application object is shared by all tests and the guard covers only the locale, so the
    // name is put back by hand.
    QGuiApplication::setApplicationName(ApplicationTitle());
}

TEST(WindowIdentity, DefaultLocaleIsJapanese)
{
    LocaleGuard guard;
    SetApplicationIdentity();
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().territory(), QLocale::Japan);
}

TEST(WindowIdentity, FileListWritesSizesDatesAndFoldersInTheDefaultLocale)
{
    LocaleGuard guard;
    QLocale::setDefault(WindowLocale());
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("sub")));
    QFile file(scratch.filePath(QStringLiteral("a.eq3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();

    QFileSystemModel files;
    FileListLocale list;
    list.setSourceModel(&files);
    // setRootPath() returns an index of the source model, which the proxy cannot use until it is
    // mapped.
    const QModelIndex folder = list.mapFromSource(files.setRootPath(scratch.path()));
    QElapsedTimer waited;
    waited.start();
    // QFileSystemModel reads folders in another thread and delivers the entries through events, so
    // the loop must process them. After ten seconds it gives up and the assertion below fails.
    while (list.rowCount(folder) < 2 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(list.rowCount(folder), 2);

    const QLocale japanese = WindowLocale();
    for (int row = 0; row < 2; ++row) {
        const QModelIndex name = list.index(row, 0, folder);
        const QFileInfo info = files.fileInfo(list.mapToSource(name));
        auto shown = [&](int column) { return list.index(row, column, folder).data().toString(); };
        // The order of the two rows is not assumed; each is judged by what it is.
        if (info.isDir()) {
            EXPECT_EQ(shown(2), QStringLiteral("フォルダー"));
            EXPECT_EQ(shown(1), files.index(info.filePath(), 1).data().toString()) << "a folder has no size";
        } else {
            EXPECT_EQ(shown(1), japanese.formattedDataSize(2048));
            EXPECT_EQ(shown(2), files.index(info.filePath(), 2).data().toString());
        }
        EXPECT_EQ(shown(3), japanese.toString(info.lastModified(), QLocale::ShortFormat));
        EXPECT_EQ(shown(0), info.fileName());
    }
}

TEST(WindowIdentity, QtFileDialogListsThroughTheLocaleProxy)
{
    QFileDialog dialog;
    // A proxy model works only with Qt's own dialog, not with a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    UseWindowLocale(dialog);
    EXPECT_NE(qobject_cast<FileListLocale*>(dialog.proxyModel()), nullptr);
}

} // namespace
} // namespace velquin
