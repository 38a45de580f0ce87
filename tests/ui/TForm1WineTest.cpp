// The window's recorded macro while the host's Wine server runs: saved and
// read through Wine, and a refusal shown when Wine cannot be run.

#include "../support/ScratchWine.h"
#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "storage/RecordedMacro.h"
#include "support/WholeMacro.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace velquin {
namespace {

using ::testing::HasSubstr;

const std::string kWineCommon = "HKCU\\" + std::string(kQuickMacroKey);

class TForm1WineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_folder = QFile::encodeName(m_temp.path()).toStdString();
        m_wine = std::make_unique<test::ScratchWine>(m_folder);
        // As when the plug-in starts the window from the host under Wine.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_temp.filePath(QStringLiteral("config"))));
        qputenv("WINEPREFIX", QFile::encodeName(QString::fromStdString(m_wine->prefix().string())));
        qunsetenv("VELQUIN_REGISTRY");
        qunsetenv("VELQUIN_WINE");
    }
    void TearDown() override
    {
        m_window.reset();
        m_wine.reset();
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("WINEPREFIX");
        qunsetenv("VELQUIN_WINE");
    }

    void trigger(const char* action)
    {
        auto* item = m_window->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }
    void setLines(std::vector<std::string> rest)
    {
        m_window->listModel().reset(test::WithStart(std::move(rest)), 0);
        m_window->ShowCurrentLine();
    }
    std::string query() { return m_wine->wine({"reg", "query", kWineCommon, "/v", "QuickMacro"}).output; }

    QTemporaryDir m_temp;
    std::filesystem::path m_folder;
    std::unique_ptr<test::ScratchWine> m_wine;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TForm1> m_window;
};

// One prefix for the whole story: creating it takes Wine 8 to 15 s.
TEST_F(TForm1WineTest, SavesAndOpensThroughARunningServer)
{
    if (!m_wine->installed())
        GTEST_SKIP() << "Wine is not installed; `make test` installs the wine64 package";
    const test::ProgramRun created = m_wine->create();
    ASSERT_EQ(created.status, 0) << created.output;
    ASSERT_TRUE(m_wine->startServer());

    m_window = std::make_unique<TForm1>(QString());
    m_window->show();
    EXPECT_EQ(ReadRememberedPrefix(m_folder / "config" / "velquin" / "Tardo.ini"), m_wine->prefix())
        << "start-up remembers the host's prefix";

    setLines({"put \"a\"", "cmdid EEID_FILE_NEW"});
    m_dialogs.queueAnswer(true);
    trigger("mmmRecSave");
    EXPECT_EQ(m_dialogs.messages(),
              QStringList{QStringLiteral("EmEditor記録のクイックマクロデータとして\r\n保存してよろしいですか？")});
    EXPECT_THAT(query(), HasSubstr("REG_BINARY    02000200610001000010\r\n")) << "seen by Wine at once";

    // The host records a macro; the window opens what it recorded.
    const test::ProgramRun add = m_wine->wine(
        {"reg", "add", kWineCommon, "/v", "QuickMacro", "/t", "REG_BINARY", "/d", "020002004200", "/f"});
    ASSERT_EQ(add.status, 0) << add.output;
    m_dialogs.clearCalls();
    m_dialogs.queueAnswer(true);
    trigger("mmmRecOpen");
    EXPECT_EQ(m_window->listModel().lineTexts(), (QStringList{"start", "put \"B\""}));

    // No Wine to run: the window says so and nothing changes.
    qputenv("VELQUIN_WINE", "/nonexistent/wine");
    setLines({"put \"c\""});
    m_dialogs.clearCalls();
    m_dialogs.queueAnswer(true);
    trigger("mmmRecSave");
    ASSERT_EQ(m_dialogs.calls().size(), 2);
    const ScriptedDialogs::Call& refusal = m_dialogs.calls().at(1);
    EXPECT_EQ(refusal.icon, MessageIcon::Error);
    EXPECT_THAT(refusal.text.toStdString(), HasSubstr("Wine サーバーが動作中です"));
    EXPECT_THAT(refusal.text.toStdString(),
                HasSubstr("環境変数 VELQUIN_WINE の Wine のプログラム /nonexistent/wine を実行できません"));
    qunsetenv("VELQUIN_WINE");
    EXPECT_THAT(query(), HasSubstr("REG_BINARY    020002004200\r\n"));

    // The server's save on the way out keeps what the host last recorded.
    m_wine->stopServer();
    const std::optional<RegValue> stored = RegistryStore(m_wine->userReg()).readValue(kQuickMacroKey, kQuickMacroValue);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, (std::vector<std::uint8_t>{0x02, 0x00, 0x02, 0x00, 0x42, 0x00}));

    // With the server gone the window writes the file, as it always has.
    setLines({"put \"d\""});
    m_dialogs.clearCalls();
    m_dialogs.queueAnswer(true);
    trigger("mmmRecSave");
    EXPECT_EQ(RegistryStore(m_wine->userReg()).readValue(kQuickMacroKey, kQuickMacroValue)->data,
              (std::vector<std::uint8_t>{0x02, 0x00, 0x02, 0x00, 0x64, 0x00}));
}

} // namespace
} // namespace velquin
