#include "PropertiesDialog.h"

#include "DialogPlacement.h"
#include "PlugInState.h"
#include "PluginKey.h"
#include "ProgramPath.h"
#include "ResourceText.h"
#include "Resources.h"

#include <shlobj.h>

#include <string>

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
constexpr UINT kStartFolderRetry = 100; // ms
constexpr int kStartFolderTries = 30;   // 3 s: a user choosing another folder meanwhile is not overridden for long

// The folder that the browser is to open at, while it is being selected.
struct StartFolder {
    LPITEMIDLIST item = nullptr; // by item: Wine's browser does not find a Z: folder by its path
    std::wstring path;           // the same folder, to know it when the browser reports it
    bool selected = false;
    int triesLeft = kStartFolderTries;
};

// Wine's browser fills its tree after it reports itself initialised, and a
// selection asked for before that, or while the machine is busy, may come to
// nothing. So the selection is asked for again until the browser reports it.
void CALLBACK selectStartFolder(HWND browser, UINT, UINT_PTR timer, DWORD)
{
    auto* start = static_cast<StartFolder*>(GetPropW(browser, kStartFolderProperty));
    if (start == nullptr || start->selected || --start->triesLeft < 0) {
        KillTimer(browser, timer);
        RemovePropW(browser, kStartFolderProperty);
        return;
    }
    SendMessageW(browser, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(start->item));
}

int CALLBACK browserOpened(HWND browser, UINT message, LPARAM lParam, LPARAM data)
{
    auto* start = reinterpret_cast<StartFolder*>(data);
    if (start == nullptr || start->item == nullptr)
        return 0;
    if (message == BFFM_INITIALIZED) {
        SetPropW(browser, kStartFolderProperty, start);
        SetTimer(browser, 1, kStartFolderRetry, selectStartFolder);
    } else if (message == BFFM_SELCHANGED && lParam != 0) {
        // The browser may report the folder by another item of the same
        // path, and asking again then would keep moving the selection.
        const auto item = reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam);
        wchar_t path[MAX_PATH] = {};
        if (ILIsEqual(item, start->item)
            || (SHGetPathFromIDListW(item, path)
                && CompareStringOrdinal(path, -1, start->path.c_str(), -1, TRUE) == CSTR_EQUAL))
            start->selected = true;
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
    // ~/.local/bin) and cannot select one, so the user types such a folder.
    FolderText stored{};
    ReadStoredFolder(stored);
    const std::wstring installed = stored[0] == L'\0' ? InstalledProgramFolder(ModuleState().instance) : std::wstring();
    StartFolder start;
    start.path = installed;
    if (!installed.empty() && SUCCEEDED(SHParseDisplayName(installed.c_str(), nullptr, &start.item, 0, nullptr))) {
        info.lpfn = browserOpened;
        info.lParam = reinterpret_cast<LPARAM>(&start);
    }
    LPITEMIDLIST chosen = SHBrowseForFolderW(&info);
    CoTaskMemFree(start.item);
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
