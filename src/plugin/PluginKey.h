#pragma once
// The plug-in's own registry key under HKEY_CURRENT_USER. Its one value,
// "Path", is the folder that holds the editor.

#include "ProgramPath.h"

#include <windows.h>

inline constexpr const wchar_t* kPluginKeyName = L"Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\ExecuteTARDO";
inline constexpr const wchar_t* kPathValueName = L"Path";

// Opens the key for reading and writing, creating it and its parents when
// missing. Returns null when it cannot be opened or created.
HKEY OpenPluginKey();

// Reads a text value into buffer, always zero-terminated. A missing value,
// one of another type or one longer than kFolderTextMax characters leaves the
// buffer as it was; the stored data need not end in a zero.
void QueryStringValue(HKEY key, const wchar_t* name, FolderText& buffer);

// Writes text as a text value whose length is that of the text, without the
// terminating zero. Without a key nothing happens. Returns false when writing
// fails.
bool SetStringValue(HKEY key, const wchar_t* name, const wchar_t* text);

// Reads the stored folder, or the empty text when none is stored.
void ReadStoredFolder(FolderText& folder);

// Removes the key with everything in it; the keys above it stay. Returns true
// also when there was no key.
bool DeletePluginKey();
