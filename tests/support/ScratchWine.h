#pragma once
// A Wine prefix of one test in its own scratch folder, with its server kept
// running on request, and programs run with a time limit.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace velquin::test {

struct ProgramRun {
    int status = -1;    // exit code, or -1 when killed or not started
    std::string output; // standard output and errors
};

inline std::optional<std::filesystem::path> FindExecutable(std::initializer_list<const char*> candidates)
{
    for (const char* candidate : candidates) {
        if (*candidate == '/') {
            if (::access(candidate, X_OK) == 0)
                return std::filesystem::path(candidate);
            continue;
        }
        const char* env = std::getenv("PATH");
        std::string_view dirs = env ? env : "/usr/bin:/bin";
        while (!dirs.empty()) {
            const auto colon = dirs.find(':');
            const std::filesystem::path full = std::filesystem::path(std::string(dirs.substr(0, colon))) / candidate;
            if (::access(full.c_str(), X_OK) == 0)
                return full;
            dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        }
    }
    return std::nullopt;
}

// Runs `args` with `env` and `input` on standard input, killing it (by its
// process id) when it outlives `limit`. The end of the program, not of its
// output, ends the wait: Wine's server may inherit the output.
inline ProgramRun RunWithLimit(const std::vector<std::string>& args, const std::vector<std::string>& env,
                               std::chrono::seconds limit, const std::string& input = {})
{
    ProgramRun result;
    int out[2];
    int in[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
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
    ::close(out[1]);
    ::close(in[0]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(in[1]);
        return result;
    }
    ::signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0)
        result.output += "(standard input not written)";
    ::close(in[1]);

    const auto deadline = std::chrono::steady_clock::now() + limit;
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    const auto drain = [&] {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
    };
    int status = 0;
    bool killed = false;
    for (;;) {
        pollfd fd{out[0], POLLIN, 0};
        ::poll(&fd, 1, 50);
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
    ::close(out[0]);
    if (!killed && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// A prefix at <folder>/prefix. Create it once (8 to 15 s), keep its server
// running with startServer(), and the destructor stops the server and waits
// for it, so nothing writes into the folder while it is removed.
class ScratchWine {
public:
    explicit ScratchWine(const std::filesystem::path& folder)
        : m_prefix(folder / "prefix")
    {
        const auto wine = FindExecutable({"wine", "wine64", "/usr/lib/wine/wine64"});
        const auto server = FindExecutable({"wineserver", "/usr/lib/wine/wineserver"});
        if (wine && server) {
            m_wine = *wine;
            m_server = *server;
        }
        for (char** var = environ; *var; ++var) {
            const std::string_view entry(*var);
            bool keep = true;
            for (std::string_view drop : {"WINEPREFIX=", "WINEDEBUG=", "WINEDLLOVERRIDES=", "DISPLAY=",
                                          "WAYLAND_DISPLAY=", "WINESERVER=", "VELQUIN_"})
                keep = keep && !entry.starts_with(drop);
            if (keep)
                m_env.emplace_back(entry);
        }
        m_env.push_back("WINEPREFIX=" + m_prefix.string());
        m_env.push_back("WINEDEBUG=-all");
        m_env.push_back("WINEDLLOVERRIDES=mscoree,mshtml=");
        if (!m_server.empty())
            m_env.push_back("WINESERVER=" + m_server.string());
    }
    ScratchWine(const ScratchWine&) = delete;
    ScratchWine& operator=(const ScratchWine&) = delete;
    ~ScratchWine()
    {
        if (!m_server.empty() && std::filesystem::exists(m_prefix))
            stopServer();
    }

    bool installed() const { return !m_wine.empty(); }
    const std::filesystem::path& prefix() const { return m_prefix; }
    std::filesystem::path userReg() const { return m_prefix / "user.reg"; }
    const std::filesystem::path& wineProgram() const { return m_wine; }
    // The environment Wine runs in; `more` entries are added ("NAME=value").
    std::vector<std::string> env(std::initializer_list<std::string> more = {}) const
    {
        std::vector<std::string> env = m_env;
        env.insert(env.end(), more.begin(), more.end());
        return env;
    }

    // Sets (or replaces) one variable of the environment Wine runs in.
    void setEnv(const std::string& name, const std::string& value)
    {
        std::erase_if(m_env, [&](const std::string& var) { return var.starts_with(name + "="); });
        m_env.push_back(name + "=" + value);
    }

    ProgramRun wine(std::vector<std::string> args, std::chrono::seconds limit = std::chrono::seconds(60)) const
    {
        args.insert(args.begin(), m_wine.string());
        return RunWithLimit(args, m_env, limit);
    }
    // Makes the prefix (the first Wine program does) and waits until its
    // server has saved it and ended.
    ProgramRun create() const
    {
        ProgramRun run = wine({"reg", "query", "HKCU\\Software"}, std::chrono::seconds(240));
        if (run.status == 0)
            waitForServer();
        return run;
    }
    // Keeps a server running for the prefix for up to `seconds` without a
    // program; it puts itself in the background.
    bool startServer(int seconds = 120) const
    {
        return RunWithLimit({m_server.string(), "-p", std::to_string(seconds)}, m_env, std::chrono::seconds(30)).status
            == 0;
    }
    // Ends the server (it saves the registry first) and waits for it.
    void stopServer() const
    {
        RunWithLimit({m_server.string(), "-k"}, m_env, std::chrono::seconds(30));
        waitForServer();
    }
    bool waitForServer() const
    {
        return RunWithLimit({m_server.string(), "-w"}, m_env, std::chrono::seconds(60)).status == 0;
    }

    // The bytes of a REG_BINARY value as `wine reg query` prints them.
    static std::string QueryHex(const std::vector<std::uint8_t>& bytes)
    {
        std::string hex;
        for (std::uint8_t byte : bytes) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02X", byte);
            hex += digits;
        }
        return hex;
    }

private:
    std::filesystem::path m_prefix;
    std::filesystem::path m_wine;
    std::filesystem::path m_server;
    std::vector<std::string> m_env;
};

} // namespace velquin::test
