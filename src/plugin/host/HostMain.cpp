// tardo-plugin-host.exe [DLL] loads the plug-in (by default the
// ExecuteTARDO.dll beside the program) and drives its exports as the host
// editor would.

#include "host/HostWindow.h"

#include <shellapi.h>
#include <string>

namespace {

std::wstring besideProgram(const wchar_t* name)
{
    wchar_t self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    const std::size_t slash = path.find_last_of(L"\\/");
    path.erase(slash == std::wstring::npos ? 0 : slash + 1);
    return path + name;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring dll = argc > 1 ? std::wstring(argv[1]) : besideProgram(L"ExecuteTARDO.dll");
    LocalFree(argv);

    HostWindow window(dll);
    if (!window.create(instance, show))
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
