#pragma once
// Stand-ins for Wine that need no Wine: a process that looks like a prefix's
// running server, and a script in place of the wine loader (VELQUIN_WINE)
// that notes each run and answers the reg commands the registry uses.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velquin::test {

// A child process named `name` that works in the prefix's server folder
// <tempDir>/<debianName>/server-<dev>-<ino> (the name kept in
// <prefix>/wineserver, as Debian's Wine does) and holds the write lock on its
// "lock" there, as a running server does. Killed by the destructor.
class FakeWineServer {
public:
    FakeWineServer(const std::filesystem::path& prefix, const std::filesystem::path& tempDir,
                   const char* name = "wineserver64", const char* debianName = "wine-fake")
    {
        struct stat info { };
        if (::stat(prefix.c_str(), &info) != 0)
            return;
        char leaf[64];
        std::snprintf(leaf, sizeof leaf, "server-%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                      static_cast<unsigned long long>(info.st_ino));
        std::ofstream(prefix / "wineserver", std::ios::binary) << debianName;
        m_folder = tempDir / debianName / leaf;
        std::filesystem::create_directories(m_folder);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(1);
            ::prctl(PR_SET_NAME, name);
            if (::chdir(m_folder.c_str()) != 0)
                ::_exit(1);
            const int fd = ::open("lock", O_RDWR | O_CREAT, 0600);
            struct flock lock { };
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_len = 1;
            if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0)
                ::_exit(1);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        if (m_pid < 0 || ::read(ready[0], &byte, 1) != 1)
            stop();
        ::close(ready[0]);
    }
    FakeWineServer(const FakeWineServer&) = delete;
    FakeWineServer& operator=(const FakeWineServer&) = delete;
    ~FakeWineServer() { stop(); }

    bool running() const { return m_pid > 0; }
    const std::filesystem::path& folder() const { return m_folder; }
    void stop()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
};

// A script for VELQUIN_WINE. Each run appends "<TMPDIR>|<arguments>" to
// $FAKE_WINE_LOG. "reg export" copies $FAKE_WINE_EXPORT to the file named
// (and fails when there is none); "reg query" succeeds for HKCU\Software and,
// while $FAKE_WINE_HAS_KEY is set, for any key; "reg import" copies the file
// named to $FAKE_WINE_IMPORTED, and when $FAKE_WINE_HANG is set, writes its
// process id there and sleeps for a minute instead of ending.
inline void WriteFakeWine(const std::filesystem::path& script)
{
    std::ofstream(script, std::ios::binary) << R"sh(#!/bin/sh
printf '%s|%s\n' "$TMPDIR" "$*" >> "$FAKE_WINE_LOG"
unix() { printf '%s' "$1" | sed 's|^Z:||; s|\\|/|g'; }
case "$2" in
export)
    [ -f "$FAKE_WINE_EXPORT" ] || exit 1
    cp "$FAKE_WINE_EXPORT" "$(unix "$4")" ;;
query)
    [ "$3" = 'HKCU\Software' ] || [ -n "$FAKE_WINE_HAS_KEY" ] || exit 1 ;;
import)
    cp "$(unix "$3")" "$FAKE_WINE_IMPORTED"
    if [ -n "$FAKE_WINE_HANG" ]; then
        echo $$ > "$FAKE_WINE_HANG"
        exec sleep 60
    fi ;;
esac
exit 0
)sh";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

// The lines of a file, none when it is missing.
inline std::vector<std::string> FileLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// True once the process is gone or a zombie, waiting up to `limit`.
inline bool ProcessEnds(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string content;
        std::getline(stat, content);
        const std::size_t close = content.rfind(')');
        if (!stat || close == std::string::npos || content.size() < close + 3 || content[close + 2] == 'Z'
            || content[close + 2] == 'X')
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace velquin::test
