#pragma once
// An exclusive flock on a folder, held for one read-change-write of a file in
// it. The folder's inode stays while its files are replaced, so every writer
// of a file in the folder waits for the one before, whatever path it took,
// and nothing is left in the folder (a Wine prefix is the user's, not ours).

#include <filesystem>

namespace velquin {

class FolderLock {
public:
    // Waits until the lock is held. Throws std::system_error, naming the
    // folder, when the folder cannot be opened or locked.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int m_fd = -1;
};

} // namespace velquin
