/*
 * Builds the editor's full path from a folder, tests whether a program is there, and searches the
 * usual install places for one. The search tries its candidate folders in order, passing each
 * through BuildProgramPath and ProgramPresent, and the first hit wins.
 */
#include "ProgramPath.h"

#include <cwchar>
#include <vector>

bool BuildProgramPath(const wchar_t* folder, ProgramPath& path)
{
    // Emptied first so that a failed build leaves a path that ProgramPresent rejects.
    path[0] = L'\0';
    const std::size_t folderLength = std::wcslen(folder);
    const bool needsBackslash = folderLength == 0 || folder[folderLength - 1] != L'\\';
    const std::size_t nameLength = std::wcslen(kProgramName);
    const std::size_t length = folderLength + (needsBackslash ? 1 : 0) + nameLength;
    // The length leaves out the terminating zero, so a length equal to the buffer size is already
    // one too many.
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
    // An empty file does not count as a program, nor does one whose size cannot be read.
    const bool present = GetFileSizeEx(file, &size) && size.QuadPart > 0;
    CloseHandle(file);
    return present;
}

namespace {

// Returns `path` without its last `count` components.
std::wstring parentFolder(std::wstring path, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t slash = path.find_last_of(L"\\/");
        // Running out of separators gives an empty result instead of a partial path, which lets
        // the caller drop that candidate.
        if (slash == std::wstring::npos)
            return {};
        path.erase(slash);
    }
    return path;
}

// Returns the user's home folder as Wine names it in WINEHOMEDIR
// (\??\Z:\home\user, given as Z:\home\user), or "".
std::wstring wineHomeFolder()
{
    wchar_t home[kProgramPathSize] = {};
    const DWORD length = GetEnvironmentVariableW(L"WINEHOMEDIR", home, kProgramPathSize);
    // Zero means unset or empty; a variable too long for the buffer returns the size it would
    // need, so the buffer must not be used then.
    if (length == 0 || length >= kProgramPathSize)
        return {};
    std::wstring folder(home, length);
    if (folder.rfind(L"\\??\\", 0) == 0)
        folder.erase(0, 4);
    return folder;
}

} // namespace

std::wstring InstalledProgramFolder(HMODULE module)
{
    std::vector<std::wstring> candidates;
    wchar_t self[kProgramPathSize] = {};
    const DWORD length = GetModuleFileNameW(module, self, kProgramPathSize);
    // A path that was cut short returns the full buffer size, so only smaller lengths are
    // complete.
    if (length > 0 && length < kProgramPathSize) {
        // The four components are the module's file name and three folders: Z:\opt\a\b\c\x.dll
        // gives Z:\opt, and the candidate becomes Z:\opt\bin.
        const std::wstring tree = parentFolder(std::wstring(self, length), 4);
        if (!tree.empty())
            candidates.push_back(tree + L"\\bin");
    }
    if (const std::wstring home = wineHomeFolder(); !home.empty())
        candidates.push_back(home + L"\\.local\\bin");
    // The fixed system folders come last, so a copy beside the plug-in or in the user's home is
    // preferred.
    candidates.push_back(L"Z:\\usr\\local\\bin");
    candidates.push_back(L"Z:\\usr\\bin");
    for (const std::wstring& folder : candidates) {
        ProgramPath path{};
        if (BuildProgramPath(folder.c_str(), path) && ProgramPresent(path.data()))
            return folder;
    }
    return {};
}
