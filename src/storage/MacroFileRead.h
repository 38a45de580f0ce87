#pragma once
// This module reads macro files (*.eq3 and *.eqm) and checks their bytes
// before they are opened or imported.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// This is the largest macro file that is opened, imported or written.
inline constexpr std::size_t kMacroFileMaxSize = 65535;

// The outcome of reading a macro file is its image, or the message that the
// window shows when it refuses the file.
template <typename Unit>
struct MacroFileRead {
    std::vector<Unit> image;
    std::string refusal; // empty when the file was read

    bool ok() const { return refusal.empty(); }
    explicit operator bool() const { return ok(); }
};

// This reads a whole macro file of at most `maxSize` bytes into `bytes`. It
// returns "" on success, Message::FileMissing when there is no such file, and
// Message::FileUnusable when it is empty, larger than `maxSize`, not a regular
// file or cannot be read. It never blocks on a pipe or device.
std::string ReadMacroFileBytes(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes);

// This is true when the last extension of the file name is `extension`
// (".eq3") without regard to ASCII case; a name without a dot has none.
bool HasExtension(const std::filesystem::path& path, std::string_view extension);

// These are the checks of opening or importing a file on bytes already read.
// The file must hold 1 to kMacroFileMaxSize bytes, have the extension
// `extension` in any case and begin with `leadingBytes`, so a file shorter
// than the leading bytes is refused too. The result is Message::FileUnusable
// when a check fails, or "" when the file may be read.
std::string CheckMacroFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string_view extension,
                                std::string_view leadingBytes);

} // namespace velquin
