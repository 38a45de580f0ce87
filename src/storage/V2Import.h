#pragma once
// Import of EmEditor v2 macro files (*.eqm): "QMD\0", the marker 1, then
// byte-sized records with Shift-JIS texts.

#include "storage/MacroFileRead.h"
#include "storage/V2CmdIdTable.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// The checks of importing on bytes already read, in their order: size 5 to
// 65535, extension .eqm in any case, the first five bytes 51 4D 44 00 01.
// Returns the refusal message, or "" when the file may be imported.
std::string CheckV2Bytes(const std::filesystem::path& path, std::string_view bytes);

// Reads an *.eqm file: the v2 image (the bytes from offset 4, marker byte
// first), or the message the window shows ("このファイルは存在しません。" /
// "このファイルは開けません。").
MacroFileRead<std::uint8_t> ReadV2File(const std::filesystem::path& path);

// The macro a v2 image stands for: `start`, then its lines (a whole macro,
// see CommandList.h); the image's byte 0 (the marker) is not read. Every record gives one line; a type byte outside 1
// to 7 is skipped. A record cut off by the end keeps its texts (ending at the end of the image) and reads missing flag
// and mode bytes as 0; a cmdid or put record missing its number or character gives no line. Nothing beyond the image is
// read.
std::vector<std::string> DecodeV2Image(std::span<const std::uint8_t> image);

} // namespace velquin
