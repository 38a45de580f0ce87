// The command: starting the editor from the stored folder, the question
// when it is missing, and the properties dialog offered from there.
#include "PlugInHarness.h"

#include <QDialog>
#include <QDir>
#include <QThread>

#include <filesystem>
#include <fstream>

namespace velquin::test {
namespace {

constexpr const char* kMissing =
    "Velquin の実行ファイル Tardo.exe が見つかりません。\r\n"
    "Tardo.exe のあるフォルダを指定をするためのダイアログを開きますか？";

class OnCommandTest : public PlugInTest {
protected:
    void expectMissingQuestion(std::size_t index = 0)
    {
        ASSERT_LT(index, m_host.user.messages.size());
        const MessageBoxCall& call = m_host.user.messages[index];
        EXPECT_EQ(call.text, kMissing);
        EXPECT_EQ(call.caption, "EmEditor");
        EXPECT_EQ(call.type, UINT(VELQUIN_MB_YESNO | VELQUIN_MB_ICONINFORMATION));
        EXPECT_EQ(call.parent, m_host.widget());
    }

    // The stand-in ran with no arguments in the host's working folder.
    void expectStartedOnce()
    {
        const std::vector<std::string> lines = waitForStarts(1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "0 " + QDir::currentPath().toStdString());
    }
};

TEST_F(OnCommandTest, StartsTheProgramInTheStoredFolder)
{
    // Blanks and shell characters in the folder reach no shell.
    const std::string marker = path("shell-ran");
    const std::string folders[] = {path("tools"), path("tools2") + "/",
                                   path("a b;touch '" + marker + "';$(touch x)")};
    for (const std::string& folder : folders) {
        makeStandIn(folder);
        storePath(folder);
        std::filesystem::remove(m_startLog);
        m_api->onCommand(m_host.hwnd());
        expectStartedOnce();
    }
    EXPECT_TRUE(m_host.user.messages.empty());
    EXPECT_EQ(m_host.user.dialogsRun, 0);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(OnCommandTest, MissingProgramAskedAndDeclined)
{
    // No Path at all (the program would be /tardo), a folder without it, a
    // program of length 0, a stored folder too long for the buffer, and one
    // whose program path would not fit.
    const std::string emptyFolder = path("zero");
    std::filesystem::create_directories(emptyFolder);
    std::ofstream{emptyFolder + "/tardo"};
    const std::optional<std::string> stored[] = {
        std::nullopt, path("nowhere"), emptyFolder, "/" + std::string(1500, 'x'),
        "/" + std::string(1019, 'y')};
    for (const std::optional<std::string>& folder : stored) {
        if (folder)
            storePath(*folder);
        m_host.user.messages.clear();
        m_host.user.answers = {VELQUIN_IDNO};
        m_api->onCommand(m_host.hwnd());
        ASSERT_EQ(m_host.user.messages.size(), 1u) << folder.value_or("(none)").substr(0, 40);
        expectMissingQuestion();
        EXPECT_EQ(m_host.user.dialogsRun, 0);
        EXPECT_EQ(storedPath(), folder);
    }
    EXPECT_TRUE(keyExists()); // opened with create even though nothing was stored
    EXPECT_TRUE(starts().empty());
}

TEST_F(OnCommandTest, AnyAnswerButYesStops)
{
    m_host.user.answers = {VELQUIN_IDCANCEL};
    m_api->onCommand(m_host.hwnd());
    EXPECT_EQ(m_host.user.dialogsRun, 0);
}

TEST_F(OnCommandTest, DialogOkStoresTheFolderAndStartsAtOnce)
{
    const std::string folder = path("tools") + "/";
    makeStandIn(folder);
    m_host.user.answers = {VELQUIN_IDYES};
    m_host.user.dialogScripts.push_back(okWith(folder));
    m_api->onCommand(m_host.hwnd());
    expectMissingQuestion();
    EXPECT_EQ(m_host.user.dialogsRun, 1);
    EXPECT_EQ(m_host.user.dialogParents[0], m_host.widget());
    EXPECT_EQ(storedPath(), folder);
    expectStartedOnce();

    // From then on the command starts the program without asking.
    std::filesystem::remove(m_startLog);
    m_api->onCommand(m_host.hwnd());
    expectStartedOnce();
    EXPECT_EQ(m_host.user.messages.size(), 1u);
}

TEST_F(OnCommandTest, DialogCancelStartsAndStoresNothing)
{
    const std::string folder = path("tools");
    makeStandIn(folder);
    m_host.user.answers = {VELQUIN_IDYES};
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        typeFolder(dialog, folder);
        clickButton(dialog, "BtnCancel");
    });
    m_api->onCommand(m_host.hwnd());
    EXPECT_EQ(storedPath(), std::nullopt);
    // Started now, by a command with the folder stored, the log shows this
    // one start only.
    storePath(folder);
    m_api->onCommand(m_host.hwnd());
    expectStartedOnce();
    QThread::msleep(200);
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(OnCommandTest, DialogCancelAfterATestedFolderStartsNothing)
{
    // OK found the program but could not store the folder; the user then
    // gives up with Cancel.
    const std::string folder = path("tools");
    makeStandIn(folder);
    std::ofstream(m_registry) << "not a registry\n";
    m_host.user.answers = {VELQUIN_IDYES, VELQUIN_IDOK};
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        okWith(folder)(dialog);
        clickButton(dialog, "BtnCancel");
    });
    m_api->onCommand(m_host.hwnd());
    ASSERT_EQ(m_host.user.messages.size(), 2u);
    QThread::msleep(300);
    EXPECT_TRUE(starts().empty());
}

TEST_F(OnCommandTest, PropertiesRequestOkStartsNothing)
{
    const std::string folder = path("tools");
    makeStandIn(folder);
    m_host.user.dialogScripts.push_back(okWith(folder));
    EXPECT_EQ(m_api->plugInProc(m_host.hwnd(), 2305, 0, 0), 1);
    EXPECT_EQ(storedPath(), folder);
    m_api->onCommand(m_host.hwnd());
    expectStartedOnce();
    QThread::msleep(200);
    EXPECT_EQ(starts().size(), 1u);
}

} // namespace
} // namespace velquin::test
