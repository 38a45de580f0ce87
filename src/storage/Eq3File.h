#pragma once
// An *.eq3 macro file holds the four bytes "EQ3\0", then the quick-macro
// image.

#include "storage/MacroFileRead.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

inline constexpr std::array<std::uint8_t, 4> kEq3Header = {0x45, 0x51, 0x33, 0x00};

// This gives the bytes of the file that holds `image`: the header, then the
// units low byte first.
std::string Eq3FileBytes(std::span<const std::uint16_t> image);

// These are the checks of opening a file on bytes already read (see
// CheckMacroFileBytes): size 1 to 65535, extension .eq3 in any case, and the
// first five bytes 45 51 33 00 02. The result is the refusal message, or ""
// when the file may be opened.
std::string CheckEq3Bytes(const std::filesystem::path& path, std::string_view bytes);

// This reads an *.eq3 file for opening or inserting. The result is the image
// (the bytes from offset 4, an odd last byte ignored), or the message the
// window shows:
// "このファイルは存在しません。" for a missing file, "このファイルは開けません。"
// for one that is empty, too large, unreadable, not a regular file, of
// another extension or with the wrong header.
MacroFileRead<std::uint16_t> ReadEq3File(const std::filesystem::path& path);

} // namespace velquin
