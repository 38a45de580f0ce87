/*
 * Hosts one plug-in DLL in a plain Win32 window: menu commands become calls to the DLL's exports,
 * and the calls, their results and the messages sent back become rows of a list box. create makes
 * the window, the log and the menu and then loads the DLL, because loading writes to the log and
 * changes the menu. windowProc finds the object that belongs to the window and passes messages to
 * handle, which picks the method. The export table is the shared state: load fills it, unload
 * empties it, and the command methods do nothing while their export is null.
 */
#include "host/HostWindow.h"

#include "host/HostResources.h"

#include <cwchar>
#include <utility>

namespace {

// The id of the log, a child of the window.
constexpr UINT kLogId = 200;

std::wstring number(LONG_PTR value)
{
    return std::to_wstring(value);
}

// Gives lower-case digits, so 1088 becomes 0x440. The longest result, 0x and 16 digits, fits the
// 32 characters with its zero.
std::wstring hex(ULONG_PTR value)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// Returns a string resource of `module` (the plug-in's, or the host's own in
// the language Windows picks for the user), or empty.
std::wstring loadString(HMODULE module, UINT id)
{
    // A buffer size of 0 makes LoadStringW store a pointer to the resource itself in text. Those
    // characters need not end in a zero, so the returned length bounds the copy, and the copy
    // stays valid after the module is freed.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

// Returns one of the host's own texts with %1 and %2 replaced by `first` and `second`.
std::wstring hostText(UINT id, const std::wstring& first = {}, const std::wstring& second = {})
{
    const std::wstring pattern = loadString(GetModuleHandleW(nullptr), id);
    std::wstring text;
    // A single pass, so text already put in is not searched again: a path that contains %2 stays
    // as it is. A % at the end, or before anything but 1 or 2, is copied. The pattern "%2: %1"
    // with "5" and "x" gives "x: 5".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == L'%' && i + 1 < pattern.size() && (pattern[i + 1] == L'1' || pattern[i + 1] == L'2')) {
            text += pattern[i + 1] == L'1' ? first : second;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::wstring errorText(DWORD error)
{
    return hostText(IDS_ERROR, number(static_cast<LONG_PTR>(error)));
}

// Returns the machine that a Windows program file is built for
// (IMAGE_FILE_MACHINE_...), or 0 when the file cannot be read as one.
WORD fileMachine(const std::wstring& path)
{
    // Opens the DLL as plain data, which also works for one that this process cannot load.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    // Treats a short read as a failure, so a truncated file never passes off a half-filled value
    // as read.
    auto readAt = [file](LONG offset, void* out, DWORD size) {
        DWORD read = 0;
        return SetFilePointer(file, offset, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER
            && ReadFile(file, out, size, &read, nullptr) && read == size;
    };
    IMAGE_DOS_HEADER dos{};
    DWORD signature = 0;
    WORD machine = 0;
    // The order matters: e_lfanew is used only once the DOS header has been read and recognised.
    // With e_lfanew at 0x80, the signature is read at 0x80 and the machine at 0x84, right after
    // the signature's four bytes.
    const bool read = readAt(0, &dos, sizeof(dos)) && dos.e_magic == IMAGE_DOS_SIGNATURE && dos.e_lfanew > 0
        && readAt(dos.e_lfanew, &signature, sizeof(signature)) && signature == IMAGE_NT_SIGNATURE
        && readAt(dos.e_lfanew + static_cast<LONG>(sizeof(signature)), &machine, sizeof(machine));
    CloseHandle(file);
    return read ? machine : 0;
}

// Says why the DLL at path did not load, given the system's error. For a DLL
// of the other architecture, it names the host that loads it.
std::wstring loadFailure(const std::wstring& path, DWORD error)
{
#ifdef _WIN64
    const WORD own = IMAGE_FILE_MACHINE_AMD64;
#else
    const WORD own = IMAGE_FILE_MACHINE_I386;
#endif
    // Looks into the file only when the system rejected its format. The 0 used otherwise, or for
    // an unreadable file, matches neither machine below, so the error number is shown. A damaged
    // DLL of the host's own architecture ends there too.
    const WORD machine = error == ERROR_BAD_EXE_FORMAT ? fileMachine(path) : 0;
    if (machine == IMAGE_FILE_MACHINE_AMD64 && machine != own)
        return hostText(IDS_DLL_IS_64BIT);
    if (machine == IMAGE_FILE_MACHINE_I386 && machine != own)
        return hostText(IDS_DLL_IS_32BIT);
    return errorText(error);
}

// Returns the text of an answer to a name or version request, taken from a char buffer.
std::wstring ansiText(const char* text)
{
    // The length of -1 converts up to and including the terminating zero, so text must have one.
    wchar_t wide[256] = {};
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 256);
    return wide;
}

} // namespace

HostWindow::HostWindow(std::wstring dllPath)
    : m_dllPath(std::move(dllPath))
{
}

HostWindow::~HostWindow()
{
    unload();
}

// Returns false only when the class, the window or the menu cannot be made. The result of load is
// ignored: after a failed load the window stays open with the reason in its log.
bool HostWindow::create(HINSTANCE instance, int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &HostWindow::windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (RegisterClassExW(&windowClass) == 0)
        return false;
    m_window = CreateWindowExW(0, kClassName, L"tardo-plugin-host", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               640, 400, nullptr, nullptr, instance, this);
    if (m_window == nullptr)
        return false;
    // Created without a size; the WM_SIZE case in handle fits it to the client area.
    m_log = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr,
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, 0, 0, 0, 0, m_window,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kLogId)), instance, nullptr);
    SendMessageW(m_log, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (!buildMenu(instance))
        return false;
    load();
    ShowWindow(m_window, show);
    UpdateWindow(m_window);
    return true;
}

LRESULT CALLBACK HostWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the pointer that create passed to CreateWindowExW. m_window is set here
    // too, because handle needs it for messages that arrive before CreateWindowExW returns.
    // Messages that come before WM_NCCREATE find no object and get the default handling.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<HostWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->m_window = window;
    }
    auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT HostWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // A size message can arrive before create has made the log.
        if (m_log != nullptr)
            MoveWindow(m_log, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    // Sent just before a menu opens, so the command's state is fresh each time it is seen and
    // needs no polling.
    case WM_INITMENUPOPUP:
        if (reinterpret_cast<HMENU>(wParam) == m_plugInMenu)
            updateCommandState();
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_COMMAND: runCommand(); break;
        case IDM_PROPERTIES: showProperties(); break;
        case IDM_UNINSTALL: uninstall(); break;
        case IDM_EVENT_KEEP: sendEvent(kEventKeepParam); break;
        case IDM_EVENT_SEND: sendEvent(kEventSendKept); break;
        case IDM_EVENT_BOTH: sendEvent(kEventKeepParam | kEventSendKept); break;
        case IDM_NAME_VERSION:
            if (m_exports.plugInProc != nullptr) {
                // The buffers start zeroed, so a request that writes nothing is logged as an empty
                // text.
                char name[256] = {};
                char version[256] = {};
                const LRESULT nameResult = m_exports.plugInProc(m_window, kRequestName, sizeof(name),
                                                                reinterpret_cast<LPARAM>(name));
                const LRESULT versionResult = m_exports.plugInProc(m_window, kRequestVersion, sizeof(version),
                                                                   reinterpret_cast<LPARAM>(version));
                log(L"PlugInProc(2306) = " + number(nameResult) + L": \"" + ansiText(name) + L"\"");
                log(L"PlugInProc(2308) = " + number(versionResult) + L": \"" + ansiText(version) + L"\"");
            }
            break;
        case IDM_EXIT: DestroyWindow(m_window); break;
        default: break;
        }
        return 0;
    case kMessageKeptEvent:
        log(hostText(IDS_MESSAGE_RECEIVED, number(static_cast<LONG_PTR>(wParam)), number(lParam)));
        return 0;
    // Ends the message loop in wWinMain, with exit code 0.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

bool HostWindow::load()
{
    log(hostText(IDS_PLUGIN_PATH, m_dllPath));
    m_module = LoadLibraryW(m_dllPath.c_str());
    if (m_module == nullptr) {
        // Read at once, because the calls that build the log text can change the thread's last
        // error.
        const DWORD error = GetLastError();
        log(hostText(IDS_CANNOT_LOAD, loadFailure(m_dllPath, error)));
        return false;
    }
    m_exports = FindPlugInExports(m_module,
                                  [this](const char* name) { log(hostText(IDS_MISSING_EXPORT, ansiText(name))); });
    if (!m_exports.complete()) {
        // An incomplete table rejects the whole DLL: unload releases it and clears the exports
        // that were found.
        unload();
        return false;
    }

    const UINT textId = m_exports.getMenuTextID();
    const UINT statusId = m_exports.getStatusMessageID();
    const UINT bitmapId = m_exports.getBitmapID();
    const std::wstring text = loadString(m_module, textId);
    std::wstring status = loadString(m_module, statusId);
    // Keeps the status text on one log row: "a", a line feed and "b" are shown as a|b.
    for (wchar_t& c : status)
        if (c == L'\n')
            c = L'|';
    log(L"GetMenuTextID() = " + number(textId) + L": \"" + text + L"\"");
    log(L"GetStatusMessageID() = " + number(statusId) + L": \"" + status + L"\"");
    log(L"GetBitmapID() = " + number(bitmapId));
    // SendMessageW returns only after handle has run, so the name and version are logged at this
    // point by the same code as the menu command. It needs m_exports to be filled already.
    SendMessageW(m_window, WM_COMMAND, IDM_NAME_VERSION, 0);

    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING | MIIM_STATE;
    // The cast is needed because the structure also serves for reading items; SetMenuItemInfoW
    // does not write to the text.
    item.dwTypeData = const_cast<wchar_t*>(text.c_str());
    item.fState = MFS_ENABLED;
    // A menu item does not own its bitmap, so m_bitmap keeps the handle for unload to delete.
    // Without a picture the command still gets its text and is enabled.
    m_bitmap = static_cast<HBITMAP>(
        LoadImageW(m_module, MAKEINTRESOURCEW(bitmapId), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (m_bitmap != nullptr) {
        item.fMask |= MIIM_BITMAP;
        item.hbmpItem = m_bitmap;
    } else {
        log(hostText(IDS_CANNOT_LOAD_BITMAP, number(bitmapId)));
    }
    SetMenuItemInfoW(m_plugInMenu, IDM_COMMAND, FALSE, &item);
    EnableMenuItem(m_plugInMenu, IDM_PROPERTIES, MF_ENABLED);
    EnableMenuItem(m_plugInMenu, IDM_UNINSTALL, MF_ENABLED);
    DrawMenuBar(m_window);
    return true;
}

// Can be called repeatedly, since the handles it releases are tested and then nulled. It must not
// run while a plug-in call is still in progress, because FreeLibrary can unmap the code being
// executed.
void HostWindow::unload()
{
    if (m_module != nullptr) {
        FreeLibrary(m_module);
        m_module = nullptr;
    }
    // Otherwise the table would keep pointers into the freed DLL, and the null tests in the
    // command methods would let them through.
    m_exports = {};
    if (m_plugInMenu != nullptr) {
        const std::wstring none = hostText(IDS_NO_PLUGIN);
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_STRING | MIIM_BITMAP;
        item.dwTypeData = const_cast<wchar_t*>(none.c_str());
        item.hbmpItem = nullptr;
        SetMenuItemInfoW(m_plugInMenu, IDM_COMMAND, FALSE, &item);
        for (UINT id : {IDM_COMMAND, IDM_PROPERTIES, IDM_UNINSTALL})
            EnableMenuItem(m_plugInMenu, id, MF_GRAYED);
    }
    // Deleted only after the menu item above has let go of it.
    if (m_bitmap != nullptr) {
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
    }
}

bool HostWindow::buildMenu(HINSTANCE instance)
{
    // Load the menu resource in the user's language; its second menu is the
    // plug-in's.
    HMENU bar = LoadMenuW(instance, MAKEINTRESOURCEW(IDM_HOST));
    if (bar == nullptr)
        return false;
    m_plugInMenu = GetSubMenu(bar, 1);
    // The plug-in's picture goes where a check mark would: Wine otherwise
    // moves every item's text right by the picture's width without widening
    // the menu, which cuts off the end of its longest item.
    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    info.dwStyle = MNS_CHECKORBMP;
    SetMenuInfo(m_plugInMenu, &info);
    // From here on the bar belongs to the window and is destroyed with it.
    SetMenu(m_window, bar);
    return true;
}

void HostWindow::log(const std::wstring& line)
{
    if (m_log == nullptr)
        return;
    // LB_ADDSTRING returns the index of the new row, and asking for that row at the top scrolls
    // the newest line into view.
    const LRESULT index = SendMessageW(m_log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageW(m_log, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

void HostWindow::runCommand()
{
    if (m_exports.onCommand == nullptr)
        return;
    // Logged before the call, so messages that the plug-in sends meanwhile appear between this row
    // and the closing one.
    log(L"OnCommand()");
    m_exports.onCommand(m_window);
    log(hostText(IDS_COMMAND_RETURNED));
}

void HostWindow::showProperties()
{
    if (m_exports.plugInProc == nullptr)
        return;
    // The answer to the query is only logged; the properties request follows whatever it is.
    log(L"PlugInProc(2304) = " + number(m_exports.plugInProc(m_window, kRequestQueryProperties, 0, 0)));
    // Announces the call, because the next row can be written only when the call has returned.
    log(L"PlugInProc(2305) …");
    log(L"PlugInProc(2305) = " + number(m_exports.plugInProc(m_window, kRequestProperties, 0, 0)));
}

void HostWindow::uninstall()
{
    if (m_exports.plugInProc == nullptr)
        return;
    log(L"PlugInProc(2310) = " + number(m_exports.plugInProc(m_window, kRequestQueryUninstall, 0, 0)));
    const LRESULT result = m_exports.plugInProc(m_window, kRequestUninstall, 0, 0);
    log(L"PlugInProc(2311) = " + number(result));
    // Only an answer of 1 counts as removed; after any other the plug-in stays loaded and usable.
    // The DLL is released here, once its own call has returned.
    if (result == 1) {
        log(hostText(IDS_REMOVED));
        unload();
        DrawMenuBar(m_window);
    }
}

void HostWindow::sendEvent(UINT events)
{
    if (m_exports.onEvents == nullptr)
        return;
    // Numbers the events 1, 2, 3 and so on, which tells them apart in the log.
    const LPARAM param = m_nextEventParam++;
    log(L"OnEvents(" + hex(events) + L", " + number(param) + L")");
    m_exports.onEvents(m_window, events, param);
}

void HostWindow::updateCommandState()
{
    if (m_exports.queryStatus == nullptr)
        return;
    // Starts as TRUE, so a plug-in that leaves the flag unwritten shows up as a check mark.
    BOOL checked = TRUE;
    const BOOL enabled = m_exports.queryStatus(m_window, &checked);
    EnableMenuItem(m_plugInMenu, IDM_COMMAND, enabled ? MF_ENABLED : MF_GRAYED);
    CheckMenuItem(m_plugInMenu, IDM_COMMAND, checked ? MF_CHECKED : MF_UNCHECKED);
}
