/*
 * Holds an exclusive flock for the lifetime of the object.
 */
#include "platform/FolderLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velquin {

FolderLock::FolderLock(const std::filesystem::path& folder)
{
    // O_CLOEXEC keeps the descriptor out of executed programs, which would otherwise hold the lock
    // on after this object is gone.
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        throw std::system_error(errno, std::generic_category(), folder.string());
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            // errno is saved because close may change it, and the close is needed because a
            // throwing constructor never runs the destructor.
            const int code = errno;
            ::close(m_fd);
            throw std::system_error(code, std::generic_category(), folder.string());
        }
    }
}

FolderLock::~FolderLock()
{
    ::close(m_fd);
}

} // namespace velquin
