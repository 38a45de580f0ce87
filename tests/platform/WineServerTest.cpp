// The registry of a Wine prefix whose server runs: reads and writes go
// through Wine, so the server's copy changes and its next save keeps it.

#include "platform/WineServer.h"
#include "../support/ScratchWine.h"
#include "platform/RegistryDocument.h"
#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "platform/WineRegistry.h"
#include "support/EnvScope.h"
#include "support/FakeWine.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr std::string_view kCommon = "Software\\EmSoft\\EmEditor v3\\Common";
const std::string kWineCommon = "HKCU\\" + std::string(kCommon);

using test::EnvScope;

// Byte i is i * 7 + seed cut to eight bits, so Macro(10, 3) starts 3, 10, 17, 24. Tests pass
// different seeds so that data from one write cannot be mistaken for data from another.
std::vector<std::uint8_t> Macro(std::size_t bytes, std::uint8_t seed)
{
    std::vector<std::uint8_t> data(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
    return data;
}

TEST(WineServerTest, NoServerForAFolderWithoutOne)
{
    test::ScratchDir dir;
    EXPECT_FALSE(WineServerRunning(dir.path()));
    EXPECT_FALSE(WineServerRunning(dir / "missing"));
    EXPECT_TRUE(WineServerFolders(dir / "missing").empty());
    // A name in <prefix>/wineserver that leaves its folder is not followed.
    test::WriteFile(dir / "wineserver", "../etc");
    const auto folders = WineServerFolders(dir.path());
    // Fatal on a wrong size, because folders[0] below must not be read from an empty list.
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(folders[0].string().starts_with("/tmp/.wine-"));
}

// Where a running server is looked for: the usual folders, and the working
// folder of the user's wineserver processes wherever TMPDIR put it.
struct ServerCase {
    const char* name;
    bool otherTempDir;       // the server's TMPDIR is not ours
    const char* processName; // of the stand-in server
    bool stopped;
    // Expected of both FindWineServer and WineServerRunning, which have to agree in every case.
    bool found;

    // GoogleTest finds this through argument-dependent lookup and prints the case's name in its
    // messages instead of the struct's raw bytes.
    friend void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }
};

class FindWineServerTest : public ::testing::TestWithParam<ServerCase> { };

TEST_P(FindWineServerTest, FindsTheServerOfThePrefix)
{
    const ServerCase& c = GetParam();
    test::ScratchDir dir;
    fs::create_directories(dir / "prefix");
    fs::create_directories(dir / "ours");
    // Stays set for the whole test, so the search sees dir/ours as the temporary folder even when
    // the server was given dir/other.
    EnvScope tmp("TMPDIR", (dir / "ours").string());
    const fs::path serverTemp = dir / (c.otherTempDir ? "other" : "ours");
    test::FakeWineServer server(dir / "prefix", serverTemp, c.processName);
    ASSERT_TRUE(server.running());
    if (c.stopped)
        server.stop();

    const std::optional<WineServer> found = FindWineServer(dir / "prefix");
    EXPECT_EQ(found.has_value(), c.found);
    EXPECT_EQ(WineServerRunning(dir / "prefix"), c.found);
    // Testing c.found as well keeps an unexpected find to the failures already reported above,
    // without comparing folders that have no expected value.
    if (found && c.found) {
        // Both sides are made canonical so that a symbolic link in the temporary path does not
        // make one folder look like two.
        EXPECT_EQ(fs::canonical(found->folder), fs::canonical(server.folder()));
        EXPECT_EQ(found->tempDir, serverTemp) << "Wine must run with the server's TMPDIR to reach it";
    }
    EXPECT_FALSE(WineServerRunning(dir / "ours")) << "another folder's server";
}

// Both wineserver64 and wineserver are accepted as process names, while sleep in the same kind of
// folder is not: the folder alone does not make a process a server. The stopped cases cover both
// temporary folders, so neither way of searching may report a server that has ended.
INSTANTIATE_TEST_SUITE_P(Places, FindWineServerTest,
                         ::testing::Values(ServerCase{"BelowOurTmpdir", false, "wineserver64", false, true},
                                           ServerCase{"BelowAnotherTmpdir", true, "wineserver64", false, true},
                                           ServerCase{"UpstreamProcessName", true, "wineserver", false, true},
                                           ServerCase{"AnotherProgramInTheFolder", true, "sleep", false, false},
                                           ServerCase{"StoppedBelowOurTmpdir", false, "wineserver64", true, false},
                                           ServerCase{"StoppedBelowAnotherTmpdir", true, "wineserver64", true, false}),
                         [](const ::testing::TestParamInfo<ServerCase>& param) {
                             // Becomes part of the test's name, where GoogleTest takes only
                             // letters, digits and underscores; hence the case names without
                             // spaces.
                             return std::string(param.param.name);
                         });

// Puts a zero byte after each char, which is little-endian UTF-16 for ASCII text only: "A" becomes
// 41 00. No byte order mark is added, so the result also serves as a substring to look for inside
// a larger file.
std::string Utf16Text(std::string_view text)
{
    std::string bytes;
    for (char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// Opening the recorded macro opens the key (creating it) and reads the
// value: one Wine process, and a second only to create a missing key.
TEST(WineServerTest, OpeningAKeyAndReadingAValueStartsOneWineProcess)
{
    test::ScratchDir dir;
    fs::create_directories(dir / "prefix");
    test::WriteFile(dir / "prefix" / "system.reg", "WINE REGISTRY Version 2\n");
    fs::create_directories(dir / "tmp");
    test::WriteFakeWine(dir / "wine");
    test::WriteFile(dir / "export.reg",
                    "\xFF\xFE"
                        + Utf16Text("Windows Registry Editor Version 5.00\r\n\r\n"
                                    "[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditor v3\\Common]\r\n"
                                    "\"QuickMacro\"=hex:02,00\r\n\r\n"));
    EnvScope tmp("TMPDIR", (dir / "tmp").string());
    EnvScope wine("VELQUIN_WINE", (dir / "wine").string());
    EnvScope log("FAKE_WINE_LOG", (dir / "log").string());
    EnvScope imported("FAKE_WINE_IMPORTED", (dir / "imported.reg").string());
    test::FakeWineServer server(dir / "prefix", dir / "tmp");
    ASSERT_TRUE(server.running());
    RegistryStore store(RegistryLocation{dir / "prefix" / "user.reg", dir / "prefix", "test"});
    {
        // Set for this block only. Once it ends, the fake Wine has no export to hand out, and the
        // same key then counts as missing.
        EnvScope exported("FAKE_WINE_EXPORT", (dir / "export.reg").string());
        EXPECT_EQ(store.openKeyAndReadValue(kCommon, "QuickMacro"), (RegValue{REG_BINARY, {0x02, 0x00}}));
        // The log gets one line per Wine run, so a single line shows that the key and its value
        // came out of one export.
        EXPECT_EQ(test::FileLines(dir / "log").size(), 1u);
    }
    // Starts the count afresh; with the first run still in the log, the check below would find
    // three lines instead of two.
    fs::remove(dir / "log");
    EXPECT_EQ(store.openKeyAndReadValue(kCommon, "QuickMacro"), std::nullopt);
    const std::vector<std::string> runs = test::FileLines(dir / "log");
    ASSERT_EQ(runs.size(), 2u);
    // The order matters: the export asks whether the key is there, and only its absence leads to
    // the import that creates it.
    EXPECT_THAT(runs[0], HasSubstr("|reg export " + kWineCommon + " "));
    EXPECT_THAT(runs[1], HasSubstr("|reg import "));
    // The blank line straight after the key's header shows that the key is imported without
    // values; opening it must not invent a QuickMacro.
    EXPECT_THAT(test::ReadFile(dir / "imported.reg"),
                HasSubstr(Utf16Text("\r\n[HKEY_CURRENT_USER\\" + std::string(kCommon) + "]\r\n\r\n")))
        << "the missing key is created, as opening it does";
    EXPECT_FALSE(fs::exists(dir / "prefix" / "user.reg")) << "the file is the server's";
}

// One prefix for the whole story: creating it takes Wine 8 to 15 s.
TEST(WineServerTest, WhileTheServerRunsTheRegistryGoesThroughWine)
{
    test::ScratchDir dir;
    test::ScratchWine wine(dir.path());
    if (!wine.installed())
        GTEST_SKIP() << "Wine is not installed; `make test` installs the wine64 package";
    const test::ProgramRun created = wine.create();
    ASSERT_EQ(created.status, 0) << created.output;
    const RegistryLocation location{wine.userReg(), wine.prefix(), "test"};
    // Keeps a VELQUIN_WINE set outside the test from choosing which Wine the store runs.
    EnvScope noOverride("VELQUIN_WINE", nullptr);

    // The next block is about writing to the file directly, which holds only while no server is
    // up.
    ASSERT_FALSE(WineServerRunning(wine.prefix()));
    {
        SCOPED_TRACE("no server: the file, and no Wine needed");
        // Names a program that does not exist, so the write and the reads below could not succeed
        // if they needed Wine.
        EnvScope noWine("VELQUIN_WINE", "/nonexistent/wine");
        RegistryStore store(location);
        const std::vector<std::uint8_t> first = Macro(40, 1);
        store.writeBinary(kCommon, "QuickMacro", first);
        // A second store, given just the path, reads what really reached the file; the first one
        // could answer from what it holds in memory.
        EXPECT_EQ(RegistryStore(wine.userReg()).readValue(kCommon, "QuickMacro")->data, first);
        EXPECT_EQ(store.readValue(kCommon, "QuickMacro")->data, first);
        ASSERT_FALSE(WineServerRunning(wine.prefix())) << "nothing started a server";
    }

    ASSERT_TRUE(wine.startServer());
    ASSERT_TRUE(WineServerRunning(wine.prefix()));
    RegistryStore store(location);

    // Longer than any Windows command line can carry as hex digits.
    const std::vector<std::uint8_t> saved = Macro(30000, 2);
    {
        SCOPED_TRACE("a write is seen by Wine at once");
        // 30000 bytes make 60000 hex digits, while a Windows command line ends at 32767
        // characters, so the data cannot travel as an argument of reg add. This value is compared
        // again after the refused writes and after the server has stopped.
        store.writeBinary(kCommon, "QuickMacro", saved);
        const test::ProgramRun query = wine.wine({"reg", "query", kWineCommon, "/v", "QuickMacro"});
        ASSERT_EQ(query.status, 0) << query.output;
        EXPECT_THAT(query.output, HasSubstr("REG_BINARY    " + test::ScratchWine::QueryHex(saved) + "\r\n"));
    }
    {
        SCOPED_TRACE("a value Wine set a moment ago is what we read");
        // Set behind the store's back while the store object already exists, so an answer kept
        // from an earlier read would show up here as a wrong one.
        const test::ProgramRun add = wine.wine(
            {"reg", "add", kWineCommon, "/v", "Fresh", "/t", "REG_BINARY", "/d", "0200020061006200", "/f"});
        ASSERT_EQ(add.status, 0) << add.output;
        EXPECT_EQ(store.readValue(kCommon, "Fresh"),
                  (RegValue{REG_BINARY, {0x02, 0x00, 0x02, 0x00, 0x61, 0x00, 0x62, 0x00}}));
        // Neither Wine's own write nor reading another value of the same key has disturbed the
        // long one.
        EXPECT_EQ(store.readValue(kCommon, "QuickMacro")->data, saved);
    }
    {
        SCOPED_TRACE("types and names are kept both ways");
        // Japanese text, quotes and a backslash in one string: the first needs the right encoding,
        // the others escaping, on the way out and back.
        store.writeString(kCommon, "Text", "日本語 \"a\\b\"");
        store.writeDword(kCommon, "Count", 0x12345678);
        // The data is raw UTF-16 with its terminator, "%x%" in eight bytes; it has to come back
        // unexpanded and with its type.
        store.writeValue(kCommon, "Expand", RegValue{REG_EXPAND_SZ, {'%', 0, 'x', 0, '%', 0, 0, 0}});
        store.writeValue(kCommon, "Empty", RegValue{REG_BINARY, {}});
        EXPECT_EQ(store.readString(kCommon, "Text"), "日本語 \"a\\b\"");
        // A DWORD is held as four bytes with the lowest first, so 0x12345678 reads as 78 56 34 12.
        EXPECT_EQ(store.readValue(kCommon, "Count"), (RegValue{REG_DWORD, {0x78, 0x56, 0x34, 0x12}}));
        EXPECT_EQ(store.readValue(kCommon, "Expand"), (RegValue{REG_EXPAND_SZ, {'%', 0, 'x', 0, '%', 0, 0, 0}}));
        // A value without data is still a value. Only after the deletion below does reading it
        // give nullopt.
        EXPECT_EQ(store.readValue(kCommon, "Empty"), (RegValue{REG_BINARY, {}}));
        const test::ProgramRun query = wine.wine({"reg", "query", kWineCommon, "/v", "Count"});
        EXPECT_THAT(query.output, HasSubstr("REG_DWORD    0x12345678"));
        EXPECT_TRUE(store.deleteValue(kCommon, "Empty"));
        // The result tells whether there was something to delete; a second deletion is no error
        // and gives false.
        EXPECT_FALSE(store.deleteValue(kCommon, "Empty"));
        EXPECT_EQ(store.readValue(kCommon, "Empty"), std::nullopt);
    }
    {
        SCOPED_TRACE("keys");
        const std::string key = std::string(kCommon) + "\\Sub";
        // With false a missing key is only reported; with true on the next line it is created.
        EXPECT_FALSE(store.openKey(key, false));
        EXPECT_TRUE(store.openKey(key, true));
        EXPECT_TRUE(store.keyExists(key));
        store.deleteKey(key);
        EXPECT_FALSE(store.keyExists(key));
        EXPECT_TRUE(store.keyExists(kCommon)) << "the key above stays";
        // A missing key reads like a missing value, as nullopt. RegistryError is left for the
        // cases where Wine could not be asked.
        EXPECT_EQ(store.readValue("Software\\VelquinMissing", "QuickMacro"), std::nullopt);
    }
    {
        SCOPED_TRACE("no Wine to run: refused, nothing changed");
        // Taken before the refused write, to show below that the store does not fall back to the
        // file when Wine cannot be run.
        const std::string fileBefore = test::ReadFile(wine.userReg());
        EnvScope noWine("VELQUIN_WINE", "/nonexistent/wine");
        try {
            store.writeBinary(kCommon, "QuickMacro", Macro(10, 3));
            // Reached only if nothing was thrown. The catch form is used instead of EXPECT_THROW
            // because the message is examined too.
            ADD_FAILURE() << "the write was not refused";
        } catch (const RegistryError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Wine サーバーが動作中です"));
            EXPECT_THAT(error.what(),
                        HasSubstr("環境変数 VELQUIN_WINE の Wine のプログラム /nonexistent/wine を実行できません"));
            EXPECT_THAT(error.what(), HasSubstr("レジストリは何も変えていません"));
        }
        // Reads are refused as well: the file may lag behind the server's copy, so its content is
        // not offered as an answer.
        EXPECT_THROW(store.readValue(kCommon, "QuickMacro"), RegistryError);
        EXPECT_EQ(test::ReadFile(wine.userReg()), fileBefore);
    }
    {
        SCOPED_TRACE("a Wine that fails: refused");
        // Writes one word to stderr and exits with 3; the message has to carry both, as "3:
        // broken".
        test::WriteFile(dir / "false-wine", "#!/bin/sh\necho broken >&2\nexit 3\n");
        // WriteFile creates a plain file, and without the execute right this would test a program
        // that cannot be started instead of one that fails.
        fs::permissions(dir / "false-wine", fs::perms::owner_all);
        EnvScope brokenWine("VELQUIN_WINE", (dir / "false-wine").c_str());
        try {
            store.writeBinary(kCommon, "QuickMacro", Macro(10, 3));
            ADD_FAILURE() << "the write was not refused";
        } catch (const RegistryError& error) {
            EXPECT_THAT(error.what(), HasSubstr("「wine reg import」が失敗しました (終了コード 3: broken)"));
        }
        EXPECT_THROW(store.readValue(kCommon, "QuickMacro"), RegistryError);
    }
    // VELQUIN_WINE is back to unset here, and Wine's own tool is asked, so the answer does not
    // depend on the store that refused the writes.
    const test::ProgramRun query = wine.wine({"reg", "query", kWineCommon, "/v", "QuickMacro"});
    EXPECT_THAT(query.output, HasSubstr(test::ScratchWine::QueryHex(saved) + "\r\n"))
        << "the refused writes changed nothing";

    // The server saves its copy on the way out: our values are in the file.
    wine.stopServer();
    EXPECT_FALSE(WineServerRunning(wine.prefix()));
    const RegistryStore file(wine.userReg());
    EXPECT_EQ(file.readValue(kCommon, "QuickMacro")->data, saved);
    EXPECT_EQ(file.readString(kCommon, "Text"), "日本語 \"a\\b\"");
    // Fresh was set by reg add and never written by the store; its eight bytes show that the
    // server's save holds Wine's changes beside ours.
    EXPECT_EQ(file.readValue(kCommon, "Fresh")->data.size(), 8u);
}

// A Wine that does not do its work: the call fails with a message that says
// how, nothing is changed and nothing is left behind.
struct WineFailureCase {
    const char* name;
    const char* script; // the Wine program; nullptr: VELQUIN_WINE names a missing file
    std::chrono::seconds limit;
    std::string problem; // as the message says it; {wine} stands for the program
    bool leavesAChild;   // the script wrote its process id to $FAKE_WINE_PID

    friend void PrintTo(const WineFailureCase& c, std::ostream* os) { *os << c.name; }
};

class WineFailureTest : public ::testing::TestWithParam<WineFailureCase> {
protected:
    // The limit is set through a free function and outlives the test, so the one second of the
    // Hangs case would otherwise apply to later tests. TearDown also runs after a fatal assertion.
    void TearDown() override { SetWineTimeLimitForTesting(std::chrono::seconds(0)); }
};

TEST_P(WineFailureTest, IsReportedAndChangesNothing)
{
    const WineFailureCase& c = GetParam();
    test::ScratchDir dir;
    fs::create_directories(dir / "prefix");
    fs::create_directories(dir / "tmp");
    const fs::path program = dir / "wine";
    // A null script leaves the path without a file, which is the IsMissing case.
    if (c.script) {
        test::WriteFile(program, c.script);
        fs::permissions(program, fs::perms::owner_all);
    }
    EnvScope tmp("TMPDIR", (dir / "tmp").string());
    EnvScope wine("VELQUIN_WINE", program.string());
    EnvScope pid("FAKE_WINE_PID", (dir / "wine.pid").string());
    test::FakeWineServer server(dir / "prefix", dir / "tmp");
    // With no server the write would go to user.reg and succeed, and no failure of Wine would be
    // seen.
    ASSERT_TRUE(server.running());
    SetWineTimeLimitForTesting(c.limit);

    const fs::path userReg = dir / "prefix" / "user.reg";
    RegistryStore store(RegistryLocation{userReg, dir / "prefix", "test"});
    std::string problem = c.problem;
    // The scratch folder's path is known only now, not when the cases are listed, so the message
    // holds a placeholder; 6 is the length of "{wine}".
    if (const std::size_t at = problem.find("{wine}"); at != std::string::npos)
        problem.replace(at, 6, program.string());
    try {
        store.writeBinary(kCommon, "QuickMacro", Macro(10, 4));
        ADD_FAILURE() << "the write was not refused";
    } catch (const RegistryError& error) {
        // The whole text is compared, not a part: the prefix, the reason and the closing assurance
        // that nothing changed must all be there, in this order.
        EXPECT_EQ(std::string(error.what()),
                  "Wine 環境 " + (dir / "prefix").string()
                      + " の Wine サーバーが動作中です。動作中はレジストリを Wine を通して読み書きしますが、" + problem
                      + "。レジストリは何も変えていません。");
        // The error names the registry file the call was about, even though that file was never
        // created.
        EXPECT_EQ(error.file(), userReg);
    }
    EXPECT_FALSE(fs::exists(userReg)) << "the file is the server's";
    // Counts the entries directly below TMPDIR. The server's folder is the one allowed, so
    // anything the import put there must be gone after a failure too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "tmp"), fs::directory_iterator()), 1)
        << "only the server's folder; no scratch folder is left";
    if (c.leavesAChild) {
        const std::vector<std::string> child = test::FileLines(dir / "wine.pid");
        // Fatal, because child[0] is read next and the file has no line if the script never ran.
        ASSERT_EQ(child.size(), 1u) << "Wine was not started";
        // Five seconds are far less than the script's sleep of 30, so the process can only have
        // ended in time by being stopped.
        EXPECT_TRUE(test::ProcessEnds(static_cast<pid_t>(std::stol(child[0])), std::chrono::seconds(5)))
            << "the Wine program outlived its time limit";
    }
}

// Hangs uses exec so that sleep keeps the process id the shell wrote down. IsKilledBySignal ends
// by SIGKILL and so has no exit code to report. CannotBeStarted is an executable file whose
// interpreter is missing, so starting it fails with "No such file or directory" although the file
// is there; IsMissing has no file and gets a message naming the variable.
INSTANTIATE_TEST_SUITE_P(
    Ways, WineFailureTest,
    ::testing::Values(WineFailureCase{"Hangs", "#!/bin/sh\necho $$ > \"$FAKE_WINE_PID\"\nexec sleep 30\n",
                                      std::chrono::seconds(1), "「wine reg import」が 1 秒たっても終わりません", true},
                      WineFailureCase{"IsKilledBySignal", "#!/bin/sh\nkill -KILL $$\nsleep 30\n",
                                      std::chrono::seconds(0), "「wine reg import」が異常終了しました", false},
                      WineFailureCase{"CannotBeStarted", "#!/nonexistent/velquin-shell\n", std::chrono::seconds(0),
                                      "「wine reg import」を実行できません (No such file or directory)", false},
                      WineFailureCase{"IsMissing", nullptr, std::chrono::seconds(0),
                                      "環境変数 VELQUIN_WINE の Wine のプログラム {wine} を実行できません", false}),
    [](const ::testing::TestParamInfo<WineFailureCase>& param) { return std::string(param.param.name); });

TEST(RegFileTest, ValueLinesAsRegImportReadsThem)
{
    // An empty name stands for the key's default value, written as @. The bytes 1, 0, 0, 0 turn
    // into 00000001 because the text puts the highest digit first.
    EXPECT_EQ(RegFileValueLine("", RegValue{REG_DWORD, {1, 0, 0, 0}}), "@=dword:00000001");
    EXPECT_EQ(RegFileValueLine("a\"b\\", RegValue{REG_BINARY, {0x02, 0xff}}), "\"a\\\"b\\\\\"=hex:02,ff");
    // Strings go out as hex(1) with their terminator instead of as quoted text, so their bytes are
    // given exactly.
    EXPECT_EQ(RegFileValueLine("S", RegValue{REG_SZ, {'x', 0, 0, 0}}), "\"S\"=hex(1):78,00,00,00");
    EXPECT_EQ(RegFileValueLine("E", RegValue{REG_BINARY, {}}), "\"E\"=hex:");
    // Sixty bytes take 179 characters as hex with commas, enough to force more than one break.
    const std::string wrapped = RegFileValueLine("QuickMacro", RegValue{REG_BINARY, std::vector<std::uint8_t>(60, 2)});
    EXPECT_THAT(wrapped, HasSubstr(",\\\r\n  02,"));
    // Visits each physical line. The last one has no line break, so end becomes the size and start
    // then passes it, which ends the loop.
    for (std::size_t start = 0, end; start < wrapped.size(); start = end + 2) {
        end = wrapped.find("\r\n", start);
        if (end == std::string::npos)
            end = wrapped.size();
        // The line break itself is not counted, but the comma and backslash before it are.
        EXPECT_LE(end - start, 80u);
    }
}

// Unlike Utf16Text, starts with the byte order mark FF FE and takes 16-bit units, so Japanese text
// works: 日 is U+65E5 and becomes E5 65.
std::string Utf16(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST(RegFileTest, ExportsReadAsWineWritesThem)
{
    const std::string bytes = Utf16(u"Windows Registry Editor Version 5.00\r\n\r\n"
                                    u"[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditor v3\\Common]\r\n"
                                    u"@=\"def\"\r\n"
                                    u"\"D\"=dword:00000007\r\n"
                                    u"\"E\"=hex(2):78,00,00,00\r\n"
                                    u"\"QuickMacro\"=hex:02,00,\\\r\n  01,00\r\n"
                                    u"\"S\"=\"a\\\\b\\\"c日本\"\r\n\r\n"
                                    u"[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditor v3\\Common\\Sub]\r\n"
                                    u"\"Q\"=\"z\"\r\n\r\n");
    const std::optional<RegistryDocument> doc = ParseRegExport(bytes);
    ASSERT_TRUE(doc);
    // Quoted text comes back as UTF-16 bytes with a terminator added, the same form that hex data
    // for a string has.
    EXPECT_EQ(doc->value(kCommon, ""), (RegValue{REG_SZ, {'d', 0, 'e', 0, 'f', 0, 0, 0}}));
    // The export says "D" and the lookup "d": value names match without regard to case.
    EXPECT_EQ(doc->value(kCommon, "d"), (RegValue{REG_DWORD, {7, 0, 0, 0}}));
    EXPECT_EQ(doc->value(kCommon, "E"), (RegValue{REG_EXPAND_SZ, {'x', 0, 0, 0}}));
    // The data runs over a line ending in a backslash; both parts have to be joined into four
    // bytes.
    EXPECT_EQ(doc->value(kCommon, "QuickMacro"), (RegValue{REG_BINARY, {2, 0, 1, 0}}));
    EXPECT_EQ(doc->value(kCommon, "S"),
              (RegValue{REG_SZ, {'a', 0, '\\', 0, 'b', 0, '"', 0, 'c', 0, 0xE5, 0x65, 0x2C, 0x67, 0, 0}}));
    // Keys are looked up without HKEY_CURRENT_USER, and the second section's value belongs to Sub
    // and not to Common.
    EXPECT_EQ(doc->value(std::string(kCommon) + "\\Sub", "Q"), (RegValue{REG_SZ, {'z', 0, 0, 0}}));

    EXPECT_FALSE(ParseRegExport("")) << "empty";
    EXPECT_FALSE(ParseRegExport(Utf16(u"REGEDIT4\r\n"))) << "another header";
    // The header is right here, so it is the root alone that makes the parser give nullopt.
    EXPECT_FALSE(ParseRegExport(Utf16(u"Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\X]\r\n")))
        << "another root";
}

} // namespace
} // namespace velquin
