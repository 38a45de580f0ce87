// The exports of the plug-in that starts the editor from the host.

#include "PlugInInterface.h"
#include "PlugInState.h"
#include "PluginKey.h"
#include "ProgramPath.h"
#include "PropertiesDialog.h"
#include "ResourceText.h"
#include "Resources.h"
#include "WinePrefix.h"

#include <algorithm>
#include <cstring>
#include <shellapi.h>

namespace {

const char kPlugInName[] = "Execute TARDO";
const char kPlugInVersion[] = "Version 1.00";

// Copies text into a host buffer of size bytes, cut to fit and always
// zero-terminated. Returns the length of the whole text plus 1.
template <std::size_t N>
LRESULT copyText(const char (&text)[N], WPARAM size, LPARAM buffer)
{
    if (buffer != 0 && size > 0) {
        char* out = reinterpret_cast<char*>(buffer);
        const std::size_t count = std::min<std::size_t>(N - 1, size - 1);
        std::memcpy(out, text, count);
        out[count] = '\0';
    }
    return static_cast<LRESULT>(N);
}

int ask(HWND owner, UINT text, UINT icon)
{
    return MessageBoxW(owner, ResourceText(text).c_str(), kMessageCaption, MB_YESNO | icon);
}

LRESULT uninstall(HWND hwnd)
{
    if (ask(hwnd, IDS_CONFIRM_UNINSTALL, MB_ICONQUESTION) != IDYES)
        return 0;
    if (ask(hwnd, IDS_CONFIRM_DELETE_KEY, MB_ICONQUESTION) == IDYES && !DeletePluginKey())
        MessageBoxW(hwnd, ResourceText(IDS_CANNOT_DELETE_KEY).c_str(), kMessageCaption, MB_OK | MB_ICONWARNING);
    return 1;
}

} // namespace

PlugInState& ModuleState()
{
    static PlugInState state;
    return state;
}

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        ModuleState().instance = instance;
    return TRUE;
}

void WINAPI OnCommand(HWND hwnd)
{
    PlugInState& state = ModuleState();
    FolderText folder{};
    ReadStoredFolder(folder);
    // A folder too long for the path buffer counts as a missing program.
    if (!BuildProgramPath(folder.data(), state.programPath) || !ProgramPresent(state.programPath.data())) {
        if (ask(hwnd, IDS_PROGRAM_MISSING, MB_ICONINFORMATION) != IDYES)
            return;
        if (!ShowPropertiesDialog(hwnd))
            return;
    }
    // The program inherits this environment. Under Wine it names the prefix
    // whose registry the host uses, also when the host runs without
    // WINEPREFIX in the default prefix.
    const ChildWinePrefix prefix;
    ShellExecuteW(nullptr, L"open", state.programPath.data(), nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL WINAPI QueryStatus(HWND, BOOL* checked)
{
    if (checked != nullptr)
        *checked = FALSE;
    return TRUE;
}

void WINAPI OnEvents(HWND hwnd, UINT events, LPARAM param)
{
    PlugInState& state = ModuleState();
    if ((events & kEventKeepParam) != 0)
        state.keptEventValue = param;
    if ((events & kEventSendKept) != 0)
        SendMessageW(hwnd, kMessageKeptEvent, static_cast<WPARAM>(state.keptEventValue), 0);
}

UINT WINAPI GetMenuTextID()
{
    return IDS_MENU_TEXT;
}

UINT WINAPI GetStatusMessageID()
{
    return IDS_STATUS_MESSAGE;
}

UINT WINAPI GetBitmapID()
{
    return IDB_COMMAND;
}

LRESULT WINAPI PlugInProc(HWND hwnd, UINT request, WPARAM wParam, LPARAM lParam)
{
    switch (request) {
    case kRequestQueryProperties:
    case kRequestQueryUninstall: return 1;
    case kRequestProperties: ShowPropertiesDialog(hwnd); return 1;
    case kRequestName: return copyText(kPlugInName, wParam, lParam);
    case kRequestVersion: return copyText(kPlugInVersion, wParam, lParam);
    case kRequestUninstall: return uninstall(hwnd);
    default: return 0;
    }
}

} // extern "C"
