// plugin-driver.exe DLL SCRATCH HOST: runs every case below against the plug-in
// DLL, one process and one Wine prefix for all of them. SCRATCH is the
// test's scratch folder (a Windows path) holding with\tardo (a script that
// appends "WINEPREFIX=<value>" to SCRATCH\ran.txt), empty\tardo (no bytes)
// and without\ (no program). HOST is tardo-plugin-host.exe. From the
// environment: VELQUIN_TEST_PREFIX, the Unix folder of the prefix the run
// uses (also when it runs without WINEPREFIX); VELQUIN_TEST_INSTALLED, the
// folder of the installed program, if any; VELQUIN_TEST_OTHER_DLL, the DLL
// of the other architecture, if built. The "user" of each case runs on a second
// thread: it finds the plug-in's dialogs and message boxes, reads them and
// presses their buttons. Prints one line per case; exit code 0 when all pass.

#include "PlugInInterface.h"
#include "Resources.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const wchar_t* const kKey = L"Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\ExecuteTARDO";
const wchar_t* const kParentKey = L"Software\\EmSoft\\EmEditorPlugIns\\Quorvendal";
const wchar_t* const kSiblingKey = L"Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\Other";
const wchar_t* const kBoxCaption = L"EmEditor";

// The texts the plug-in shows in one language of the user's interface.
struct Texts {
    const char* name;
    LANGID language; // the user's interface language the run expects
    const wchar_t* menuText;
    const wchar_t* statusMessage;
    const wchar_t* dialogCaption;
    const wchar_t* dialogFont;
    long long fontPoints;
    const wchar_t* folderLabel;
    const wchar_t* cancel;
    const wchar_t* versionBlock; // the StringFileInfo block of that language
    const wchar_t* comments;
    const wchar_t* programMissing;
    const wchar_t* confirmUninstall;
    const wchar_t* confirmDeleteKey;
    const wchar_t* noProgram;
    const wchar_t* pathTooLong;
    const wchar_t* browseTitle;
    // The test host's menu bar as its resources hold it (menuTree()), and
    // the start of its first log line (before the DLL's path).
    const wchar_t* hostMenu;
    const wchar_t* hostPathLine;
    // Its second log line for a DLL of the other architecture (64-bit in the
    // 32-bit host, 32-bit in the 64-bit one).
    const wchar_t* hostOther64;
    const wchar_t* hostOther32;
};

const Texts kJapanese = {
    "ja",
    MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
    L"Velquin を起動...",
    L"Velquin を起動\nVelquin を起動",
    L"Execute TARDO のプロパティ",
    L"ＭＳ Ｐゴシック",
    10,
    L"tardo のあるフォルダ(&P):",
    L"キャンセル",
    L"041104B0",
    L"EmEditorプラグイン",
    L"Velquin の実行ファイル tardo が見つかりません。\r\n"
    L"tardo のあるフォルダを指定をするためのダイアログを開きますか？",
    L"Execute TARDO をアンインストールしますか？",
    L"Execute TARDO が利用しているレジストリ情報も削除しますか？",
    L"指定したフォルダに tardo がありません。",
    L"指定したフォルダのパスが長すぎます。",
    L"tardo のあるフォルダを選択して下さい",
    L"ファイル(&F)[終了(&X)] "
    L"プラグイン(&P)[(プラグインなし)|-|プロパティ(&R)...|アンインストール(&U)...] "
    L"イベントと要求(&E)[パラメータを渡す (0x400)|メッセージを求める (0x40)|両方 (0x440)|-|"
    L"名前とバージョン (2306, 2308)]",
    L"プラグイン: ",
    L"読み込めません (64 ビットの DLL です。tardo-plugin-host --64 を使ってください)",
    L"読み込めません (32 ビットの DLL です。--64 を付けずに tardo-plugin-host を使ってください)",
};

const Texts kEnglish = {
    "en",
    MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
    L"Start Velquin...",
    L"Start Velquin\nStart Velquin",
    L"Execute TARDO Properties",
    L"MS Shell Dlg",
    8,
    L"&Folder that holds tardo:",
    L"Cancel",
    L"040904B0",
    L"EmEditor plug-in",
    L"The Velquin program file tardo cannot be found.\r\n"
    L"Do you want to open the dialog box to choose the folder that holds tardo?",
    L"Do you want to uninstall Execute TARDO?",
    L"Do you also want to delete the registry information that Execute TARDO uses?",
    L"The folder you chose does not contain tardo.",
    L"The path of the folder you chose is too long.",
    L"Select the folder that holds tardo",
    L"&File[E&xit] "
    L"&Plug-in[(no plug-in)|-|P&roperties...|&Uninstall...] "
    L"&Events and Requests[Pass a Parameter (0x400)|Ask for a Message (0x40)|Both (0x440)|-|"
    L"Name and Version (2306, 2308)]",
    L"Plug-in: ",
    L"Cannot load it (this is a 64-bit DLL; use tardo-plugin-host --64)",
    L"Cannot load it (this is a 32-bit DLL; use tardo-plugin-host without --64)",
};

// Chosen in wmain from VELQUIN_TEST_LANGUAGE (ja unless it says en).
const Texts* g_texts = &kJapanese;
// How long a wait for a window gives the program. A wait ends as soon as
// what it waits for happens; a busy machine has been seen to hold up a
// message box's closing for more than 15 seconds.
constexpr auto kWait = 40s;

// ---- reporting ----------------------------------------------------------

std::atomic<bool> g_failed{false};

std::string narrow(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

void fail(int line, const std::string& what)
{
    g_failed = true;
    std::printf("    line %d: %s\n", line, what.c_str());
    std::fflush(stdout);
}

#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            fail(__LINE__, #condition);                                                                                \
    } while (0)
#define CHECK_EQ(actual, expected)                                                                                     \
    do {                                                                                                               \
        const auto a_ = (actual);                                                                                      \
        const auto e_ = (expected);                                                                                    \
        if (!(a_ == e_))                                                                                               \
            fail(__LINE__, std::string(#actual " == " #expected ": got ") + show(a_) + ", expected " + show(e_));      \
    } while (0)

std::string show(long long value)
{
    return std::to_string(value);
}
std::string show(const std::wstring& text)
{
    return "\"" + narrow(text) + "\"";
}
std::string show(const std::string& text)
{
    return "\"" + text + "\"";
}

// ---- the plug-in --------------------------------------------------------

struct PlugIn {
    std::wstring path;
    HMODULE module = nullptr;
    PlugInExports exports;
};
PlugIn g_plugIn;
std::wstring g_scratch;
std::wstring g_hostProgram; // tardo-plugin-host.exe
HWND g_host = nullptr;
std::vector<std::pair<WPARAM, LPARAM>> g_messages; // message 2050 as the host received it

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kMessageKeptEvent) {
        g_messages.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// ---- registry -----------------------------------------------------------

bool keyExists(const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, name, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The stored Path, or "<none>" when the value is missing. The plug-in
// stores the text without a terminating zero, and Wine's registry adds one.
std::wstring storedPath()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return L"<none>";
    wchar_t data[2048] = {};
    DWORD size = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    const LSTATUS status = RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return L"<none>";
    if (type != REG_SZ)
        return L"<type " + std::to_wstring(type) + L">";
    std::wstring text(data, size / sizeof(wchar_t));
    if (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

// Starts a case from no key, or a key holding Path = folder.
void resetKey(const wchar_t* folder = nullptr)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    if (folder != nullptr)
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Path", REG_SZ, folder,
                        static_cast<DWORD>(std::wcslen(folder) * sizeof(wchar_t)));
}

// ---- files --------------------------------------------------------------

std::wstring scratch(const wchar_t* name)
{
    return g_scratch + L"\\" + name;
}

std::wstring marker()
{
    return scratch(L"ran.txt");
}

std::string readFile(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    char buffer[4096];
    DWORD read = 0;
    std::string text;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// What the stand-in program wrote, once a whole line is there; empty when
// it did not run within the wait.
std::string waitForMarker(std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    do {
        std::string text = readFile(marker());
        if (!text.empty() && text.back() == '\n')
            return text;
        Sleep(50);
    } while (std::chrono::steady_clock::now() < end);
    return {};
}

// ---- windows of this process, as the user sees them ----------------------

std::wstring windowText(HWND window)
{
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

BOOL CALLBACK collectDialog(HWND window, LPARAM param)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && className(window) == L"#32770")
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// The visible dialogs and message boxes of this process.
std::vector<HWND> dialogWindows()
{
    std::vector<HWND> windows;
    EnumWindows(collectDialog, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND waitForWindow(const std::function<bool(HWND)>& match)
{
    const auto end = std::chrono::steady_clock::now() + kWait;
    do {
        for (HWND window : dialogWindows())
            if (match(window))
                return window;
        Sleep(20);
    } while (std::chrono::steady_clock::now() < end);
    return nullptr;
}

HWND waitForCaption(const wchar_t* caption)
{
    return waitForWindow([caption](HWND window) { return windowText(window) == caption; });
}

BOOL CALLBACK collectStatic(HWND child, LPARAM param)
{
    std::wstring text = windowText(child);
    if (className(child) == L"Static" && !text.empty()) {
        auto* out = reinterpret_cast<std::wstring*>(param);
        if (!out->empty())
            *out += L"|";
        *out += text;
    }
    return TRUE;
}

// The texts of a message box's static controls, joined by "|".
std::wstring boxText(HWND box)
{
    std::wstring texts;
    EnumChildWindows(box, collectStatic, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

bool waitGone(HWND window)
{
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (IsWindow(window)) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Sleep(20);
    }
    return true;
}

void press(HWND window, int button)
{
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
}

BOOL CALLBACK findIcon(HWND child, LPARAM param)
{
    if (className(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        *reinterpret_cast<HICON*>(param) = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        return FALSE;
    }
    return TRUE;
}

// The icon a message box shows, or null.
HICON boxIcon(HWND box)
{
    HICON icon = nullptr;
    EnumChildWindows(box, findIcon, reinterpret_cast<LPARAM>(&icon));
    return icon;
}

// Finds the message box captioned "EmEditor" owned by owner, checks its
// text, icon and buttons, and answers it with button.
void answerBox(int line, HWND owner, const std::wstring& text, LPCWSTR icon, int button)
{
    HWND box = waitForCaption(kBoxCaption);
    if (box == nullptr) {
        fail(line, "no message box \"" + narrow(text) + "\"");
        return;
    }
    if (boxText(box) != text)
        fail(line, "message box says " + show(boxText(box)) + ", expected " + show(text));
    if (GetWindow(box, GW_OWNER) != owner)
        fail(line, "message box has another owner");
    if (boxIcon(box) != LoadIconW(nullptr, icon))
        fail(line, "message box shows another icon");
    const bool yesNo = GetDlgItem(box, IDYES) != nullptr && GetDlgItem(box, IDNO) != nullptr;
    if (yesNo != (button == IDYES || button == IDNO))
        fail(line, "message box has other buttons");
    press(box, button);
    const auto pressed = std::chrono::steady_clock::now();
    if (!waitGone(box)) {
        // Tells a box that closes late from one that never closes.
        const bool closedLater = waitGone(box);
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - pressed).count();
        fail(line,
             closedLater ? "message box closed only after " + std::to_string(seconds) + " s"
                         : "message box stays open");
    }
}

HWND waitForDialog(int line)
{
    HWND dialog = waitForCaption(g_texts->dialogCaption);
    if (dialog == nullptr)
        fail(line, "no properties dialog");
    return dialog;
}

void setFolder(HWND dialog, const std::wstring& folder)
{
    SendMessageW(GetDlgItem(dialog, IDC_FOLDER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
}

std::wstring folderShown(HWND dialog)
{
    return windowText(GetDlgItem(dialog, IDC_FOLDER));
}

void closeDialog(int line, HWND dialog, int button)
{
    if (dialog == nullptr)
        return;
    press(dialog, button);
    if (!waitGone(dialog))
        fail(line, "dialog stays open");
}

struct Player {
    const std::function<void()>* user;
    std::atomic<bool>* returned;
};

DWORD WINAPI playUser(LPVOID param)
{
    const Player& player = *static_cast<Player*>(param);
    (*player.user)();
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (!*player.returned && std::chrono::steady_clock::now() < end)
        Sleep(20);
    if (*player.returned)
        return 0;
    fail(__LINE__, "the call did not return after the user was done");
    while (!*player.returned) {
        for (HWND window : dialogWindows()) {
            PostMessageW(window, WM_COMMAND, IDNO, 0);
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        }
        Sleep(200);
    }
    return 0;
}

// Runs call on this thread while user plays the user on another. When the
// call has not returned a while after the user is done, every dialog of the
// process is cancelled until it does, so a fault never hangs the run.
void withUser(const std::function<void()>& call, const std::function<void()>& user)
{
    std::atomic<bool> returned{false};
    Player player{&user, &returned};
    HANDLE thread = CreateThread(nullptr, 0, playUser, &player, 0, nullptr);
    call();
    returned = true;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// ---- cases --------------------------------------------------------------

void exportsByNameAndOrdinal()
{
    const char* const names[] = {"OnCommand",          "QueryStatus", "OnEvents",  "GetMenuTextID",
                                 "GetStatusMessageID", "GetBitmapID", "PlugInProc"};
    WORD ordinal = 1;
    for (const char* name : names) {
        FARPROC byName = GetProcAddress(g_plugIn.module, name);
        if (byName == nullptr)
            fail(__LINE__, std::string("no export ") + name);
        if (GetProcAddress(g_plugIn.module, MAKEINTRESOURCEA(ordinal)) != byName)
            fail(__LINE__, std::string(name) + " is not export " + std::to_string(ordinal));
        ++ordinal;
    }
    CHECK(GetProcAddress(g_plugIn.module, "_OnCommand@4") == nullptr);
}

void resourceNumbers()
{
    CHECK_EQ(static_cast<long long>(g_plugIn.exports.getMenuTextID()), 1LL);
    CHECK_EQ(static_cast<long long>(g_plugIn.exports.getStatusMessageID()), 2LL);
    CHECK_EQ(static_cast<long long>(g_plugIn.exports.getBitmapID()), 101LL);
}

std::wstring loadString(UINT id)
{
    const wchar_t* text = nullptr;
    const int length = LoadStringW(g_plugIn.module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : L"<none>";
}

void strings()
{
    CHECK_EQ(loadString(1), std::wstring(g_texts->menuText));
    CHECK_EQ(loadString(2), std::wstring(g_texts->statusMessage));
}

void bitmap()
{
    HRSRC found = FindResourceW(g_plugIn.module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(2));
    CHECK(found != nullptr);
    if (found == nullptr)
        return;
    const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(g_plugIn.module, found)));
    CHECK_EQ(static_cast<long long>(info->biWidth), 16LL);
    CHECK_EQ(static_cast<long long>(info->biHeight), 16LL);
    CHECK_EQ(static_cast<long long>(info->biBitCount), 4LL);
    HBITMAP loaded = LoadBitmapW(g_plugIn.module, MAKEINTRESOURCEW(101));
    CHECK(loaded != nullptr);
    DeleteObject(loaded);
}

// Reads dialog 102's template: a DLGTEMPLATEEX and its items.
struct TemplateReader {
    const BYTE* at;
    WORD word()
    {
        WORD value;
        std::memcpy(&value, at, 2);
        at += 2;
        return value;
    }
    DWORD dword()
    {
        DWORD value;
        std::memcpy(&value, at, 4);
        at += 4;
        return value;
    }
    short shortValue() { return static_cast<short>(word()); }
    // A text or an ordinal ("#n").
    std::wstring textOrOrdinal()
    {
        WORD first = word();
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(word());
        std::wstring text;
        for (; first != 0; first = word())
            text += static_cast<wchar_t>(first);
        return text;
    }
    void alignDword(const BYTE* base)
    {
        while ((at - base) % 4 != 0)
            ++at;
    }
};

struct ControlRow {
    DWORD id;
    const wchar_t* type; // the ordinal of the control's class
    const wchar_t* text;
    short x, y, cx, cy;
    DWORD styles; // bits that must be set
};

void dialogTemplate()
{
    HRSRC found = FindResourceW(g_plugIn.module, MAKEINTRESOURCEW(102), MAKEINTRESOURCEW(5));
    CHECK(found != nullptr);
    if (found == nullptr)
        return;
    const auto* base = static_cast<const BYTE*>(LockResource(LoadResource(g_plugIn.module, found)));
    TemplateReader in{base};
    CHECK_EQ(static_cast<long long>(in.word()), 1LL);      // version
    CHECK_EQ(static_cast<long long>(in.word()), 0xFFFFLL); // extended template
    in.dword();                                            // help id
    in.dword();                                            // extended style
    const DWORD style = in.dword();
    CHECK((style & (DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | DS_SETFONT))
          == (DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | DS_SETFONT));
    const WORD count = in.word();
    CHECK_EQ(static_cast<long long>(count), 6LL);
    in.shortValue();
    in.shortValue();
    CHECK_EQ(static_cast<long long>(in.shortValue()), 193LL);
    CHECK_EQ(static_cast<long long>(in.shortValue()), 53LL);
    CHECK_EQ(in.textOrOrdinal(), std::wstring(L"")); // menu
    CHECK_EQ(in.textOrOrdinal(), std::wstring(L"")); // class
    CHECK_EQ(in.textOrOrdinal(), std::wstring(g_texts->dialogCaption));
    CHECK_EQ(static_cast<long long>(in.word()), g_texts->fontPoints);
    in.word();  // weight
    in.at += 2; // italic, character set
    CHECK_EQ(in.textOrOrdinal(), std::wstring(g_texts->dialogFont));

    const ControlRow rows[] = {
        {1007, L"#130", g_texts->folderLabel, 5, 5, 130, 10, 0},
        {1002, L"#129", L"", 5, 15, 110, 12, WS_BORDER | ES_AUTOHSCROLL},
        {3, L"#128", L"...", 118, 15, 13, 13, 0},
        {1, L"#128", L"OK", 139, 5, 50, 13, BS_DEFPUSHBUTTON},
        {2, L"#128", g_texts->cancel, 139, 20, 50, 13, 0},
        {1000, L"STATIC", L"", 135, 5, 1, 45, SS_SUNKEN},
    };
    for (WORD i = 0; i < count && i < 6; ++i) {
        const ControlRow& row = rows[i];
        in.alignDword(base);
        in.dword(); // help id
        in.dword(); // extended style
        const DWORD controlStyle = in.dword();
        const short x = in.shortValue(), y = in.shortValue();
        const short cx = in.shortValue(), cy = in.shortValue();
        const DWORD id = in.dword();
        std::wstring type = in.textOrOrdinal();
        for (wchar_t& c : type)
            c = static_cast<wchar_t>(std::towupper(c));
        const std::wstring text = in.textOrOrdinal();
        in.at += in.word(); // creation data
        const std::string name = "control " + std::to_string(row.id);
        if (id != row.id || type != row.type || text != row.text || x != row.x || y != row.y || cx != row.cx
            || cy != row.cy || (controlStyle & row.styles) != row.styles)
            fail(__LINE__,
                 name + " differs: id " + std::to_string(id) + " " + narrow(type) + " \"" + narrow(text) + "\" "
                     + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cx) + "x"
                     + std::to_string(cy));
    }
}

std::wstring versionString(const std::vector<BYTE>& block, const wchar_t* name)
{
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\") + g_texts->versionBlock + L"\\" + name;
    if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        return L"<none>";
    return std::wstring(value, length > 0 ? length - 1 : 0);
}

void versionBlock()
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(g_plugIn.path.c_str(), &handle);
    CHECK(size > 0);
    if (size == 0)
        return;
    std::vector<BYTE> block(size);
    CHECK(GetFileVersionInfoW(g_plugIn.path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    CHECK(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    if (fixed != nullptr) {
        CHECK_EQ(static_cast<long long>(fixed->dwFileVersionMS), 0x10000LL);
        CHECK_EQ(static_cast<long long>(fixed->dwFileVersionLS), 0LL);
        CHECK_EQ(static_cast<long long>(fixed->dwProductVersionMS), 0x10000LL);
    }
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"FileDescription", L"Execute TARDO"}, {L"InternalName", L"Execute TARDO"},
        {L"ProductName", L"Execute TARDO"},     {L"FileVersion", L"1.00"},
        {L"ProductVersion", L"1.00"},           {L"OriginalFilename", L"ExecuteTARDO.dll"},
        {L"Comments", g_texts->comments},       {L"CompanyName", L" "},
    };
    for (const auto& [name, value] : expected)
        if (versionString(block, name) != value)
            fail(__LINE__, narrow(name) + " is " + show(versionString(block, name)));
}

void queryStatus()
{
    BOOL checked = TRUE;
    CHECK_EQ(static_cast<long long>(g_plugIn.exports.queryStatus(g_host, &checked)), 1LL);
    CHECK_EQ(static_cast<long long>(checked), 0LL);
}

void events()
{
    struct Step {
        UINT events;
        LPARAM param;
        bool message;  // message 2050 is sent
        LPARAM wParam; // with this first parameter
    };
    // The module starts with 0 kept; each step builds on the one before.
    const Step steps[] = {
        {0x40, 5, true, 0}, {0x400, 77, false, 0},       {0x40, 8, true, 77},        {0x440, 99, true, 99},
        {0, 3, false, 0},   {0x400 | 0x1, 12, false, 0}, {0xFFFFFFFF, 13, true, 13}, {0x40, 0, true, 13},
    };
    int index = 0;
    for (const Step& step : steps) {
        g_messages.clear();
        g_plugIn.exports.onEvents(g_host, step.events, step.param);
        const std::string name = "step " + std::to_string(index++);
        if (g_messages.size() != (step.message ? 1u : 0u)) {
            fail(__LINE__, name + ": " + std::to_string(g_messages.size()) + " messages");
            continue;
        }
        if (step.message && (g_messages[0].first != static_cast<WPARAM>(step.wParam) || g_messages[0].second != 0))
            fail(__LINE__, name + ": message with " + std::to_string(g_messages[0].first));
    }
}

void requests()
{
    const std::pair<UINT, LRESULT> table[] = {
        {2304, 1}, {2310, 1}, {2307, 0}, {2309, 0}, {2303, 0}, {2312, 0}, {0, 0}, {0xFFFFFFFF, 0},
    };
    for (const auto& [request, result] : table) {
        const LRESULT got = g_plugIn.exports.plugInProc(g_host, request, 0, 0);
        if (got != result)
            fail(__LINE__, "request " + std::to_string(request) + " gave " + std::to_string(got));
    }
}

void nameAndVersion()
{
    struct Row {
        UINT request;
        WPARAM size;
        bool buffer;
        const char* text; // what the buffer holds afterwards
        LRESULT result;
    };
    const Row table[] = {
        {2306, 64, true, "Execute TARDO", 14},
        {2306, 14, true, "Execute TARDO", 14},
        {2306, 13, true, "Execute TARD", 14},
        {2306, 5, true, "Exec", 14},
        {2306, 1, true, "", 14},
        {2306, 0, true, "#########", 14},
        {2306, 64, false, "#########", 14},
        {2308, 64, true, "Version 1.00", 13},
        {2308, 13, true, "Version 1.00", 13},
        {2308, 5, true, "Vers", 13},
        {2308, 64, false, "#########", 13},
    };
    for (const Row& row : table) {
        char buffer[80];
        std::memset(buffer, '#', sizeof(buffer));
        buffer[9] = '\0';
        const LRESULT got = g_plugIn.exports.plugInProc(g_host, row.request, row.size,
                                                        row.buffer ? reinterpret_cast<LPARAM>(buffer) : 0);
        const std::string name = std::to_string(row.request) + " size " + std::to_string(row.size)
            + (row.buffer ? "" : " no buffer");
        if (got != row.result || std::string(buffer) != row.text)
            fail(__LINE__, name + ": " + std::to_string(got) + " \"" + buffer + "\"");
        if (row.buffer && row.size > 0 && row.size < 64 && buffer[row.size] != '#')
            fail(__LINE__, name + ": wrote past the buffer");
    }
}

void removal()
{
    struct Row {
        const char* name;
        int first, second; // the answers; 0: not asked
        LRESULT result;
        bool keyStays;
    };
    const Row table[] = {
        {"No", IDNO, 0, 0, true},
        {"Yes, No", IDYES, IDNO, 1, true},
        {"Yes, Yes", IDYES, IDYES, 1, false},
    };
    for (const Row& row : table) {
        resetKey(L"C:\\Tools");
        RegSetKeyValueW(HKEY_CURRENT_USER, kSiblingKey, L"Keep", REG_SZ, L"1", 4);
        LRESULT result = -1;
        withUser([&] { result = g_plugIn.exports.plugInProc(g_host, kRequestUninstall, 0, 0); },
                 [&] {
                     answerBox(__LINE__, g_host, g_texts->confirmUninstall, IDI_QUESTION, row.first);
                     if (row.second != 0)
                         answerBox(__LINE__, g_host, g_texts->confirmDeleteKey, IDI_QUESTION, row.second);
                 });
        if (result != row.result)
            fail(__LINE__, std::string(row.name) + ": gave " + std::to_string(result));
        if (keyExists(kKey) != row.keyStays)
            fail(__LINE__, std::string(row.name) + ": the key " + (row.keyStays ? "is gone" : "stays"));
        if (row.keyStays && storedPath() != L"C:\\Tools")
            fail(__LINE__, std::string(row.name) + ": Path changed");
        if (!keyExists(kParentKey) || !keyExists(kSiblingKey))
            fail(__LINE__, std::string(row.name) + ": a key above or beside went too");
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kSiblingKey);
}

// The properties request: the user puts folder into the dialog and presses
// OK (or Cancel when folder is null); warned, the user is told of it, sees
// the dialog stay and cancels.
struct PropertiesRow {
    const char* name;
    const wchar_t* stored;   // Path before, or null for no key
    const wchar_t* folder;   // typed, relative to the scratch folder; null: Cancel
    const wchar_t* warning;  // the warning that comes while the dialog stays; null: none
    const wchar_t* expected; // Path after, relative to the scratch folder ("<none>" as is)
};

std::wstring inScratch(const wchar_t* relative)
{
    const std::wstring text = relative;
    if (text == L"<none>" || (text.size() >= 2 && text[1] == L':')) // a path with its drive
        return text;
    return scratch(relative);
}

// Longer than a folder text may be; and one that fits but leaves no room for "\tardo".
const std::wstring kLongFolder = L"C:\\" + std::wstring(1100, L'a');
const std::wstring kLongishFolder = L"C:\\" + std::wstring(1016, L'a');

void propertiesDialog()
{
    const wchar_t* const kNoProgram = g_texts->noProgram;
    const wchar_t* const kTooLong = g_texts->pathTooLong;
    const PropertiesRow table[] = {
        {"folder with the program", nullptr, L"with", nullptr, L"with"},
        {"trailing backslash kept", nullptr, L"with\\", nullptr, L"with\\"},
        {"replaces the stored folder", L"C:\\Tools", L"with", nullptr, L"with"},
        {"folder without the program", L"C:\\Tools", L"without", kNoProgram, L"C:\\Tools"},
        {"empty program counts as missing", nullptr, L"empty", kNoProgram, L"<none>"},
        {"folder too long", nullptr, kLongFolder.c_str(), kTooLong, L"<none>"},
        {"path too long for the buffer", nullptr, kLongishFolder.c_str(), kTooLong, L"<none>"},
        {"Cancel stores nothing", L"C:\\Tools", nullptr, nullptr, L"C:\\Tools"},
    };
    for (const PropertiesRow& row : table) {
        resetKey(row.stored);
        DeleteFileW(marker().c_str());
        LRESULT result = -1;
        withUser([&] { result = g_plugIn.exports.plugInProc(g_host, kRequestProperties, 0, 0); },
                 [&] {
                     HWND dialog = waitForDialog(__LINE__);
                     if (dialog == nullptr)
                         return;
                     const std::wstring shown = folderShown(dialog);
                     if (shown != (row.stored != nullptr ? row.stored : L""))
                         fail(__LINE__, std::string(row.name) + ": the dialog shows " + show(shown));
                     if (GetWindow(dialog, GW_OWNER) != g_host)
                         fail(__LINE__, std::string(row.name) + ": the dialog has another owner");
                     if (row.folder == nullptr) {
                         closeDialog(__LINE__, dialog, IDCANCEL);
                         return;
                     }
                     setFolder(dialog, inScratch(row.folder));
                     press(dialog, IDOK);
                     if (row.warning != nullptr) {
                         answerBox(__LINE__, dialog, row.warning, IDI_WARNING, IDOK);
                         Sleep(200);
                         if (!IsWindow(dialog))
                             fail(__LINE__, std::string(row.name) + ": the dialog closed");
                         closeDialog(__LINE__, dialog, IDCANCEL);
                     } else if (!waitGone(dialog)) {
                         fail(__LINE__, std::string(row.name) + ": OK left the dialog open");
                     }
                 });
        if (result != 1)
            fail(__LINE__, std::string(row.name) + ": gave " + std::to_string(result));
        if (storedPath() != inScratch(row.expected))
            fail(__LINE__, std::string(row.name) + ": Path is " + show(storedPath()));
        if (!readFile(marker()).empty())
            fail(__LINE__, std::string(row.name) + ": the program started");
    }
}

// The dialog is centred on the foreground window and kept on the desktop.
void dialogPlacement()
{
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    struct Row {
        const char* name;
        int x, y; // of the host window, 400 x 300
    };
    const Row table[] = {
        {"centred", 200, 150},
        {"left and top edges", -380, -280},
        {"right and bottom edges", static_cast<int>(desktop.right) - 30, static_cast<int>(desktop.bottom) - 20},
    };
    for (const Row& row : table) {
        resetKey();
        SetWindowPos(g_host, nullptr, row.x, row.y, 400, 300, SWP_NOZORDER);
        SetForegroundWindow(g_host);
        RECT host{};
        GetWindowRect(g_host, &host);
        RECT dialogRect{};
        withUser([&] { g_plugIn.exports.plugInProc(g_host, kRequestProperties, 0, 0); },
                 [&] {
                     HWND dialog = waitForDialog(__LINE__);
                     if (dialog == nullptr)
                         return;
                     GetWindowRect(dialog, &dialogRect);
                     closeDialog(__LINE__, dialog, IDCANCEL);
                 });
        const LONG w = dialogRect.right - dialogRect.left;
        const LONG h = dialogRect.bottom - dialogRect.top;
        LONG left = host.left + (host.right - host.left) / 2 - w / 2;
        LONG top = host.top + (host.bottom - host.top) / 2 - h / 2;
        left = left < 0 ? 0 : left;
        top = top < 0 ? 0 : top;
        if (left + w > desktop.right)
            left = desktop.right - w;
        if (top + h > desktop.bottom)
            top = desktop.bottom - h;
        if (dialogRect.left != left || dialogRect.top != top)
            fail(__LINE__,
                 std::string(row.name) + ": at " + std::to_string(dialogRect.left) + ","
                     + std::to_string(dialogRect.top) + ", expected " + std::to_string(left) + ","
                     + std::to_string(top));
    }
    SetWindowPos(g_host, nullptr, 100, 100, 400, 300, SWP_NOZORDER);
}

// "..." opens the folder browser owned by the dialog, with its title; a
// folder picked there replaces the edit's text, cancelling keeps it.
// Every caption of the properties dialog fits inside its control in the
// dialog's own font, measured as the dialog shows it.
void textsFit()
{
    resetKey();
    withUser([&] { g_plugIn.exports.plugInProc(g_host, kRequestProperties, 0, 0); },
             [&] {
                 HWND dialog = waitForDialog(__LINE__);
                 if (dialog == nullptr)
                     return;
                 for (const int id : {IDC_FOLDER_LABEL, IDC_BROWSE, IDOK, IDCANCEL}) {
                     HWND window = GetDlgItem(dialog, id);
                     std::wstring text = windowText(window);
                     text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
                     HDC dc = GetDC(window);
                     const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
                     HGDIOBJ previous = SelectObject(dc, font);
                     SIZE size{};
                     GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
                     SelectObject(dc, previous);
                     ReleaseDC(window, dc);
                     RECT box{};
                     GetClientRect(window, &box);
                     if (size.cx > box.right || size.cy > box.bottom)
                         fail(__LINE__,
                              show(text) + " needs " + std::to_string(size.cx) + "x" + std::to_string(size.cy)
                                  + ", has " + std::to_string(box.right) + "x" + std::to_string(box.bottom));
                 }
                 closeDialog(__LINE__, dialog, IDCANCEL);
             });
}

std::wstring environment(const wchar_t* name)
{
    wchar_t value[4096] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 4096);
    return length < 4096 ? std::wstring(value, length) : std::wstring();
}

BOOL CALLBACK findTree(HWND child, LPARAM param)
{
    if (className(child) == L"SysTreeView32") {
        *reinterpret_cast<HWND*>(param) = child;
        return FALSE;
    }
    return TRUE;
}

// The text of the item the folder browser's tree has selected.
std::wstring selectedFolderName(HWND browser)
{
    HWND tree = nullptr;
    EnumChildWindows(browser, findTree, reinterpret_cast<LPARAM>(&tree));
    if (tree == nullptr)
        return {};
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (item == nullptr)
        return {};
    wchar_t text[MAX_PATH] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = MAX_PATH;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// With no folder stored, the browser opens at the folder of the installed
// program (OK at once gives it).
void browse()
{
    struct Row {
        const char* name;
        const wchar_t* stored; // Path before; null: no key
        const wchar_t* pick;   // selected by path first; null: none
        int button;            // of the browser
        std::wstring shown;    // in the edit afterwards
    };
    const std::wstring installed = environment(L"VELQUIN_TEST_INSTALLED");
    std::vector<Row> table = {
        {"cancelled", L"C:\\Tools", nullptr, IDCANCEL, L"C:\\Tools"},
        // A folder on C:, since Wine's browser does not select a Z: path it is given.
        {"picked", L"C:\\Tools", L"C:\\windows", IDOK, L"C:\\windows"},
    };
    if (!installed.empty())
        table.push_back({"no folder stored", nullptr, nullptr, IDOK, installed});
    for (const Row& row : table) {
        resetKey(row.stored);
        withUser(
            [&] { g_plugIn.exports.plugInProc(g_host, kRequestProperties, 0, 0); },
            [&] {
                HWND dialog = waitForDialog(__LINE__);
                if (dialog == nullptr)
                    return;
                press(dialog, IDC_BROWSE);
                HWND browser = waitForWindow([dialog](HWND window) { return GetWindow(window, GW_OWNER) == dialog; });
                if (browser == nullptr) {
                    fail(__LINE__, std::string(row.name) + ": no folder browser");
                } else {
                    const std::wstring texts = boxText(browser);
                    if (texts.find(g_texts->browseTitle) == std::wstring::npos)
                        fail(__LINE__, "the browser says " + show(texts));
                    Sleep(500); // the browser fills its tree first
                    if (row.stored == nullptr) {
                        // It selects the folder itself, once its tree is filled.
                        const std::wstring name = row.shown.substr(row.shown.find_last_of(L'\\') + 1);
                        // The selection must have settled: seen on three looks in a row.
                        const auto end = std::chrono::steady_clock::now() + kWait;
                        for (int seen = 0; seen < 3 && std::chrono::steady_clock::now() < end; Sleep(100))
                            seen = selectedFolderName(browser) == name ? seen + 1 : 0;
                    }
                    if (row.pick != nullptr) {
                        const std::wstring folder = inScratch(row.pick);
                        SendMessageW(browser, WM_USER + 103, TRUE, // select a folder by path
                                     reinterpret_cast<LPARAM>(folder.c_str()));
                    }
                    press(browser, row.button);
                    if (!waitGone(browser))
                        fail(__LINE__, std::string(row.name) + ": the browser stays open");
                }
                const std::wstring shown = folderShown(dialog);
                const std::wstring expected = inScratch(row.shown.c_str());
                if (CompareStringOrdinal(shown.c_str(), -1, expected.c_str(), -1, TRUE) != CSTR_EQUAL)
                    fail(__LINE__,
                         std::string(row.name) + ": the edit shows " + show(shown) + ", expected " + show(expected));
                closeDialog(__LINE__, dialog, IDCANCEL);
            });
        CHECK_EQ(storedPath(), std::wstring(row.stored != nullptr ? row.stored : L"<none>"));
    }
}

// The started program sees WINEPREFIX of the run's prefix, whether the run
// set it or Wine used its default prefix.
std::string expectedMarker()
{
    return "WINEPREFIX=" + narrow(environment(L"VELQUIN_TEST_PREFIX")) + "\n";
}

void command()
{
    const std::wstring question = g_texts->programMissing;
    struct Row {
        const char* name;
        const wchar_t* stored; // relative to the scratch folder, or null for no key
        int answer;            // to the question; 0: no question
        const wchar_t* folder; // typed into the dialog; null: Cancel
        bool starts;
        const wchar_t* expected; // Path afterwards
    };
    const Row table[] = {
        {"present", L"with", 0, nullptr, true, L"with"},
        {"present, trailing backslash", L"with\\", 0, nullptr, true, L"with\\"},
        {"missing, No", nullptr, IDNO, nullptr, false, L"<none>"},
        {"empty program, No", L"empty", IDNO, nullptr, false, L"empty"},
        {"missing, Yes, Cancel", L"without", IDYES, nullptr, false, L"without"},
        {"missing, Yes, OK", nullptr, IDYES, L"with", true, L"with"},
        {"stored folder too long, No", kLongFolder.c_str(), IDNO, nullptr, false, kLongFolder.c_str()},
        {"path too long for the buffer, No", kLongishFolder.c_str(), IDNO, nullptr, false, kLongishFolder.c_str()},
    };
    for (const Row& row : table) {
        resetKey(row.stored != nullptr ? inScratch(row.stored).c_str() : nullptr);
        DeleteFileW(marker().c_str());
        withUser([&] { g_plugIn.exports.onCommand(g_host); },
                 [&] {
                     if (row.answer == 0)
                         return;
                     answerBox(__LINE__, g_host, question, IDI_INFORMATION, row.answer);
                     if (row.answer != IDYES)
                         return;
                     HWND dialog = waitForDialog(__LINE__);
                     if (dialog == nullptr)
                         return;
                     if (row.folder == nullptr) {
                         closeDialog(__LINE__, dialog, IDCANCEL);
                         return;
                     }
                     setFolder(dialog, scratch(row.folder));
                     closeDialog(__LINE__, dialog, IDOK);
                 });
        const std::string ran = row.starts ? waitForMarker(kWait) : waitForMarker(500ms);
        if (row.starts && ran != expectedMarker())
            fail(__LINE__,
                 std::string(row.name) + ": the program wrote " + show(ran) + ", expected " + show(expectedMarker()));
        if (!row.starts && !ran.empty())
            fail(__LINE__, std::string(row.name) + ": the program started");
        if (!dialogWindows().empty())
            fail(__LINE__, std::string(row.name) + ": a window is left open");
        if (!keyExists(kKey))
            fail(__LINE__, std::string(row.name) + ": no key after the command");
        if (storedPath() != inScratch(row.expected))
            fail(__LINE__, std::string(row.name) + ": Path is " + show(storedPath()));
    }
}

// A menu and its submenus as one line: items separated by "|", a separator
// as "-", a submenu's items in brackets after its text, the bar's menus
// separated by blanks.
std::wstring menuTree(HMENU menu, const wchar_t* separator)
{
    std::wstring tree;
    const int count = GetMenuItemCount(menu);
    if (count < 0)
        return L"<no menu: error " + std::to_wstring(GetLastError()) + L">";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            tree += separator;
        wchar_t text[256] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        item.dwTypeData = text;
        item.cch = 255;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) {
            tree += L"<item " + std::to_wstring(i) + L": error " + std::to_wstring(GetLastError()) + L">";
            continue;
        }
        if ((item.fType & MFT_SEPARATOR) != 0) {
            tree += L"-";
            continue;
        }
        tree += text;
        if (item.hSubMenu != nullptr)
            tree += L"[" + menuTree(item.hSubMenu, L"|") + L"]";
    }
    return tree;
}

// The test host starts with the DLL, finds all seven exports and lists
// what it read from them, in the user's language, and closes on request.
// Its menu comes from its resources in the same language; Wine reads no
// other process's menus, so that is read from the program's file, picked
// by the same rule as the host's own LoadMenuW.
// Starts the test host with dll and gives its log once it is up, then
// closes it.
std::vector<std::wstring> hostLog(const std::wstring& dll)
{
    std::vector<std::wstring> lines;
    std::wstring command = L"\"" + g_hostProgram + L"\" \"" + dll + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        fail(__LINE__, "cannot start " + narrow(g_hostProgram));
        return lines;
    }
    HWND window = nullptr;
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (window == nullptr && std::chrono::steady_clock::now() < end) {
        window = FindWindowW(L"VelquinPlugInHost", nullptr);
        if (window == nullptr)
            Sleep(50);
    }
    CHECK(window != nullptr);
    if (window != nullptr) {
        Sleep(500);
        HWND log = FindWindowExW(window, nullptr, L"ListBox", nullptr);
        CHECK(log != nullptr);
        const LRESULT count = SendMessageW(log, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t line[1024] = {};
            if (SendMessageW(log, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 1024)
                SendMessageW(log, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
            lines.emplace_back(line);
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0) {
        fail(__LINE__, "the test host does not close");
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return lines;
}

// The test host starts with the DLL, finds all seven exports and lists
// what it read from them, in the user's language, and closes on request.
// A DLL of the other architecture is refused with the host to use.
// Its menu comes from its resources in the same language; Wine reads no
// other process's menus, so that is read from the program's file, picked
// by the same rule as the host's own LoadMenuW.
void testHost()
{
    // The DLL's path, the three resource numbers, the name and the version.
    const std::vector<std::wstring> lines = hostLog(g_plugIn.path);
    CHECK_EQ(static_cast<long long>(lines.size()), 6LL);
    if (!lines.empty())
        CHECK_EQ(lines[0], std::wstring(g_texts->hostPathLine) + g_plugIn.path);

    if (const std::wstring other = environment(L"VELQUIN_TEST_OTHER_DLL"); !other.empty()) {
        const std::vector<std::wstring> refused = hostLog(other);
        CHECK_EQ(static_cast<long long>(refused.size()), 2LL);
        if (refused.size() == 2)
            CHECK_EQ(refused[1], std::wstring(sizeof(void*) == 8 ? g_texts->hostOther32 : g_texts->hostOther64));
    }

    HMODULE file = LoadLibraryExW(g_hostProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    CHECK(file != nullptr);
    if (file == nullptr)
        return;
    HMENU menu = LoadMenuW(file, MAKEINTRESOURCEW(1));
    CHECK(menu != nullptr);
    if (menu != nullptr) {
        CHECK_EQ(menuTree(menu, L" "), std::wstring(g_texts->hostMenu));
        DestroyMenu(menu);
    }
    FreeLibrary(file);
}

struct Case {
    const char* name;
    void (*run)();
};

const Case kCases[] = {
    {"ExportsByNameAndOrdinal", exportsByNameAndOrdinal},
    {"ResourceNumbers", resourceNumbers},
    {"Strings", strings},
    {"Bitmap", bitmap},
    {"DialogTemplate", dialogTemplate},
    {"VersionBlock", versionBlock},
    {"QueryStatus", queryStatus},
    {"Events", events},
    {"Requests", requests},
    {"NameAndVersion", nameAndVersion},
    {"Removal", removal},
    {"PropertiesDialog", propertiesDialog},
    {"DialogPlacement", dialogPlacement},
    {"TextsFit", textsFit},
    {"Browse", browse},
    {"Command", command},
    {"TestHost", testHost},
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: plugin-driver DLL SCRATCH HOST [CASE...]\n");
        return 2;
    }
    g_plugIn.path = argv[1];
    g_scratch = argv[2];
    g_hostProgram = argv[3];
    std::vector<std::string> only;
    for (int i = 4; i < argc; ++i)
        only.push_back(narrow(argv[i]));
    wchar_t language[8] = {};
    GetEnvironmentVariableW(L"VELQUIN_TEST_LANGUAGE", language, 8);
    if (std::wstring(language) == L"en")
        g_texts = &kEnglish;
    // Windows picks the plug-in's texts by this language: the run's locale
    // must have set it, or the checks below test the wrong texts.
    if (GetUserDefaultUILanguage() != g_texts->language) {
        std::printf("the user's interface language is 0x%04x, not the one of \"%s\"\n", GetUserDefaultUILanguage(),
                    g_texts->name);
        return 1;
    }
    std::printf("texts: %s\n", g_texts->name);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = hostProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VelquinTestHost";
    RegisterClassW(&windowClass);
    g_host = CreateWindowExW(0, windowClass.lpszClassName, L"plug-in test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                             100, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(g_host);

    g_plugIn.module = LoadLibraryW(g_plugIn.path.c_str());
    if (g_plugIn.module == nullptr) {
        std::printf("cannot load %s (error %lu)\n", narrow(g_plugIn.path).c_str(), GetLastError());
        return 1;
    }
    g_plugIn.exports = FindPlugInExports(g_plugIn.module, [](const char*) {});
    if (!g_plugIn.exports.complete()) {
        std::printf("the DLL lacks an export\n");
        return 1;
    }

    int failed = 0;
    for (const Case& c : kCases) {
        if (!only.empty() && std::find(only.begin(), only.end(), c.name) == only.end())
            continue;
        g_failed = false;
        std::printf("[ RUN      ] %s\n", c.name);
        std::fflush(stdout);
        c.run();
        std::printf("%s %s\n", g_failed ? "[  FAILED  ]" : "[       OK ]", c.name);
        std::fflush(stdout);
        failed += g_failed ? 1 : 0;
    }
    resetKey();
    std::printf("%d case(s) failed\n", failed);
    return failed == 0 ? 0 : 1;
}
