// tardo-macro's recorded macro in a Wine prefix: which file and why, and
// saving and showing through Wine while the prefix's server runs.

#include "../support/ScratchWine.h"
#include "platform/RegistryStore.h"
#include "storage/RecordedMacro.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kWineCommon = "HKCU\\" + std::string(kQuickMacroKey);

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "velquin-cli-wine-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

class RecordedWineTest : public ::testing::Test {
protected:
    RecordedWineTest()
        : m_wine(m_folder.path())
    {
    }

    // tardo-macro in the prefix's environment, with a scratch home and
    // configuration folder, speaking Japanese whatever the desktop's locale;
    // `more` adds or overrides variables.
    test::ProgramRun tardo(std::vector<std::string> args, const std::string& input = {},
                           std::initializer_list<std::string> more = {})
    {
        args.insert(args.begin(), TARDO_MACRO);
        std::vector<std::string> env = m_wine.env(
            {"HOME=" + m_folder.path().string(), "XDG_CONFIG_HOME=" + (m_folder.path() / "config").string()});
        std::erase_if(env, [](const std::string& var) {
            return var.starts_with("LANGUAGE=") || var.starts_with("LC_ALL=") || var.starts_with("LC_MESSAGES=")
                || var.starts_with("LANG=");
        });
        env.push_back("LANG=C.UTF-8");
        env.insert(env.end(), more.begin(), more.end());
        return test::RunWithLimit(args, env, std::chrono::seconds(120), input);
    }

    ScratchFolder m_folder;
    test::ScratchWine m_wine;
};

// One prefix for the whole story: creating it takes Wine 8 to 15 s.
TEST_F(RecordedWineTest, SaveAndShowGoThroughARunningServer)
{
    if (!m_wine.installed())
        GTEST_SKIP() << "Wine is not installed; `make test` installs the wine64 package";
    const test::ProgramRun created = m_wine.create();
    ASSERT_EQ(created.status, 0) << created.output;
    const std::string userReg = m_wine.userReg().string();

    test::ProgramRun r = tardo({"recorded", "where"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output,
              userReg
                  + "\n理由: 環境変数 WINEPREFIX の Wine 環境\n"
                    "Wine サーバー: 停止中（ファイルを直接読み書きします）\n");

    ASSERT_TRUE(m_wine.startServer());
    r = tardo({"recorded", "where"});
    EXPECT_EQ(r.output,
              userReg
                  + "\n理由: 環境変数 WINEPREFIX の Wine 環境\n"
                    "Wine サーバー: 動作中（Wine を通して読み書きします）\n");

    // Showing before anything was recorded creates nothing.
    r = tardo({"recorded", "show"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "tardo-macro: " + userReg + ": クイックマクロが記録されていません。\n");
    EXPECT_NE(m_wine.wine({"reg", "query", "HKCU\\Software\\EmSoft"}).status, 0) << "the key was created";

    r = tardo({"recorded", "save"}, "start\ncmdid EEID_FILE_NEW\nput \"a\"\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_THAT(m_wine.wine({"reg", "query", kWineCommon, "/v", "QuickMacro"}).output,
                HasSubstr("REG_BINARY    02000100001002006100\r\n"))
        << "seen by Wine at once";

    const test::ProgramRun add = m_wine.wine(
        {"reg", "add", kWineCommon, "/v", "QuickMacro", "/t", "REG_BINARY", "/d", "0200020078000200790000", "/f"});
    ASSERT_EQ(add.status, 0) << add.output;
    r = tardo({"recorded", "show"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "start\nput \"x\"\nput \"y\"\n") << "what Wine set a moment ago";

    // No Wine to run: refused, nothing changed.
    const std::string fileBefore = test::RunWithLimit({"/bin/cat", userReg}, {}, std::chrono::seconds(10)).output;
    r = tardo({"recorded", "save"}, "start\nput \"z\"\n", {"VELQUIN_WINE=/nonexistent/wine"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.output,
        "tardo-macro: Wine 環境 " + m_wine.prefix().string()
            + " の Wine サーバーが動作中です。動作中はレジストリを Wine を通して読み書きしますが、"
              "環境変数 VELQUIN_WINE の Wine のプログラム /nonexistent/wine を実行できません。レジストリは何も変えていません。\n");
    EXPECT_EQ(test::RunWithLimit({"/bin/cat", userReg}, {}, std::chrono::seconds(10)).output, fileBefore);
    EXPECT_THAT(m_wine.wine({"reg", "query", kWineCommon, "/v", "QuickMacro"}).output,
                HasSubstr("REG_BINARY    0200020078000200790000\r\n"));

    // After the server's save on its way out, the file holds it.
    m_wine.stopServer();
    EXPECT_EQ(RegistryStore(m_wine.userReg()).readValue(kQuickMacroKey, kQuickMacroValue)->data,
              (std::vector<std::uint8_t>{0x02, 0x00, 0x02, 0x00, 0x78, 0x00, 0x02, 0x00, 0x79, 0x00, 0x00}));
    r = tardo({"recorded", "show"});
    EXPECT_EQ(r.output, "start\nput \"x\"\nput \"y\"\n") << "read from the file";
}

} // namespace
} // namespace velquin
