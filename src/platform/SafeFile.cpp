#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin {

namespace fs = std::filesystem;

FileWriteError::FileWriteError(fs::path path, std::string reason)
    : std::runtime_error("ファイル " + path.string() + " を作成できません")
    , m_path(std::move(path))
    , m_reason(std::move(reason))
{
}

namespace {

// Closes a descriptor and removes the temporary file unless released.
class TempFile {
public:
    TempFile(int fd, std::string name) : m_fd(fd), m_name(std::move(name)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.empty())
            ::unlink(m_name.c_str());
    }
    int fd() const { return m_fd; }
    const std::string& name() const { return m_name; }
    int close()
    {
        int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }
    void release() { m_name.clear(); }

private:
    int m_fd;
    std::string m_name;
};

mode_t DefaultMode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

fs::path ResolveSymlinkChain(const fs::path& path)
{
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current;
        fs::path next = fs::read_symlink(current, ec);
        if (ec)
            return current;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current;
}

void ReplaceFileContents(const fs::path& target, std::string_view bytes)
{
    const fs::path real = ResolveSymlinkChain(target);
    const auto fail = [&](int error) {
        throw FileWriteError(target, std::strerror(error));
    };

    mode_t mode = DefaultMode();
    struct stat info {};
    const bool exists = ::stat(real.c_str(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode))
            fail(EISDIR);
        // A file the user may not write stays protected, as it would be if it
        // were opened for writing, although the rename itself would succeed.
        if (::access(real.c_str(), W_OK) != 0)
            fail(errno);
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        fail(errno);
    }

    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + real.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        fail(errno);
    TempFile temp(fd, pattern);

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(temp.fd(), data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Keep the owner of a shared file where we may; only root can give a
    // file away, so a failure here is no reason to stop.
    if (exists && (info.st_uid != ::geteuid() || info.st_gid != ::getegid())) {
        if (::fchown(temp.fd(), info.st_uid, info.st_gid) != 0) {
            // the new file stays ours
        }
    }
    if (::fchmod(temp.fd(), mode) != 0)
        fail(errno);
    if (::fsync(temp.fd()) != 0)
        fail(errno);
    if (temp.close() != 0)
        fail(errno);
    if (::rename(temp.name().c_str(), real.c_str()) != 0)
        fail(errno);
    temp.release();

    // Make the rename itself durable; the new file is in place either way.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::error_code* error)
{
    const auto failed = [&](int code) -> std::optional<std::string> {
        if (error)
            *error = std::error_code(code, std::generic_category());
        return std::nullopt;
    };
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            int code = errno;
            ::close(fd);
            return failed(code);
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (error)
        error->clear();
    return content;
}

} // namespace velquin
