// tardo-macro's recorded macro in a Wine prefix: which file and why, and
// saving and showing through Wine while the prefix's server runs.

#include "ProcessRun.h"
#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "platform/WineServer.h"
#include "storage/RecordedMacro.h"
#include "../support/FakeWine.h"
#include "../support/ScratchDir.h"
#include "../support/ScratchWine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <spawn.h>
#include <stdlib.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The key as Wine's reg command takes it, with the hive in front. RegistryStore reads the same key
// from user.reg without the hive.
const std::string kWineCommon = "HKCU\\" + std::string(kQuickMacroKey);

// Owns a folder with a unique name below the temporary folder and removes it with its contents. It
// is not copyable, since two owners would both remove the same folder.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern then
        // holds the real name. If it fails, m_path stays empty.
        std::string pattern = (fs::temp_directory_path() / "velquin-cli-wine-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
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
        // LC_ALL and LC_MESSAGES take precedence over LANG, so setting LANG alone would not fix
        // the language of the messages the tests compare word for word.
        std::erase_if(env, [](const std::string& var) {
            return var.starts_with("LANGUAGE=") || var.starts_with("LC_ALL=") || var.starts_with("LC_MESSAGES=")
                || var.starts_with("LANG=");
        });
        env.push_back("LANG=C.UTF-8");
        env.insert(env.end(), more.begin(), more.end());
        return test::RunWithLimit(args, env, std::chrono::seconds(120), input);
    }

    // Declared before m_wine, which is built from its path. Destruction runs the other way round,
    // so the folder is removed after m_wine is gone.
    ScratchFolder m_folder;
    test::ScratchWine m_wine;
};

// One prefix for the whole story: creating it takes Wine 8 to 15 s.
TEST_F(RecordedWineTest, SaveAndShowGoThroughARunningServer)
{
    if (!m_wine.installed())
        GTEST_SKIP() << "Wine is not installed; `make test` installs the wine64 package";
    // Creation and the server start below are asserted rather than expected, because the later
    // steps mean nothing without them.
    const test::ProgramRun created = m_wine.create();
    ASSERT_EQ(created.status, 0) << created.output;
    const std::string userReg = m_wine.userReg().string();

    // The same question is asked before and after the server starts. File and reason must stay the
    // same, and just the last line turns from stopped to running.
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
    // The exit status alone would not show a key created on the way, so Wine itself is asked
    // afterwards: reg query fails for a key that does not exist.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "tardo-macro: " + userReg + ": クイックマクロが記録されていません。\n");
    EXPECT_NE(m_wine.wine({"reg", "query", "HKCU\\Software\\EmSoft"}).status, 0) << "the key was created";

    r = tardo({"recorded", "save"}, "start\ncmdid EEID_FILE_NEW\nput \"a\"\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // Wine is asked instead of the file, because a running server keeps changes in memory and
    // writes user.reg later.
    EXPECT_THAT(m_wine.wine({"reg", "query", kWineCommon, "/v", "QuickMacro"}).output,
                HasSubstr("REG_BINARY    02000100001002006100\r\n"))
        << "seen by Wine at once";

    // Another program changes the value behind the tool's back. /f overwrites the value just saved
    // without asking. The show that follows has to get the new one from the server, as user.reg
    // may still hold an older state.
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
    // Both places a save could have reached are checked: the bytes of user.reg, and below the
    // value the server holds, which must still be the one set with reg add.
    EXPECT_EQ(test::RunWithLimit({"/bin/cat", userReg}, {}, std::chrono::seconds(10)).output, fileBefore);
    EXPECT_THAT(m_wine.wine({"reg", "query", kWineCommon, "/v", "QuickMacro"}).output,
                HasSubstr("REG_BINARY    0200020078000200790000\r\n"));

    // After the server's save on its way out, the file holds it.
    m_wine.stopServer();
    // The same eleven bytes that reg add was given, now read without Wine. This works once the
    // server has stopped, since it writes its changes when it exits.
    EXPECT_EQ(RegistryStore(m_wine.userReg()).readValue(kQuickMacroKey, kQuickMacroValue)->data,
              (std::vector<std::uint8_t>{0x02, 0x00, 0x02, 0x00, 0x78, 0x00, 0x02, 0x00, 0x79, 0x00, 0x00}));
    // With no server running, the same command now takes the other route and must print the same
    // macro as before.
    r = tardo({"recorded", "show"});
    EXPECT_EQ(r.output, "start\nput \"x\"\nput \"y\"\n") << "read from the file";
}

// A server started with another TMPDIR (a wrapper, another login) keeps its
// folder where tardo-macro does not look first, and a key recorded a moment
// ago lives only in it. It is found, asked while searching the prefixes, and
// a save goes through it and survives its exit.
TEST(RecordedOtherTmpdirTest, AServerOfAnotherTmpdirIsFoundAskedAndKept)
{
    test::ScratchDir home;
    fs::create_directories(home / ".local/share/wineprefixes");
    // The prefix lies in the home's wineprefixes folder because WINEPREFIX is unset for the tool
    // below, which then has to find it by searching.
    test::ScratchWine wine(home / ".local/share/wineprefixes");
    if (!wine.installed())
        GTEST_SKIP() << "Wine is not installed; `make test` installs the wine64 package";
    fs::create_directories(home / "server-tmp");
    fs::create_directories(home / "tool-tmp");
    // Set before create and startServer, so that Wine runs with server-tmp while the tool is later
    // given tool-tmp. With one folder for both, the test would not cover a server that is hard to
    // find.
    wine.setEnv("TMPDIR", (home / "server-tmp").string());
    const test::ProgramRun created = wine.create();
    ASSERT_EQ(created.status, 0) << created.output;
    ASSERT_TRUE(wine.startServer());
    // Creates the key that makes the search choose this prefix, as the reason expected from
    // `where` says. The value also serves at the end to show that a save leaves its neighbours
    // alone.
    const test::ProgramRun add = wine.wine({"reg", "add", kWineCommon, "/v", "Other", "/d", "kept", "/f"});
    ASSERT_EQ(add.status, 0) << add.output;

    test::ProcessOptions options;
    // nullopt removes a variable the developer may have set: WINEPREFIX or VELQUIN_REGISTRY would
    // name the registry directly and bypass the search.
    options.env = {{"HOME", home.path().string()},           {"XDG_CONFIG_HOME", (home / "config").string()},
                   {"TMPDIR", (home / "tool-tmp").string()}, {"WINEPREFIX", std::nullopt},
                   {"VELQUIN_REGISTRY", std::nullopt},       {"VELQUIN_WINE", std::nullopt},
                   {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
    // The server may write its file at a time of its own choosing, so either answer is accepted.
    // It is noted before the tool runs and just tells, on a failure, which of the two situations
    // was tested.
    const bool keyInFile = HoldsHostKey(wine.userReg());
    test::ProcessResult r = test::RunProcess(TARDO_MACRO, {"recorded", "where"}, options);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              wine.userReg().string()
                  + "\n理由: EmEditor のキーがある Wine 環境\n"
                    "Wine サーバー: 動作中（Wine を通して読み書きします）\n")
        << (keyInFile ? "the server had saved the key already" : "the key was only in the server");

    // The macro goes in through standard input, as no file is named after `save`.
    options.input = "start\nput \"s\"\n";
    r = test::RunProcess(TARDO_MACRO, {"recorded", "save"}, options);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(wine.wine({"reg", "query", kWineCommon, "/v", "QuickMacro"}).output,
                HasSubstr("REG_BINARY    020002007300\r\n"))
        << "the running server has it";

    wine.stopServer();
    // Had the tool started Wine with its own TMPDIR, a second server could have come up for this
    // prefix and would still be running after the first was stopped.
    EXPECT_FALSE(WineServerRunning(wine.prefix())) << "no second server was started for the prefix";
    // Opened after the server has stopped, so that it reads what the server wrote last.
    const RegistryStore file(wine.userReg());
    EXPECT_EQ(file.readValue(kQuickMacroKey, kQuickMacroValue)->data,
              (std::vector<std::uint8_t>{0x02, 0x00, 0x02, 0x00, 0x73, 0x00}))
        << "the server's save on its way out kept it";
    EXPECT_EQ(file.readString(kQuickMacroKey, "Other"), "kept");
}

// A mistyped WINEPREFIX or VELQUIN_REGISTRY: every recorded action refuses
// it with exit 1, naming it, and creates nothing.
struct UnusableRun {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    const char* variable; // WINEPREFIX or VELQUIN_REGISTRY, below the scratch folder
    // Relative to the scratch folder. The test puts the folder's path in front before setting the
    // variable.
    const char* value;
    bool makeFolder; // the value names an existing plain folder
    // The registry file `where` must name although it cannot be used; @ stands for the scratch
    // folder here too.
    const char* file;
    const char* reason;
    const char* message; // @ is the scratch folder

    // googletest finds this by argument lookup and prints the case's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const UnusableRun& c, std::ostream* os) { *os << c.name; }
};

class RecordedUnusableTest : public ::testing::TestWithParam<UnusableRun> { };

// Runs the three actions one after another in one scratch folder, so the listing at the end covers
// what any of them may have left behind.
TEST_P(RecordedUnusableTest, IsRefusedAndNothingIsCreated)
{
    const UnusableRun& c = GetParam();
    test::ScratchDir dir;
    // Replaces one @ per round until none is left, so a message may name the folder more than
    // once: the VELQUIN_REGISTRY case has "@/typo/user.reg" and "@/typo" in one sentence.
    const auto expand = [&](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, dir.path().string());
        return text;
    };
    if (c.makeFolder)
        fs::create_directories(dir / c.value);
    test::ProcessOptions options;
    options.env = {{"HOME", dir.path().string()},
                   {"XDG_CONFIG_HOME", (dir / "config").string()},
                   {"WINEPREFIX", std::nullopt},
                   {"VELQUIN_REGISTRY", std::nullopt}};
    // Replaces one of the two nullopt entries above, so each case runs with exactly one of the
    // variables set and the other removed.
    options.env[c.variable] = (dir / c.value).string();
    // A well-formed macro, so that a refused `save` is due to the variable and not to its input.
    options.input = "start\nput \"a\"\n";
    const std::string error = "tardo-macro: " + expand(c.message) + "\n";
    for (const char* action : {"save", "show", "where"}) {
        SCOPED_TRACE(action);
        const test::ProcessResult r = test::RunProcess(TARDO_MACRO, {"recorded", action}, options);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, error);
        // `where` still prints the file and the reason on standard output while it fails, and the
        // other two print nothing there. The std::string makes this a comparison of text, not of
        // pointers.
        EXPECT_EQ(r.out, std::string(action) == "where" ? expand(c.file) + "\n理由: " + c.reason + "\n" : "");
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        left.push_back(entry.path().lexically_relative(dir.path()).string());
    // Even the configuration folder must not appear. A case that made its plain folder finds that
    // folder alone, which also shows that nothing was put inside it.
    EXPECT_EQ(left, c.makeFolder ? std::vector<std::string>{c.value} : std::vector<std::string>{});
}

// Three ways to be wrong: a prefix folder that does not exist, one that exists but holds neither
// system.reg nor dosdevices, and a registry file whose folder is missing. For WINEPREFIX the file
// is user.reg below the value, for VELQUIN_REGISTRY it is the value itself.
INSTANTIATE_TEST_SUITE_P(
    Typos, RecordedUnusableTest,
    ::testing::Values(
        UnusableRun{"WinePrefixMissing", "WINEPREFIX", "wine-typo", false, "@/wine-typo/user.reg",
                    "環境変数 WINEPREFIX の Wine 環境",
                    "環境変数 WINEPREFIX の Wine 環境 @/wine-typo がありません。名前を確かめてください。"
                    "レジストリは何も変えていません。"},
        UnusableRun{"WinePrefixNotAPrefix", "WINEPREFIX", "Documents", true, "@/Documents/user.reg",
                    "環境変数 WINEPREFIX の Wine 環境",
                    "環境変数 WINEPREFIX のフォルダー @/Documents は Wine 環境ではありません（system.reg も "
                    "dosdevices もありません）。名前を確かめてください。レジストリは何も変えていません。"},
        UnusableRun{"VelquinRegistryInAMissingFolder", "VELQUIN_REGISTRY", "typo/user.reg", false, "@/typo/user.reg",
                    "環境変数 VELQUIN_REGISTRY が指すファイル",
                    "環境変数 VELQUIN_REGISTRY のファイル @/typo/user.reg のフォルダー @/typo がありません。"
                    "名前を確かめてください。レジストリは何も変えていません。"}),
    [](const ::testing::TestParamInfo<UnusableRun>& param) { return std::string(param.param.name); });

// Through a stand-in server and a script in place of Wine: how many Wine
// processes each operation starts, what they are given, and what a killed
// save leaves.
class RecordedFakeWineTest : public ::testing::Test {
protected:
    RecordedFakeWineTest()
    {
        // system.reg is what makes the tool accept the folder as a prefix; the Documents case
        // above is refused for want of it and of dosdevices.
        fs::create_directories(prefix());
        test::WriteFile(prefix() / "system.reg", "WINE REGISTRY Version 2\n");
        test::WriteFile(prefix() / "user.reg", kUserReg);
        fs::create_directories(m_dir / "tmp");
        test::WriteFakeWine(m_dir / "wine");
    }

    fs::path prefix() const { return m_dir / "prefix"; }
    fs::path log() const { return m_dir / "log"; }

    // The environment for a run of the tool. VELQUIN_WINE names the script to start as Wine, and
    // each start adds a line to the log: its TMPDIR, a bar, then its arguments.
    test::ProcessOptions options(const std::string& input = {}) const
    {
        test::ProcessOptions options;
        options.input = input;
        options.env = {{"HOME", m_dir.path().string()},      {"XDG_CONFIG_HOME", (m_dir / "config").string()},
                       {"TMPDIR", (m_dir / "tmp").string()}, {"WINEPREFIX", prefix().string()},
                       {"VELQUIN_REGISTRY", std::nullopt},   {"VELQUIN_WINE", (m_dir / "wine").string()},
                       {"FAKE_WINE_LOG", log().string()},    {"FAKE_WINE_IMPORTED", (m_dir / "imported.reg").string()}};
        return options;
    }

    // The scratch folders of calls through Wine left in the tool's TMPDIR.
    std::vector<std::string> scratchLeft() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir / "tmp"))
            if (entry.path().filename().string().starts_with("velquin-reg-"))
                names.push_back(entry.path().filename().string());
        return names;
    }

    // "Z:\…" of a folder below the tool's TMPDIR.
    std::string windowsTmp() const
    {
        // Wine shows the root folder as drive Z:, so /tmp/x/tmp becomes Z:\tmp\x\tmp.
        std::string path = "Z:" + (m_dir / "tmp").string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    // Kept as a constant so that a test can compare the file with it byte for byte. The four
    // backslashes are two in the file, where a backslash in a key name is escaped.
    static constexpr std::string_view kUserReg = "WINE REGISTRY Version 2\n\n[Software\\\\Wine] 1\n";
    test::ScratchDir m_dir;
};

// Puts a zero byte after each character, which gives little-endian UTF-16 for ASCII text: "ab"
// becomes 61 00 62 00.
std::string Utf16(std::string_view text)
{
    std::string bytes;
    for (char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// Adds the byte order mark that starts a UTF-16 file. Tests that look for a passage inside a file
// use Utf16 instead, since the mark stands just at the front.
std::string Utf16Export(std::string_view text)
{
    return "\xFF\xFE" + Utf16(text);
}

TEST_F(RecordedFakeWineTest, ASaveStartsOneWineProcessWithTheServersTmpdir)
{
    // The server's folder differs from the tool's TMPDIR, which is m_dir / "tmp", so the log can
    // show which of the two the Wine process was given.
    test::FakeWineServer server(prefix(), m_dir / "server-tmp");
    ASSERT_TRUE(server.running());
    const test::ProcessResult r = test::RunProcess(TARDO_MACRO, {"recorded", "save"}, options("start\nput \"a\"\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err;

    const std::vector<std::string> runs = test::FileLines(log());
    ASSERT_EQ(runs.size(), 1u) << ::testing::PrintToString(runs);
    // Two folders in one line: Wine runs with the server's TMPDIR, while the file it imports lies
    // in a scratch folder below the tool's own.
    EXPECT_THAT(
        runs[0],
        ::testing::StartsWith((m_dir / "server-tmp").string() + "|reg import " + windowsTmp() + "\\velquin-reg-"));
    EXPECT_THAT(test::ReadFile(m_dir / "imported.reg"),
                HasSubstr(Utf16("\r\n[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditor v3\\Common]\r\n"
                                "\"QuickMacro\"=hex:02,00,02,00,61,00\r\n")))
        << "the key and the one value: the key's other values stay";
    EXPECT_EQ(test::ReadFile(prefix() / "user.reg"), kUserReg) << "the file is the server's";
    EXPECT_TRUE(scratchLeft().empty());
    EXPECT_EQ(test::ReadFile(prefix() / "wineserver"), "wine-fake") << "nothing else in the prefix";
    // The three are system.reg and user.reg from the fixture, and wineserver.
    EXPECT_EQ(std::distance(fs::directory_iterator(prefix()), fs::directory_iterator()), 3) << "no lock file";
}

TEST_F(RecordedFakeWineTest, AReadStartsOneWineProcess)
{
    test::FakeWineServer server(prefix(), m_dir / "tmp");
    ASSERT_TRUE(server.running());
    test::WriteFile(m_dir / "export.reg",
                    Utf16Export("Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditor v3\\Common]\r\n"
                                "\"QuickMacro\"=hex:02,00,02,00,78,00\r\n\r\n"));
    // A copy with the export added. The second half of the test calls options() afresh, and
    // without FAKE_WINE_EXPORT the key counts as missing.
    test::ProcessOptions withValue = options();
    withValue.env["FAKE_WINE_EXPORT"] = (m_dir / "export.reg").string();
    test::ProcessResult r = test::RunProcess(TARDO_MACRO, {"recorded", "show"}, withValue);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "start\nput \"x\"\n");
    std::vector<std::string> runs = test::FileLines(log());
    ASSERT_EQ(runs.size(), 1u) << ::testing::PrintToString(runs);
    EXPECT_THAT(runs[0],
                ::testing::StartsWith((m_dir / "tmp").string()
                                      + "|reg export HKCU\\Software\\EmSoft\\EmEditor v3\\Common " + windowsTmp()
                                      + "\\velquin-reg-"));
    // The export goes to a file in the scratch folder, and /y lets reg overwrite it without
    // asking.
    EXPECT_THAT(runs[0], ::testing::EndsWith("\\export.reg /y"));

    // A missing key takes a second process, which tells it from a Wine that
    // does not work.
    fs::remove(log());
    // The log was removed just before, so the two lines counted below belong to this run alone.
    r = test::RunProcess(TARDO_MACRO, {"recorded", "show"}, options());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tardo-macro: " + (prefix() / "user.reg").string() + ": クイックマクロが記録されていません。\n");
    runs = test::FileLines(log());
    ASSERT_EQ(runs.size(), 2u) << ::testing::PrintToString(runs);
    EXPECT_THAT(runs[1], ::testing::EndsWith("|reg query HKCU\\Software"));
    EXPECT_TRUE(scratchLeft().empty());
}

TEST_F(RecordedFakeWineTest, AKilledSaveLeavesNoWineChildAndTheNextRunRemovesItsScratchFolder)
{
    test::FakeWineServer server(prefix(), m_dir / "tmp");
    ASSERT_TRUE(server.running());
    test::WriteFile(m_dir / "macro.txt", "start\nput \"k\"\n");
    // The script writes its process id here and then stays, which gives the test both the sign
    // that Wine has started and the process to watch.
    const fs::path hang = m_dir / "wine.pid";

    // The save, started as the shell would, with Wine that never ends.
    std::vector<std::string> env;
    // posix_spawn takes a complete environment, unlike RunProcess, which changes the inherited
    // one. RunProcess is no use here because it returns after the program has ended, and this one
    // has to be killed while it runs.
    for (char** var = environ; *var; ++var)
        env.emplace_back(*var);
    std::erase_if(env, [](const std::string& var) {
        return var.starts_with("WINEPREFIX=") || var.starts_with("VELQUIN_") || var.starts_with("TMPDIR=");
    });
    for (const auto& [name, value] : options().env)
        if (value)
            env.push_back(name + "=" + *value);
    env.push_back("FAKE_WINE_HANG=" + hang.string());
    // The pointers refer to the strings in env, so env must not change from here until the spawn.
    std::vector<char*> envp;
    for (std::string& var : env)
        envp.push_back(var.data());
    envp.push_back(nullptr);
    std::string program = TARDO_MACRO;
    std::string save = "recorded", action = "save", file = (m_dir / "macro.txt").string();
    char* argv[] = {program.data(), save.data(), action.data(), file.data(), nullptr};
    pid_t tool = -1;
    ASSERT_EQ(::posix_spawn(&tool, argv[0], nullptr, nullptr, argv, envp.data()), 0);

    pid_t child = -1;
    // Waits up to 500 times 20 ms, that is 10 s, and stops as soon as the process id can be read.
    for (int wait = 0; wait < 500 && child <= 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::vector<std::string> pid = test::FileLines(hang);
        if (!pid.empty())
            child = static_cast<pid_t>(std::stol(pid[0]));
    }
    ASSERT_GT(child, 0) << "Wine was not started";
    EXPECT_EQ(scratchLeft().size(), 1u);
    ::kill(tool, SIGKILL);
    ::waitpid(tool, nullptr, 0);
    // The child belongs to the killed tool and not to this test, so waitpid cannot be used for it
    // and its end is watched for up to five seconds.
    EXPECT_TRUE(test::ProcessEnds(child, std::chrono::seconds(5))) << "the Wine child outlived the tool";
    ASSERT_EQ(scratchLeft().size(), 1u) << "a killed run leaves its folder";

    // Run without FAKE_WINE_HANG, so this save finishes. The killed tool has been reaped above, so
    // its process id no longer belongs to a process when the leftover folder is judged.
    const test::ProcessResult r = test::RunProcess(TARDO_MACRO, {"recorded", "save", file}, options());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(scratchLeft().empty()) << ::testing::PrintToString(scratchLeft());

    // A file write removes one too, once the server is gone: the folder of
    // a process that has ended.
    const pid_t ended = ::fork();
    // The child ends at once and is reaped, which yields a process id that was real and is no
    // longer in use.
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // Built like the tool's own folder names, with the process id after the prefix. The folder
    // inside it makes the removal deal with one that is not empty.
    const fs::path stale = m_dir / "tmp" / ("velquin-reg-" + std::to_string(ended) + "-abcdef");
    fs::create_directories(stale / "inside");
    // Without a server the next save writes user.reg itself, and this route has to clear leftovers
    // as well.
    server.stop();
    EXPECT_EQ(test::RunProcess(TARDO_MACRO, {"recorded", "save", file}, options()).exitCode, 0);
    EXPECT_TRUE(scratchLeft().empty()) << ::testing::PrintToString(scratchLeft());
}

} // namespace
} // namespace velquin
