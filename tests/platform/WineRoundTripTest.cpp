// Wine's own registry tool and our store read and write the same user.reg.

#include "platform/RegistryDocument.h"
#include "platform/RegistryStore.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace velquin {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr std::string_view kCommon = "Software\\EmSoft\\EmEditor v3\\Common";
constexpr std::string_view kPlugin = "Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\ExecuteTARDO";

std::optional<fs::path> FindProgram(std::initializer_list<const char*> candidates)
{
    for (const char* candidate : candidates) {
        fs::path path(candidate);
        if (path.is_absolute()) {
            if (::access(candidate, X_OK) == 0)
                return path;
            continue;
        }
        const char* env = std::getenv("PATH");
        std::string_view dirs = env ? env : "/usr/bin:/bin";
        while (!dirs.empty()) {
            const auto colon = dirs.find(':');
            const fs::path full = fs::path(std::string(dirs.substr(0, colon))) / candidate;
            if (::access(full.c_str(), X_OK) == 0)
                return full;
            dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        }
    }
    return std::nullopt;
}

struct RunResult {
    int status = -1; // exit code, or -1 when killed or not started
    std::string output;
};

// Runs a program with the given environment, collecting its output (standard
// output and errors),
// killing it (by its process id) when it outlives the time limit.
RunResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env, std::chrono::seconds limit)
{
    RunResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& var : env)
        envp.push_back(const_cast<char*>(var.c_str()));
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }

    // Wine's server may inherit the output and outlive the program, so the
    // end of the program, not of its output, ends the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    const auto drain = [&] {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
    };
    int status = 0;
    bool killed = false;
    for (;;) {
        pollfd fd{pipeFds[0], POLLIN, 0};
        ::poll(&fd, 1, 100);
        drain();
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0)
            break;
        if (std::chrono::steady_clock::now() > deadline && !killed) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    drain();
    ::close(pipeFds[0]);
    if (!killed && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

std::string Utf16LeFileToUtf8(const std::string& bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                              | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    if (!units.empty() && units.front() == u'\xFEFF')
        units.erase(0, 1);
    return Utf16ToUtf8(units);
}

// The file's lines with the sections of `changed` keys reduced to the lines
// we did not write: their header and #time lines and the `values` dropped.
std::vector<std::string> LinesOutsideChanges(const std::string& content, const std::vector<std::string>& changed,
                                             const std::vector<std::string>& values)
{
    std::vector<std::string> kept;
    bool inChanged = false;
    bool inValue = false;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        end = end == std::string::npos ? content.size() : end + 1;
        const std::string line = content.substr(pos, end - pos);
        pos = end;
        if (inValue) {
            inValue = line.size() >= 2 && line[line.size() - 2] == '\\';
            continue;
        }
        if (line.starts_with('[')) {
            inChanged = false;
            for (const std::string& header : changed)
                inChanged = inChanged || line.starts_with(header);
            if (inChanged)
                continue;
        }
        if (inChanged) {
            if (line.starts_with("#time="))
                continue;
            bool isChangedValue = false;
            for (const std::string& value : values)
                isChangedValue = isChangedValue || line.starts_with(value);
            if (isChangedValue) {
                inValue = line.size() >= 2 && line[line.size() - 2] == '\\';
                continue;
            }
        }
        kept.push_back(line);
    }
    return kept;
}

class WineRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto wine = FindProgram({"/usr/lib/wine/wine64", "wine64"});
        auto server = FindProgram({"wineserver", "/usr/lib/wine/wineserver"});
        if (!wine || !server)
            GTEST_SKIP() << "Wine (wine64 and wineserver) is not installed; `make test` installs the wine64 package";
        m_wine = *wine;
        m_server = *server;
        m_prefix = m_dir / "prefix";
        for (char** var = environ; *var; ++var) {
            const std::string_view entry(*var);
            for (std::string_view drop : {"WINEPREFIX=", "WINEDEBUG=", "WINEDLLOVERRIDES=", "DISPLAY=",
                                          "WAYLAND_DISPLAY=", "LANG=", "LC_ALL=", "WINESERVER="})
                if (entry.starts_with(drop))
                    goto skip;
            m_env.emplace_back(entry);
        skip:;
        }
        m_env.push_back("WINEPREFIX=" + m_prefix.string());
        m_env.push_back("WINEDEBUG=-all");
        m_env.push_back("WINEDLLOVERRIDES=mscoree,mshtml=");
        m_env.push_back("LANG=C.UTF-8");
        m_env.push_back("LC_ALL=C.UTF-8");
        m_env.push_back("WINESERVER=" + m_server.string());
    }

    void TearDown() override
    {
        // Stop this prefix's server and wait for it, so that nothing writes
        // into the folder while it is removed.
        if (!m_server.empty() && fs::exists(m_prefix)) {
            RunProgram({m_server.string(), "-k"}, m_env, std::chrono::seconds(30));
            RunProgram({m_server.string(), "-w"}, m_env, std::chrono::seconds(30));
        }
    }

    RunResult Wine(std::vector<std::string> args, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        args.insert(args.begin(), m_wine.string());
        return RunProgram(args, m_env, limit);
    }

    // Waits until the server has written the registry to disk and ended.
    void WaitForServer()
    {
        const RunResult wait = RunProgram({m_server.string(), "-w"}, m_env, std::chrono::seconds(60));
        ASSERT_EQ(wait.status, 0) << "wineserver -w";
    }

    test::ScratchDir m_dir;
    fs::path m_prefix;
    fs::path m_wine;
    fs::path m_server;
    std::vector<std::string> m_env;
};

// One prefix for both directions: creating it takes Wine up to a minute.
TEST_F(WineRoundTripTest, RegToolAndStoreShareTheFile)
{
    const fs::path userReg = m_prefix / "user.reg";
    const std::string wineCommon = "HKCU\\" + std::string(kCommon);
    const std::string winePlugin = "HKCU\\" + std::string(kPlugin);

    // Wine writes, we read. The first call creates the prefix.
    RunResult add = Wine({"reg", "add", wineCommon, "/v", "QuickMacro", "/t", "REG_BINARY", "/d",
                          "02000100001002006100", "/f"},
                         std::chrono::seconds(240));
    ASSERT_EQ(add.status, 0) << add.output;
    add = Wine({"reg", "add", winePlugin, "/v", "Path", "/t", "REG_SZ", "/d", "C:\\ツール\\Velquin", "/f"});
    ASSERT_EQ(add.status, 0) << add.output;
    WaitForServer();

    {
        RegistryStore store(userReg);
        EXPECT_EQ(store.readValue(kCommon, "QuickMacro"),
                  (RegValue{REG_BINARY, {0x02, 0x00, 0x01, 0x00, 0x00, 0x10, 0x02, 0x00, 0x61, 0x00}}));
        EXPECT_EQ(store.readString(kPlugin, "Path"), "C:\\ツール\\Velquin");
    }

    // We write while the server is down, Wine reads.
    const std::string before = test::ReadFile(userReg);
    std::vector<std::uint8_t> macro{0x02, 0x00};
    for (int i = 0; i < 60; ++i) {
        macro.insert(macro.end(), {0x02, 0x00, static_cast<std::uint8_t>('a' + i % 26), 0x00});
    }
    {
        RegistryStore store(userReg);
        store.writeBinary(kCommon, "QuickMacro", macro);
        store.writeString(kPlugin, "Path", "D:\\ベルクイン\\bin\\");
        store.writeDword("Software\\VelquinTest\\New", "Count", 7);
    }
    const std::string after = test::ReadFile(userReg);
    const std::vector<std::string> changedKeys{"[Software\\\\EmSoft\\\\EmEditor v3\\\\Common]",
                                               "[Software\\\\EmSoft\\\\EmEditorPlugIns\\\\Quorvendal\\\\ExecuteTARDO]"};
    const std::vector<std::string> changedValues{"\"QuickMacro\"=", "\"Path\"="};
    std::vector<std::string> expected = LinesOutsideChanges(before, changedKeys, changedValues);
    std::vector<std::string> actual = LinesOutsideChanges(after, changedKeys, changedValues);
    ASSERT_GE(actual.size(), expected.size() + 4);
    EXPECT_EQ(actual[expected.size()], "\n");
    EXPECT_TRUE(actual[expected.size() + 1].starts_with("[Software\\\\VelquinTest\\\\New] "));
    actual.resize(expected.size());
    EXPECT_EQ(actual, expected) << "every line we did not write stays as it was";

    RunResult query = Wine({"reg", "query", wineCommon, "/v", "QuickMacro"});
    ASSERT_EQ(query.status, 0) << query.output;
    std::string hex;
    for (std::uint8_t byte : macro) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        hex += digits;
    }
    EXPECT_THAT(query.output, HasSubstr("REG_BINARY    " + hex + "\r\n"));

    query = Wine({"reg", "query", "HKCU\\Software\\VelquinTest\\New", "/v", "Count"});
    EXPECT_THAT(query.output, HasSubstr("REG_DWORD    0x7"));

    // reg export writes UTF-16, so the Japanese text arrives whole.
    const fs::path exported = m_dir / "plugin.reg";
    RunResult exportRun = Wine({"reg", "export", winePlugin, "Z:" + exported.string(), "/y"});
    ASSERT_EQ(exportRun.status, 0) << exportRun.output;
    EXPECT_THAT(Utf16LeFileToUtf8(test::ReadFile(exported)), HasSubstr("\"Path\"=\"D:\\\\ベルクイン\\\\bin\\\\\""));
    WaitForServer();

    // Whatever the server wrote back on its way out, the values are still ours.
    RegistryStore store(userReg);
    EXPECT_EQ(store.readValue(kCommon, "QuickMacro")->data, macro);
    EXPECT_EQ(store.readString(kPlugin, "Path"), "D:\\ベルクイン\\bin\\");
}

} // namespace
} // namespace velquin
