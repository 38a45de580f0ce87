// Start-up, the settings and the close question.
#include "TForm1Fixture.h"

#include "ui/TFormOption.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace velquin::test {
namespace {

using namespace std::string_literals;

const QString kCloseQuestion = QStringLiteral("アプリケーションを終了してもよろしいですか？");

class StartupTest : public TForm1Fixture {
protected:
    test::ScratchDir m_files;
};

// Cancels the next modal dialog as soon as it is up.
void closeDialogWhenItOpens(int triesLeft = 50)
{
    // Looks every 10 ms, first once and then up to 50 times more, so it gives up after about half
    // a second. Call it before the action that opens the dialog, because that action blocks until
    // the dialog closes.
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
    // With no stored folder the request carries an empty one; an empty and a null QString compare
    // equal.
    EXPECT_EQ(form().fileDialogs().open1Request().folder, QString());
    // Starting up only reads: it must not leave a file with the defaults behind.
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

// A fifo or a link to a device as the settings file: the window comes up at
// once with the defaults, and the file stays what it was.
TEST_F(StartupTest, ASettingsFileThatIsNoRegularFileNeitherHangsNorFloods)
{
    // Neither mkfifo() nor symlink() creates missing directories, so the parent has to exist
    // first.
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    const QByteArray name = QFile::encodeName(settingsFile());
    // The two fail a plain read in different ways: opening a fifo for reading waits for a writer,
    // and /dev/zero has no end.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "link to /dev/zero");
        // Clears the way for the second turn, as both calls fail if the name already exists.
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
        // lstat() looks at the link itself where stat() would follow it to the device. A settings
        // file written by replacing the name would show up here as a regular file.
        ASSERT_EQ(::lstat(name.constData(), &info), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
    }
}

// The file's text, and the two switches the window must hold after reading it.
struct SettingsCase {
    const char* content;
    int deleteMessage;
    int insStrEscChk;
};

// Turns the line breaks into spaces so that the content prints on one line, as in "[Data]
// DeleteMessage=0".
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << QByteArray(c.content).replace('\n', ' ').trimmed().toStdString();
}

class SettingsReadTest : public TForm1Fixture, public ::testing::WithParamInterface<SettingsCase> { };

TEST_P(SettingsReadTest, HoldsEachSwitchToZeroOrOne)
{
    // Written before open(), since the window takes its settings from the file as it starts.
    writeSettingsFile(GetParam().content);
    open();
    EXPECT_EQ(form().settings().deleteMessage, GetParam().deleteMessage);
    EXPECT_EQ(form().settings().insStrEscChk, GetParam().insStrEscChk);
}

// A missing key gives the default, 1 for DeleteMessage and 0 for InsStrEscChk. A value that is
// present gives 0 only for 0; 7, -1, x and an empty value all give 1. So the first row ends with
// InsStrEscChk at 0, the third with it at 1.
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
    // The line goes without any dialog, as DeleteMessage=0 turns the question off. Under the
    // default of 1 the user would be asked.
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
    EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
}

TEST_F(StartupTest, StoredFolderStartsTheFileDialogs)
{
    writeSettingsFile("[Data]\nDialogPath=/srv/macros/\n");
    open();
    EXPECT_EQ(form().settings().dialogPath, "/srv/macros/");
    // One stored folder serves all three requests, both for opening and for saving.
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
    // Read back from the file, because the settings in memory would show the values even if
    // nothing had been written.
    const Settings back = ReadSettings(form().settingsFilePath());
    // Only the folder is stored: the path set above loses a.eq3 and keeps its closing slash.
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
    // The units are little-endian. After the four bytes of "EQ3" and a zero come the marker 0002,
    // then 0001 1000 for cmdid with number 4096, then 0002 0061 for put "a".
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
    // The argument is kept as it was given even though nothing could be opened.
    EXPECT_EQ(form().startupArgument(), path);
    EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
    EXPECT_EQ(m_dialogs.messages(), QStringList{QStringLiteral("このファイルは存在しません。")});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(StartupTest, ClosingWithStartAloneAsksNothing)
{
    open();
    // `start` alone is nothing to lose, so the window closes without a question.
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

    // No answer is left over from the first round, so the second attempt needs its own. It goes
    // through close() where the first used the menu, and both have to lead to the question.
    m_dialogs.queueAnswer(true);
    EXPECT_TRUE(form().close());
    EXPECT_FALSE(form().isVisible());
}

TEST_F(StartupTest, ClosingInDirectEditModeAlwaysAsks)
{
    open();
    // Showing the panel is enough to count as direct edit mode. The list holds `start` alone,
    // which would otherwise close without asking.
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
    // Checked before the file is compared: an unchanged file says nothing about quitting if the
    // window is still open.
    EXPECT_FALSE(form().isVisible()) << "the window was not closed";
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// --- A settings file that would not read back whole ----------------------------------

struct KeptFileCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    QByteArray content;
};

void PrintTo(const KeptFileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds little-endian UTF-16 with its byte order mark: "[D" becomes FF FE 5B 00 44 00. The zero
// high byte is right for ASCII input only.
QByteArray utf16(const char* ascii)
{
    QByteArray out("\xFF\xFE");
    for (const char* c = ascii; *c; ++c)
        out.append(*c).append('\0');
    return out;
}

// Either started as usual, or from the plug-in with WINEPREFIX, which
// would write the prefix at once.
class SettingsKeptTest : public TForm1Fixture, public ::testing::WithParamInterface<std::tuple<KeptFileCase, bool>> {
protected:
    // Taken before the test changes the variable, and put back in the destructor, which runs even
    // after a failed ASSERT.
    SettingsKeptTest() { m_oldPrefix = qgetenv("WINEPREFIX"); }
    ~SettingsKeptTest() override
    {
        // A null array means the variable was not set, so it is removed again and not left behind
        // empty.
        if (m_oldPrefix.isNull())
            qunsetenv("WINEPREFIX");
        else
            qputenv("WINEPREFIX", m_oldPrefix);
    }
    QByteArray settingsBytes() const
    {
        QFile file(settingsFile());
        // A file that is gone reads as empty, which matches none of the contents tested, so a
        // deletion is noticed too.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    ScratchDir m_files;
    ScratchDir m_prefix;
    QByteArray m_oldPrefix;
};

TEST_P(SettingsKeptTest, IsLeftAsItIsAndTheUserIsToldOnce)
{
    const auto& [c, fromPlugin] = GetParam();
    writeSettingsFile(c.content);
    if (fromPlugin) {
        // The registry file and the dosdevices directory make the scratch directory look like a
        // Wine prefix. Both have to be there before open().
        m_prefix.write("system.reg", "WINE REGISTRY Version 2\n");
        std::filesystem::create_directory(m_prefix / "dosdevices");
        qputenv("WINEPREFIX", QFile::encodeName(m_prefix.qPath()));
    } else {
        qunsetenv("WINEPREFIX");
    }
    const QString notice = QStringLiteral(
                               "設定ファイル %1 は、書き換えると内容の一部が失われるため、書き換えません。\r\n"
                               "設定の変更は、このプログラムを終了するまで有効です。")
                               .arg(settingsFile());
    open();
    // The start from the plug-in already wants to write, so the notice comes at once. In the usual
    // start it has to wait for the first change below.
    EXPECT_EQ(m_dialogs.messages(), fromPlugin ? QStringList{notice} : QStringList{});

    // A session that changes every setting: the delete question off, a file
    // opened, one saved, the string insertion's box.
    whenDialogOpens<TFormOption>([](TFormOption& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkDel"))->setChecked(false);
        dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    action("mmmOption")->trigger();
    // The s suffix makes a std::string of the full length; a plain C string would end at the zero
    // after EQ3.
    const QString opened = QFile::decodeName(m_files.write("a.eq3", "EQ3\0\2\0\1\0\0\x10\2\0a\0"s).c_str());
    m_dialogs.queueFileName(opened);
    action("mmmOpen")->trigger();
    const QString saved = m_files.filePath(QStringLiteral("b.eq3"));
    m_dialogs.queueFileName(saved);
    action("mmmSave")->trigger();
    ASSERT_TRUE(QFile::exists(saved));

    // The options, the opening and the saving each change a setting, yet the user has been told
    // just once, whether at the start or at the first change.
    EXPECT_EQ(m_dialogs.messages(), QStringList{notice});
    EXPECT_EQ(settingsBytes(), c.content);
    // The settings live in memory: the next delete asks nothing, the menu
    // offers both files, and the dialogs start in their folder.
    EXPECT_EQ(form().settings().deleteMessage, 0);
    // The latest file comes first, so the saved one stands before the opened one.
    EXPECT_EQ(action("mmmRecent1")->statusTip(), saved);
    EXPECT_EQ(action("mmmRecent2")->statusTip(), opened);
    // In memory the path keeps its file name; it is reduced to the folder only when it is written.
    EXPECT_EQ(form().settings().dialogPath, saved.toStdString());
    // Drops the calls recorded so far, so that the check below is about the delete alone.
    m_dialogs.clearCalls();
    userSelect(1);
    action("mmmDel")->trigger();
    EXPECT_TRUE(m_dialogs.calls().isEmpty());

    // Quitting and starting again write nothing either.
    open();
    EXPECT_EQ(settingsBytes(), c.content);
}

// Three contents, each with and without the plug-in, make six cases. The zero byte, the UTF-16
// text and the lines without an equals sign are each something a rewrite would not keep.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsKeptTest,
    ::testing::Combine(::testing::Values(
                           KeptFileCase{
                               "ZeroByte",
                               QByteArray::fromStdString("[Data]\nDeleteMessage=1\n\0[Recent]\nFile1=/m/x.eq3\n"s)},
                           KeptFileCase{"Utf16", utf16("[Data]\r\nDeleteMessage=1\r\nInsStrEscChk=0\r\n")},
                           KeptFileCase{"LinesWithoutEquals", "[Data]\nDeleteMessage=1\nmy note\n[Recent]\nFile1\n"}),
                       ::testing::Bool()),
    [](const auto& param) {
        // Gives ZeroByte and ZeroByteFromThePlugIn, as the two starts of one file need different
        // names.
        return std::string(std::get<0>(param.param).name) + (std::get<1>(param.param) ? "FromThePlugIn" : "");
    });

} // namespace
} // namespace velquin::test
