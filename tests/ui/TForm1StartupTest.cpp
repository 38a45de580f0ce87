// Start-up, the settings and the close question.
#include "TForm1Fixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace velquin::test {
namespace {

const QString kCloseQuestion = QStringLiteral("アプリケーションを終了してもよろしいですか？");

class StartupTest : public TForm1Fixture {
protected:
    test::ScratchDir m_files;
};

// Cancels the next modal dialog as soon as it is up.
void closeDialogWhenItOpens(int triesLeft = 50)
{
    QTimer::singleShot(10, [triesLeft] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        else if (triesLeft > 0)
            closeDialogWhenItOpens(triesLeft - 1);
    });
}

TEST_F(StartupTest, NoSettingsFileGivesTheDefaults)
{
    open();
    EXPECT_EQ(form().settings().deleteMessage, 1);
    EXPECT_EQ(form().settings().insStrEscChk, 0);
    EXPECT_EQ(form().settings().dialogPath, "");
    EXPECT_EQ(form().fileDialogs().open1Request().folder, QString());
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

// A fifo or a link to a device as the settings file: the window comes up at
// once with the defaults, and the file stays what it was.
TEST_F(StartupTest, ASettingsFileThatIsNoRegularFileNeitherHangsNorFloods)
{
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    const QByteArray name = QFile::encodeName(settingsFile());
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "link to /dev/zero");
        QFile::remove(settingsFile());
        if (fifo)
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        else
            ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0);
        open();
        EXPECT_EQ(form().settings(), (Settings{"", 1, 0, {}}));
        // The options dialog writes the settings when it closes.
        closeDialogWhenItOpens();
        action("mmmOption")->trigger();
        struct stat info { };
        ASSERT_EQ(::lstat(name.constData(), &info), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
    }
}

struct SettingsCase {
    const char* content;
    int deleteMessage;
    int insStrEscChk;
};

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << QByteArray(c.content).replace('\n', ' ').trimmed().toStdString();
}

class SettingsReadTest : public TForm1Fixture, public ::testing::WithParamInterface<SettingsCase> { };

TEST_P(SettingsReadTest, HoldsEachSwitchToZeroOrOne)
{
    writeSettingsFile(GetParam().content);
    open();
    EXPECT_EQ(form().settings().deleteMessage, GetParam().deleteMessage);
    EXPECT_EQ(form().settings().insStrEscChk, GetParam().insStrEscChk);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsReadTest,
                         ::testing::Values(SettingsCase{"[Data]\nDeleteMessage=0\n", 0, 0},
                                           SettingsCase{"[Data]\nDeleteMessage=7\nInsStrEscChk=1\n", 1, 1},
                                           SettingsCase{"[Data]\nDeleteMessage=x\nInsStrEscChk=x\n", 1, 1},
                                           SettingsCase{"[Other]\nDeleteMessage=0\n", 1, 0},
                                           // Section and keys without regard to case.
                                           SettingsCase{"[data]\ndeletemessage=0\ninsstrescchk=1\n", 0, 1},
                                           SettingsCase{"[Data]\nDeleteMessage=-1\nInsStrEscChk=2\n", 1, 1},
                                           // Present but empty is damaged, not missing.
                                           SettingsCase{"[Data]\nDeleteMessage=\nInsStrEscChk=\n", 1, 1}));

TEST_F(StartupTest, DeleteMessageFromTheFileDecidesTheQuestion)
{
    writeSettingsFile("[Data]\nDeleteMessage=0\n");
    open();
    setLines({"input \"a\""});
    userSelect(1);
    action("mmmDel")->trigger();
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
    EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
}

TEST_F(StartupTest, StoredFolderStartsTheFileDialogs)
{
    writeSettingsFile("[Data]\nDialogPath=/srv/macros/\n");
    open();
    EXPECT_EQ(form().settings().dialogPath, "/srv/macros/");
    EXPECT_EQ(form().fileDialogs().open1Request().folder, QStringLiteral("/srv/macros/"));
    EXPECT_EQ(form().fileDialogs().save1Request().folder, QStringLiteral("/srv/macros/"));
    EXPECT_EQ(form().fileDialogs().open2Request().folder, QStringLiteral("/srv/macros/"));
}

TEST_F(StartupTest, WriteSettingsWritesTheThreeKeys)
{
    open();
    form().settings().dialogPath = "/home/user/m/a.eq3";
    form().settings().deleteMessage = 0;
    form().settings().insStrEscChk = 1;
    // The options dialog writes the settings when it closes, Cancel included.
    closeDialogWhenItOpens();
    action("mmmOption")->trigger();
    const Settings back = ReadSettings(form().settingsFilePath());
    EXPECT_EQ(back.dialogPath, "/home/user/m/");
    EXPECT_EQ(back.deleteMessage, 0);
    EXPECT_EQ(back.insStrEscChk, 1);
}

TEST_F(StartupTest, StartupArgumentGoesToTheFileOpener)
{
    // The 14-byte file of `start`, `cmdid EEID_FILE_NEW`, `put "a"`.
    const QString path = m_files.qPath() + QStringLiteral("/example.eq3");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("4551330002000100001002006100"));
    file.close();
    open(path);
    EXPECT_EQ(form().startupArgument(), path);
    EXPECT_EQ(lines(), (QStringList{"start", "cmdid EEID_FILE_NEW", "put \"a\""}));
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
}

TEST_F(StartupTest, StartupArgumentOfAMissingFileOpensNothing)
{
    const QString path = m_files.qPath() + QStringLiteral("/none.eq3");
    open(path);
    EXPECT_EQ(form().startupArgument(), path);
    EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
    EXPECT_EQ(m_dialogs.messages(), QStringList{QStringLiteral("このファイルは存在しません。")});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(StartupTest, ClosingWithStartAloneAsksNothing)
{
    open();
    EXPECT_TRUE(form().close());
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
}

TEST_F(StartupTest, ClosingWithMoreLinesAsksAndNoKeepsTheWindow)
{
    open();
    setLines({"input \"a\""});
    m_dialogs.queueAnswer(false);
    action("mmmExit")->trigger();
    EXPECT_EQ(m_dialogs.messages(), QStringList{kCloseQuestion});
    EXPECT_EQ(m_dialogs.lastCall()->icon, MessageIcon::Question);
    EXPECT_TRUE(form().isVisible());

    m_dialogs.queueAnswer(true);
    EXPECT_TRUE(form().close());
    EXPECT_FALSE(form().isVisible());
}

TEST_F(StartupTest, ClosingInDirectEditModeAlwaysAsks)
{
    open();
    widget("PnlEdit")->show();
    m_dialogs.queueAnswer(false);
    EXPECT_FALSE(form().close());
    EXPECT_EQ(m_dialogs.messages(), QStringList{kCloseQuestion});
}

// Quitting closes the window and leaves the settings file as it was, though
// the settings in memory differ from it.
TEST_F(StartupTest, QuittingNeverWritesTheSettingsFile)
{
    const QByteArray before("[Data]\nDeleteMessage=1\n");
    writeSettingsFile(before);
    open();
    form().settings().deleteMessage = 0;
    form().settings().dialogPath = "/home/user/m/";
    setLines({"input \"a\""});
    m_dialogs.queueAnswer(true);
    action("mmmExit")->trigger();
    EXPECT_EQ(m_dialogs.messages(), QStringList{kCloseQuestion});
    EXPECT_FALSE(form().isVisible()) << "the window was not closed";
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
} // namespace velquin::test
