#include "platform/BoundedRead.h"

#include <algorithm>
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

BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes)
{
    bytes.clear();
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {BoundedReadStatus::Missing, error};
        return {BoundedReadStatus::Unreadable, error};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return {BoundedReadStatus::Unreadable, errno};
    if (!S_ISREG(status.st_mode))
        return {BoundedReadStatus::NotRegular, 0};
    if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > maxSize)
        return {BoundedReadStatus::TooLarge, 0};

    // Read what is there, one byte beyond the limit, so that a file that grew
    // since fstat is refused rather than cut.
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxSize)
                break;
            bytes.resize(std::min(maxSize + 1, bytes.size() * 2));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            bytes.clear();
            return {BoundedReadStatus::Unreadable, error};
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    if (filled > maxSize) {
        bytes.clear();
        return {BoundedReadStatus::TooLarge, 0};
    }
    return {BoundedReadStatus::Ok, 0};
}

} // namespace velquin
