#pragma once
// Whole-file reads and crash-safe whole-file replacement.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace velquin {

// A file that could not be written. what() is the user's message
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

// Replaces the contents of `target` with `bytes`: a temporary file in the
// target's folder is written, flushed to disk and renamed over the target.
// A symbolic link is followed and the file it points to is replaced; an
// existing target keeps its permission bits (and its owner where the system
// allows), a new one gets 0666 less the umask; a target the user may not
// write is refused. The target's folder must exist. On any failure the old
// file is left as it was and FileWriteError (naming `target`) is thrown.
void ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// The whole file, or nullopt when it cannot be opened or read; `error`, when
// given, receives the reason (no_such_file_or_directory for a missing file).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::error_code* error = nullptr);

// `path` with every symbolic link along the chain at its end resolved (the
// folders above are left as they are). A path that is no link comes back.
std::filesystem::path ResolveSymlinkChain(const std::filesystem::path& path);

} // namespace velquin
