#include "storage/MacroFileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::string ReadMacroFileBytes(const std::filesystem::path& path, std::size_t maxSize,
                               std::string& bytes)
{
    bytes.clear();
    // Non-blocking, so that a fifo named like a macro file cannot hang us.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? kFileMissingMessage : kFileUnusableMessage;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return kFileUnusableMessage;
    if (status.st_size <= 0 || static_cast<std::size_t>(status.st_size) > maxSize)
        return kFileUnusableMessage;

    // Read what is there now, one byte beyond the limit, so a file that grew
    // since fstat is still refused rather than cut.
    bytes.resize(maxSize + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            bytes.clear();
            return kFileUnusableMessage;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    if (filled == 0 || filled > maxSize) {
        bytes.clear();
        return kFileUnusableMessage;
    }
    return {};
}

} // namespace velquin
