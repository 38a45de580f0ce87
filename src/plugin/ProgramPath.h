#pragma once
// Where the plug-in looks for the editor: a folder, then "/" unless the
// folder already ends in one, then "tardo", in a fixed buffer.

#include <cstddef>
#include <span>
#include <string_view>

namespace velquin {

inline constexpr std::size_t kProgramPathSize = 1024;  // the buffer, terminating zero included
inline constexpr std::size_t kFolderTextMax = 1023;    // bytes of a folder text
inline constexpr std::string_view kProgramName = "tardo";

// Writes the program path for folder into buffer, zero-terminated. When the
// folder is longer than kFolderTextMax bytes or the path would not fit, the
// buffer is left empty and the result is false: nothing is ever cut.
bool buildProgramPath(std::string_view folder, std::span<char, kProgramPathSize> buffer);

// True when path names a regular file that opens for reading and is not
// empty.
bool programPresent(const char* path);

} // namespace velquin
