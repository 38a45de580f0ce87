#include "platform/WineServer.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin {

namespace fs = std::filesystem;

namespace {

// Returns the name that Debian's build keeps in <prefix>/wineserver. It is
// one folder name, read only when it is a plain single component.
std::string DebianTempName(const fs::path& prefix)
{
    std::ifstream in(prefix / "wineserver", std::ios::binary);
    std::string name;
    if (!in || !std::getline(in, name))
        return {};
    while (!name.empty() && (name.back() == '\r' || name.back() == '\n' || name.back() == ' '))
        name.pop_back();
    if (name.empty() || name.size() > 255 || name == "." || name == ".." || name.find('/') != std::string::npos
        || name.find('\0') != std::string::npos)
        return {};
    return name;
}

bool LockHeld(const fs::path& lockFile)
{
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct flock query { };
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    query.l_len = 0;
    const bool held = ::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

std::optional<std::string> ServerLeaf(const fs::path& prefix)
{
    struct stat info { };
    if (::stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    char leaf[64];
    std::snprintf(leaf, sizeof leaf, "server-%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return std::string(leaf);
}

// Returns the TMPDIR under which Debian's Wine looks for `folder`, which is
// the folder above the one named in <prefix>/wineserver.
fs::path TempDirOf(const fs::path& folder, const std::string& debianName)
{
    const fs::path parent = folder.parent_path();
    if (!debianName.empty() && parent.filename() == debianName)
        return parent.parent_path();
    return {};
}

// Finds a running process of this user whose name begins with "wineserver"
// (Debian names it wineserver64 or wineserver32) and whose working folder is
// named `leaf` and holds a held lock. That is the prefix's server, whatever
// TMPDIR it had.
std::optional<fs::path> ServerProcessFolder(const std::string& leaf)
{
    std::error_code error;
    const uid_t uid = ::getuid();
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        struct stat owner { };
        if (::stat(it->path().c_str(), &owner) != 0 || owner.st_uid != uid)
            continue;
        std::array<char, 32> comm{};
        {
            const int fd = ::open((it->path() / "comm").c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            const ssize_t got = ::read(fd, comm.data(), comm.size() - 1);
            ::close(fd);
            if (got <= 0 || std::string_view(comm.data(), static_cast<std::size_t>(got)).rfind("wineserver", 0) != 0)
                continue;
        }
        std::error_code linkError;
        const fs::path cwd = fs::read_symlink(it->path() / "cwd", linkError);
        if (linkError || cwd.filename() != leaf)
            continue;
        // Test the lock through the process's own view of the folder, so that
        // a server in another mount namespace is seen as well.
        if (LockHeld(it->path() / "cwd" / "lock"))
            return cwd;
    }
    return std::nullopt;
}

} // namespace

std::vector<fs::path> WineServerFolders(const fs::path& prefix)
{
    const std::optional<std::string> leaf = ServerLeaf(prefix);
    if (!leaf)
        return {};
    std::vector<fs::path> folders;
    folders.push_back(fs::path("/tmp") / (".wine-" + std::to_string(::getuid())) / *leaf);
    if (const std::string name = DebianTempName(prefix); !name.empty()) {
        folders.push_back(fs::path("/tmp") / name / *leaf);
        if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/' && fs::path(tmp) != "/tmp")
            folders.push_back(fs::path(tmp) / name / *leaf);
    }
    return folders;
}

std::optional<WineServer> FindWineServer(const fs::path& prefix)
{
    const std::optional<std::string> leaf = ServerLeaf(prefix);
    if (!leaf)
        return std::nullopt;
    const std::string debianName = DebianTempName(prefix);
    for (const fs::path& folder : WineServerFolders(prefix))
        if (LockHeld(folder / "lock"))
            return WineServer{folder, TempDirOf(folder, debianName)};
    if (std::optional<fs::path> folder = ServerProcessFolder(*leaf))
        return WineServer{*folder, TempDirOf(*folder, debianName)};
    return std::nullopt;
}

bool WineServerRunning(const fs::path& prefix)
{
    return FindWineServer(prefix).has_value();
}

} // namespace velquin
