#pragma once
// Reads whole files and replaces them safely against crashes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace velquin {

// Thrown for a file that could not be written. what() is the user's message
// "ファイル <path> を作成できません"; reason() is the system's explanation.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(std::filesystem::path path, std::string reason);

    const std::filesystem::path& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

private:
    std::filesystem::path m_path;
    std::string m_reason;
};

// Replaces the contents of `target` with `bytes`. An unnamed temporary file
// in the target's folder is written, flushed to disk, given a name and
// renamed over the target; where the file system has no unnamed files, the
// temporary is named from the start. A writer killed between the last two
// steps leaves its temporary, which the next write to the same target
// removes. A file size limit or a full disk fails the write (SIGXFSZ is
// ignored for that). A symbolic link is followed and the file it points to
// is replaced. An existing target keeps its permission bits (and its owner
// where the system allows), and a new one gets 0666 less the umask. A target
// the user may not write is refused. The target's folder must exist. On any failure the old
// file is left as it was and FileWriteError (naming `target`) is thrown.
void ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// For tests: false makes ReplaceFileContents name its temporary from the
// start, as on a file system without unnamed files; true is the default.
void SetUnnamedTemporariesForTesting(bool allowed);

// The largest files that the programs read: the registry file (a user.reg of
// hundreds of megabytes does occur), Tardo.ini and a page of the help.
inline constexpr std::size_t kRegistryFileMaxSize = std::size_t{1} << 30; // 1 GiB
inline constexpr std::size_t kSettingsFileMaxSize = std::size_t{1} << 20; // 1 MiB
inline constexpr std::size_t kHelpFileMaxSize = std::size_t{4} << 20;     // 4 MiB

// Why a bounded read refused a file that exists. Each has a message for the user.
enum class ReadRefusal {
    NotRegularFile = 1, // a folder, fifo, device or socket
    TooLarge,           // larger than the limit of the read
};
const std::error_category& ReadRefusalCategory();
std::error_code make_error_code(ReadRefusal refusal);

// Tells one state of a file from another without reading it: the file
// (device and inode), its size, and its modification and change times.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modified = 0; // nanoseconds since the epoch
    std::int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// Returns the stamp of the file that `file` names now (following a link), or
// nullopt when it cannot be looked at.
std::optional<FileStamp> StampOfFile(const std::filesystem::path& file);

// Returns whether a later write to the file could leave `stamp` as it is.
// That is so when the file was changed so shortly before `readAt` (the
// wall-clock time just before its read began) that a change in the same tick
// of the file system's clock would not show in its times. Such a file must be
// read again to be compared.
bool StampMayHideChanges(const FileStamp& stamp, std::int64_t readAt);

// Returns the wall-clock time now, in nanoseconds since the epoch, as
// StampMayHideChanges takes it.
std::int64_t WallClockNow();

// Returns the whole file, or nullopt when it cannot be read. `error`, when
// given, receives the reason: no_such_file_or_directory for a missing file,
// ReadRefusal::NotRegularFile for anything but a regular file (never read,
// so a fifo or device cannot hang or flood the caller),
// ReadRefusal::TooLarge beyond `maxSize` bytes, not_enough_memory, or the
// system's error. `stamp`, when given, receives the file's stamp as it was
// read. The string has room for `spare` more bytes, so that a caller who
// edits the text in place does not make it move. Never throws.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxSize,
                                         std::error_code* error = nullptr, FileStamp* stamp = nullptr,
                                         std::size_t spare = 0);
// Reads with the largest limit, kRegistryFileMaxSize. Callers that know a
// smaller bound for their file give it.
inline std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::error_code* error)
{
    return ReadWholeFile(file, kRegistryFileMaxSize, error);
}

// Removes the temporary files of `target` that writers left when they were
// killed before they could rename them. A file is removed only when its
// writer is gone: its process has ended and it holds no lock on the file.
// ReplaceFileContents calls this.
void RemoveStaleTemporaries(const std::filesystem::path& target);

// Returns whether `name` (a file name without a folder) is a temporary file
// that ReplaceFileContents made for a target named `targetName`.
bool IsTemporaryOf(std::string_view name, std::string_view targetName);

// Returns `path` with every symbolic link of the chain at its end resolved;
// the folders above are left as they are. A path that is no link comes back
// unchanged.
std::filesystem::path ResolveSymlinkChain(const std::filesystem::path& path);

} // namespace velquin

template <>
struct std::is_error_code_enum<velquin::ReadRefusal> : std::true_type {
};
