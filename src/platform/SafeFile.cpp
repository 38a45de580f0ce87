#include "platform/SafeFile.h"

#include "i18n/Messages.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin {

namespace fs = std::filesystem;

FileWriteError::FileWriteError(fs::path path, std::string reason)
    : std::runtime_error(Say(Message::FileCannotCreate, path.string()))
    , m_path(std::move(path))
    , m_reason(std::move(reason))
{
}

namespace {

// Closes a descriptor and removes the temporary file unless released.
class TempFile {
public:
    TempFile(int fd, std::string name)
        : m_fd(fd)
        , m_name(std::move(name))
    {
    }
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
    void setName(std::string name) { m_name = std::move(name); }
    void release() { m_name.clear(); }

private:
    int m_fd;
    std::string m_name;
};

std::atomic<bool> g_unnamedTemporaries{true};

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

namespace {

// Temporaries are named ".<target>.tmp-<pid>-<random>": the pid tells a
// later writer whether the one that made it may still be at work.
std::string TemporaryPrefix(std::string_view targetName)
{
    return "." + std::string(targetName) + ".tmp-";
}

// A write to a file beyond the size limit fails with EFBIG instead of
// ending the process; a handler the program set stays.
void IgnoreFileSizeSignal()
{
    struct sigaction current { };
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
        && current.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

std::string Reason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return Say(Message::DiskFull);
    case EFBIG: return Say(Message::FileSizeLimit);
    default: return std::strerror(error);
    }
}

bool WriteAll(int fd, std::string_view bytes, int& error)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string RandomSuffix()
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix += kChars[device() % (sizeof kChars - 1)];
    return suffix;
}

bool ProcessAlive(long pid)
{
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

bool IsTemporaryOf(std::string_view name, std::string_view targetName)
{
    const std::string prefix = TemporaryPrefix(targetName);
    if (!name.starts_with(prefix))
        return false;
    std::string_view rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size())
        return false;
    return std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(dash),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void RemoveStaleTemporaries(const fs::path& target)
{
    const fs::path real = ResolveSymlinkChain(target);
    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
    const std::string targetName = real.filename().string();
    const std::string prefix = TemporaryPrefix(targetName);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryOf(name, targetName))
            continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid == ::getpid() || ProcessAlive(pid))
            continue;
        // The lock is the writer's own: held from before the name appears
        // until it is closed, so a process that merely reuses the pid of a
        // dead writer cannot make us keep the file, nor can we take a live
        // writer's file in another pid namespace.
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened { };
        struct stat named { };
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
            && ::lstat(it->path().c_str(), &named) == 0 && named.st_ino == opened.st_ino
            && named.st_dev == opened.st_dev)
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

void SetUnnamedTemporariesForTesting(bool allowed)
{
    g_unnamedTemporaries.store(allowed);
}

void ReplaceFileContents(const fs::path& target, std::string_view bytes)
{
    IgnoreFileSizeSignal();
    const fs::path real = ResolveSymlinkChain(target);
    const auto fail = [&](int error) { throw FileWriteError(target, Reason(error)); };

    mode_t mode = DefaultMode();
    struct stat info { };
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
    RemoveStaleTemporaries(real);
    const std::string name = (folder / (TemporaryPrefix(real.filename().string()) + std::to_string(::getpid()) + "-"))
                                 .string();

    // Writes the bytes into the temporary, with the target's mode and owner,
    // and flushes them to disk.
    const auto fill = [&](TempFile& temp) {
        // Held until the file is closed, after the rename: tells a later
        // writer that this temporary is alive.
        ::flock(temp.fd(), LOCK_EX | LOCK_NB);
        int error = 0;
        if (!WriteAll(temp.fd(), bytes, error))
            fail(error);
        // Keep the owner of a shared file where we may; only root can give
        // a file away, so a failure here is no reason to stop.
        if (exists && (info.st_uid != ::geteuid() || info.st_gid != ::getegid())) {
            if (::fchown(temp.fd(), info.st_uid, info.st_gid) != 0) {
                // the new file stays ours
            }
        }
        if (::fchmod(temp.fd(), mode) != 0)
            fail(errno);
        if (::fsync(temp.fd()) != 0)
            fail(errno);
    };

    // Unnamed first: a writer killed before the name is given leaves nothing.
    std::optional<TempFile> temp;
    const bool unnamed = g_unnamedTemporaries.load();
    const int unnamedFd = unnamed ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1;
    if (unnamedFd >= 0) {
        temp.emplace(unnamedFd, std::string());
        fill(*temp);
        // A name of its own first: linkat cannot replace an existing file.
        const std::string self = "/proc/self/fd/" + std::to_string(temp->fd());
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string candidate = name + RandomSuffix();
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0
                || ::linkat(temp->fd(), "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0) {
                temp->setName(std::move(candidate));
                break;
            }
            if (errno != EEXIST)
                break;
        }
        if (temp->name().empty())
            temp.reset(); // no /proc and no right to link by descriptor
    } else if (unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        fail(errno);
    }
    if (!temp) {
        // A file system without unnamed files: named from the start.
        std::string pattern = name + "XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            fail(errno);
        temp.emplace(fd, pattern);
        fill(*temp);
    }

    if (::rename(temp->name().c_str(), real.c_str()) != 0)
        fail(errno);
    temp->release();
    if (temp->close() != 0)
        fail(errno);

    // Make the rename itself durable; the new file is in place either way.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

namespace {

class ReadRefusalCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "velquin.read"; }
    std::string message(int value) const override
    {
        switch (static_cast<ReadRefusal>(value)) {
        case ReadRefusal::NotRegularFile: return Say(Message::NotRegularFile);
        case ReadRefusal::TooLarge: return Say(Message::FileTooLarge);
        }
        return Say(Message::CannotRead);
    }
};

} // namespace

const std::error_category& ReadRefusalCategory()
{
    static const ReadRefusalCategoryImpl category;
    return category;
}

std::error_code make_error_code(ReadRefusal refusal)
{
    return {static_cast<int>(refusal), ReadRefusalCategory()};
}

namespace {

FileStamp StampOf(const struct stat& status)
{
    const auto nanoseconds = [](const struct timespec& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

} // namespace

std::optional<FileStamp> StampOfFile(const fs::path& file)
{
    struct stat status { };
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return StampOf(status);
}

bool StampMayHideChanges(const FileStamp& stamp, std::int64_t readAt)
{
    // A write sets both times to the tick it happens in, so a stamp of which
    // either time lies a whole tick before the read would change. Two seconds
    // cover the coarsest clock of the file systems in use (FAT); the others
    // tick far finer, and a file read well after its last change is the
    // common case.
    constexpr std::int64_t kCoarsestTick = 2'000'000'000;
    return std::min(stamp.modified, stamp.changed) > readAt - kCoarsestTick;
}

std::int64_t WallClockNow()
{
    struct timespec now { };
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::size_t maxSize, std::error_code* error,
                                         FileStamp* stamp, std::size_t spare)
{
    const auto failed = [&](std::error_code code) -> std::optional<std::string> {
        if (error)
            *error = code;
        return std::nullopt;
    };
    const auto system = [](int code) { return std::error_code(code, std::generic_category()); };

    // Non-blocking, so that a fifo in the file's place cannot hang us; it is
    // refused below without a read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failed(system(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        return failed(system(errno));
    if (!S_ISREG(status.st_mode))
        return failed(ReadRefusal::NotRegularFile);
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxSize)
        return failed(ReadRefusal::TooLarge);

    try {
        // What is there now, up to one byte beyond the limit, so that a file
        // that grew since fstat is refused rather than cut.
        std::string content;
        const auto size = static_cast<std::size_t>(status.st_size);
        content.reserve(size + std::max<std::size_t>(spare, 1));
        content.resize(size + 1);
        std::size_t filled = 0;
        for (;;) {
            if (filled == content.size()) {
                if (filled > maxSize)
                    return failed(ReadRefusal::TooLarge);
                content.resize(std::min(maxSize + 1, std::max(filled * 2, filled + 65536)));
            }
            const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return failed(system(errno));
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        if (filled > maxSize)
            return failed(ReadRefusal::TooLarge);
        content.resize(filled);
        if (error)
            error->clear();
        if (stamp)
            *stamp = StampOf(status);
        return content;
    } catch (const std::bad_alloc&) {
        return failed(std::make_error_code(std::errc::not_enough_memory));
    }
}

} // namespace velquin
