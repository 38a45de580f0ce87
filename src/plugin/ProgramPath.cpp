#include "ProgramPath.h"

#include <cwchar>
#include <windows.h>

bool BuildProgramPath(const wchar_t* folder, ProgramPath& path)
{
    path[0] = L'\0';
    const std::size_t folderLength = std::wcslen(folder);
    const bool needsBackslash = folderLength == 0 || folder[folderLength - 1] != L'\\';
    const std::size_t nameLength = std::wcslen(kProgramName);
    const std::size_t length = folderLength + (needsBackslash ? 1 : 0) + nameLength;
    if (length >= path.size())
        return false;
    wchar_t* out = path.data();
    std::wmemcpy(out, folder, folderLength);
    out += folderLength;
    if (needsBackslash)
        *out++ = L'\\';
    std::wmemcpy(out, kProgramName, nameLength + 1);
    return true;
}

bool ProgramPresent(const wchar_t* path)
{
    if (path == nullptr || *path == L'\0')
        return false;
    // A folder does not open without backup semantics, so only a file counts.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    const bool present = GetFileSizeEx(file, &size) && size.QuadPart > 0;
    CloseHandle(file);
    return present;
}
