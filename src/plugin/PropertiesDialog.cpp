#include "PropertiesDialog.h"

#include "DialogPlacement.h"
#include "PlugInState.h"
#include "PluginKey.h"
#include "ProgramPath.h"
#include "ResourceText.h"
#include "Resources.h"

#include <shlobj.h>

namespace {

void warn(HWND dialog, UINT text)
{
    MessageBoxW(dialog, ResourceText(text).c_str(), kMessageCaption, MB_OK | MB_ICONWARNING);
}

void placeOnForeground(HWND dialog)
{
    RECT own{};
    RECT desktop{};
    GetWindowRect(dialog, &own);
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT foreground = desktop;
    if (HWND window = GetForegroundWindow(); window != nullptr && window != dialog)
        GetWindowRect(window, &foreground);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const POINT at = CentredDialogPosition(foreground, width, height, desktop);
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

const wchar_t kStartFolderProperty[] = L"VelquinStartFolder";

// Selects the folder that the browser's property names. Wine's browser
// fills its tree after it reports itself initialised, and selects nothing
// before that, so this runs once its messages flow.
void CALLBACK selectStartFolder(HWND browser, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(browser, timer);
    const auto* folder = static_cast<const wchar_t*>(GetPropW(browser, kStartFolderProperty));
    RemovePropW(browser, kStartFolderProperty);
    LPITEMIDLIST item = nullptr;
    // By item: Wine's browser does not find a Z: folder given by its path.
    if (folder != nullptr && SUCCEEDED(SHParseDisplayName(folder, nullptr, &item, 0, nullptr))) {
        SendMessageW(browser, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(item));
        CoTaskMemFree(item);
    }
}

int CALLBACK browserOpened(HWND browser, UINT message, LPARAM, LPARAM folder)
{
    if (message == BFFM_INITIALIZED && folder != 0) {
        SetPropW(browser, kStartFolderProperty, reinterpret_cast<HANDLE>(folder));
        SetTimer(browser, 1, USER_TIMER_MINIMUM, selectStartFolder);
    }
    return 0;
}

void browse(HWND dialog)
{
    wchar_t name[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = dialog;
    info.pidlRoot = nullptr; // the desktop
    info.pszDisplayName = name;
    const std::wstring title = ResourceText(IDS_BROWSE_TITLE);
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // With no folder stored yet, the browser opens at the installed program.
    // Wine's tree leaves out folders whose names begin with a dot (such as
    // ~/.local/bin) and cannot select one; such a folder is typed.
    FolderText stored{};
    ReadStoredFolder(stored);
    const std::wstring installed = stored[0] == L'\0' ? InstalledProgramFolder(ModuleState().instance) : std::wstring();
    if (!installed.empty()) {
        info.lpfn = browserOpened;
        info.lParam = reinterpret_cast<LPARAM>(installed.c_str());
    }
    LPITEMIDLIST chosen = SHBrowseForFolderW(&info);
    if (chosen == nullptr)
        return;
    wchar_t path[MAX_PATH] = {};
    if (SHGetPathFromIDListW(chosen, path))
        SetDlgItemTextW(dialog, IDC_FOLDER, path);
    CoTaskMemFree(chosen);
}

void tryAccept(HWND dialog)
{
    PlugInState& state = ModuleState();
    FolderText folder{};
    HWND edit = GetDlgItem(dialog, IDC_FOLDER);
    if (GetWindowTextLengthW(edit) > static_cast<int>(kFolderTextMax)) {
        warn(dialog, IDS_PATH_TOO_LONG);
        return;
    }
    GetWindowTextW(edit, folder.data(), static_cast<int>(folder.size()));
    if (!BuildProgramPath(folder.data(), state.programPath)) {
        warn(dialog, IDS_PATH_TOO_LONG);
        return;
    }
    if (!ProgramPresent(state.programPath.data())) {
        warn(dialog, IDS_NO_PROGRAM);
        return;
    }
    HKEY key = OpenPluginKey();
    const bool stored = key != nullptr && SetStringValue(key, kPathValueName, folder.data());
    if (key != nullptr)
        RegCloseKey(key);
    if (!stored) {
        warn(dialog, IDS_CANNOT_STORE);
        return;
    }
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK PropertiesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        placeOnForeground(dialog);
        FolderText folder{};
        ReadStoredFolder(folder);
        SetDlgItemTextW(dialog, IDC_FOLDER, folder.data());
        return TRUE; // the default focus
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_BROWSE: browse(dialog); return TRUE;
        case IDOK: tryAccept(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

} // namespace

bool ShowPropertiesDialog(HWND owner)
{
    return DialogBoxParamW(ModuleState().instance, MAKEINTRESOURCEW(IDD_PROPERTIES), owner, PropertiesDlgProc, 0)
        == IDOK;
}
