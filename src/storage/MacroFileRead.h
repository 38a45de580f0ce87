#pragma once
// Reads macro files. The outcome is the file's image, or the message that the
// window shows when it refuses the file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace velquin {

template <typename Unit>
struct MacroFileRead {
    std::vector<Unit> image;
    std::string refusal; // empty when the file was read

    bool ok() const { return refusal.empty(); }
    explicit operator bool() const { return ok(); }
};

// Reads a whole macro file of at most `maxSize` bytes into `bytes`. Returns
// "" on success, Message::FileMissing when there is no such file, and
// Message::FileUnusable when it is empty, larger than `maxSize`, not a regular
// file or cannot be read. Never blocks on a pipe or device.
std::string ReadMacroFileBytes(const std::filesystem::path& path, std::size_t maxSize, std::string& bytes);

} // namespace velquin
