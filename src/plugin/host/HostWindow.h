#pragma once
// The test host's main window. It has a menu with the plug-in's command (its
// text and picture read from the DLL), properties and removal, and a log of
// every call and of the messages the plug-in sends. Its own texts are
// resources in Japanese and English, picked by the user's language.

#include "PlugInInterface.h"

#include <string>
#include <windows.h>

class HostWindow {
public:
    // Loads the plug-in from dllPath. When it cannot, the window shows why.
    explicit HostWindow(std::wstring dllPath);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool create(HINSTANCE instance, int show);

    static constexpr const wchar_t* kClassName = L"VelquinPlugInHost";

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    bool load();
    void unload();
    bool buildMenu(HINSTANCE instance);
    void log(const std::wstring& line);
    void runCommand();
    void showProperties();
    void uninstall();
    void sendEvent(UINT events);
    void updateCommandState();

    std::wstring m_dllPath;
    HMODULE m_module = nullptr;
    HWND m_window = nullptr;
    HWND m_log = nullptr;
    HMENU m_plugInMenu = nullptr;
    HBITMAP m_bitmap = nullptr;
    LPARAM m_nextEventParam = 1;

    PlugInExports m_exports;
};
