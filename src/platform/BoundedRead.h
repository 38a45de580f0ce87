#pragma once
// Reads a whole file that must be a regular file of bounded size. A fifo, a
// device or a directory named where a file is expected is refused without
// being read, and the read never blocks.

#include <cstddef>
#include <filesystem>
#include <string>

namespace velquin {

enum class BoundedReadStatus {
    Ok,
    Missing,    // no such file (or a folder on the way is no folder)
    NotRegular, // a fifo, device, socket or directory
    TooLarge,   // more than the limit
    Unreadable, // cannot be opened or read; `error` holds errno
};

struct BoundedRead {
    BoundedReadStatus status = BoundedReadStatus::Unreadable;
    int error = 0; // errno of the failed call, 0 when none

    bool ok() const { return status == BoundedReadStatus::Ok; }
};

// Reads the whole file at `path` into `bytes` when it is a regular file of
// at most `maxSize` bytes (an empty file is read as empty). A symbolic link
// is followed. The open is non-blocking, so a fifo cannot hang the caller.
// A file that grows past the limit while it is read is refused, not cut.
// This is the status form of ReadWholeFile, for callers that word each case.
// `bytes` is empty unless the status is Ok.
BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes);

} // namespace velquin
