#pragma once
// Builds the path where the plug-in looks for the editor: a folder, then a
// backslash unless the folder already ends in one, then "tardo".

#include <array>
#include <cstddef>
#include <string>
#include <windows.h>

inline constexpr std::size_t kFolderTextMax = 1023;   // characters of a folder text
inline constexpr std::size_t kProgramPathSize = 1024; // the path buffer, zero included
inline constexpr const wchar_t* kProgramName = L"tardo";

using FolderText = std::array<wchar_t, kFolderTextMax + 1>;
using ProgramPath = std::array<wchar_t, kProgramPathSize>;

// Writes the program path for folder into path, zero-terminated. When it
// would not fit, path is left empty and the result is false: nothing is cut.
bool BuildProgramPath(const wchar_t* folder, ProgramPath& path);

// Returns true when path names a file that opens for reading and is not empty.
bool ProgramPresent(const wchar_t* path);

// Returns the folder that holds the installed program (a Windows path), or
// "" when none is found. It looks in the bin folder of the tree the DLL is
// installed in (<tree>\lib\velquin\<arch>\ExecuteTARDO.dll), then, under
// Wine, in the user's ~/.local/bin, /usr/local/bin and /usr/bin.
std::wstring InstalledProgramFolder(HMODULE module);
