#include "platform/WineServer.h"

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

// The name Debian's build keeps in <prefix>/wineserver: one folder name, read
// only when it is a plain single component.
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

} // namespace

std::vector<fs::path> WineServerFolders(const fs::path& prefix)
{
    struct stat info { };
    if (::stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    char leaf[64];
    std::snprintf(leaf, sizeof leaf, "server-%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));

    std::vector<fs::path> folders;
    folders.push_back(fs::path("/tmp") / (".wine-" + std::to_string(::getuid())) / leaf);
    if (const std::string name = DebianTempName(prefix); !name.empty()) {
        folders.push_back(fs::path("/tmp") / name / leaf);
        if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/' && fs::path(tmp) != "/tmp")
            folders.push_back(fs::path(tmp) / name / leaf);
    }
    return folders;
}

bool WineServerRunning(const fs::path& prefix)
{
    for (const fs::path& folder : WineServerFolders(prefix))
        if (LockHeld(folder / "lock"))
            return true;
    return false;
}

} // namespace velquin
