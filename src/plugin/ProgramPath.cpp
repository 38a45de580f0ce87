#include "plugin/ProgramPath.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin {

bool buildProgramPath(std::string_view folder, std::span<char, kProgramPathSize> buffer)
{
    buffer[0] = '\0';
    if (folder.size() > kFolderTextMax)
        return false;
    const bool needsSlash = folder.empty() || folder.back() != '/';
    const std::size_t length = folder.size() + (needsSlash ? 1 : 0) + kProgramName.size();
    if (length >= buffer.size())
        return false;
    char* out = buffer.data();
    std::memcpy(out, folder.data(), folder.size());
    out += folder.size();
    if (needsSlash)
        *out++ = '/';
    std::memcpy(out, kProgramName.data(), kProgramName.size());
    out += kProgramName.size();
    *out = '\0';
    return true;
}

bool programPresent(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    // A folder opens for reading here too (and a pipe would block without
    // O_NONBLOCK); only a regular file with content counts.
    const bool present = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    ::close(fd);
    return present;
}

} // namespace velquin
