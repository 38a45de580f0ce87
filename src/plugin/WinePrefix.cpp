#include "WinePrefix.h"

#include <cwchar>

namespace {

const wchar_t kVariable[] = L"WINEPREFIX";
const char kDriveCTail[] = "/dosdevices/c:";

// Wine's char *CDECL wine_get_unix_file_name(const WCHAR *) returns the Unix
// path, allocated on the process heap, or null.
using UnixFileName = char*(__cdecl*)(LPCWSTR);

UnixFileName findUnixFileName()
{
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr)
        return nullptr;
    // Cast through a plain function pointer type, because the real type is
    // not FARPROC's.
    const auto address = reinterpret_cast<void (*)()>(GetProcAddress(kernel, "wine_get_unix_file_name"));
    return reinterpret_cast<UnixFileName>(address);
}

// Returns the code page of Unix file names as Wine converts them (WINEUNIXCP,
// which Wine sets from the locale), else UTF-8.
UINT unixCodePage()
{
    wchar_t text[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"WINEUNIXCP", text, 16);
    if (length == 0 || length >= 16)
        return CP_UTF8;
    wchar_t* end = nullptr;
    const unsigned long page = std::wcstoul(text, &end, 10);
    return (*end == L'\0' && page > 0 && page < 65536) ? static_cast<UINT>(page) : CP_UTF8;
}

std::wstring widen(const std::string& text, UINT codePage)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

} // namespace

std::string PrefixOfDriveC(const std::string& unixPath)
{
    std::string path = unixPath;
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    const std::size_t tail = sizeof(kDriveCTail) - 1;
    if (path.size() <= tail || path.compare(path.size() - tail, tail, kDriveCTail) != 0 || path.front() != '/')
        return {};
    return path.substr(0, path.size() - tail);
}

std::wstring OwnWinePrefix()
{
    const UnixFileName unixFileName = findUnixFileName();
    if (unixFileName == nullptr)
        return {};
    char* driveC = unixFileName(L"C:\\");
    if (driveC == nullptr)
        return {};
    const std::string prefix = PrefixOfDriveC(driveC);
    HeapFree(GetProcessHeap(), 0, driveC);
    return widen(prefix, unixCodePage());
}

ChildWinePrefix::ChildWinePrefix()
{
    if (GetEnvironmentVariableW(kVariable, nullptr, 0) > 0)
        return;
    const std::wstring prefix = OwnWinePrefix();
    m_set = !prefix.empty() && SetEnvironmentVariableW(kVariable, prefix.c_str());
}

ChildWinePrefix::~ChildWinePrefix()
{
    if (m_set)
        SetEnvironmentVariableW(kVariable, nullptr);
}
