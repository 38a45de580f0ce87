#pragma once
// The interface between the host editor and its plug-ins: the seven
// functions a plug-in exports, and the numbers that cross between them.
// Our own declarations of it, shared by the plug-in and the test host.

#include <windows.h>

// Requests of PlugInProc.
enum : UINT {
    kRequestQueryProperties = 2304, // 1: the plug-in has properties
    kRequestProperties = 2305,      // show the properties dialog
    kRequestName = 2306,            // wParam buffer size in bytes, lParam char buffer
    kRequestVersion = 2308,         // as kRequestName
    kRequestQueryUninstall = 2310,  // 1: the plug-in can be removed
    kRequestUninstall = 2311        // ask and clean up; 1 when the user agreed
};

// Event bits of OnEvents.
enum : UINT {
    kEventSendKept = 0x40,  // the plug-in sends kMessageKeptEvent
    kEventKeepParam = 0x400 // the plug-in keeps the event parameter
};

// The one message a plug-in sends its host: wParam the kept event value, lParam 0.
enum : UINT { kMessageKeptEvent = 2050 };

// The seven exports, by plain name, with the standard Windows calling convention.
typedef void(WINAPI* OnCommandFn)(HWND hwnd);
typedef BOOL(WINAPI* QueryStatusFn)(HWND hwnd, BOOL* checked);
typedef void(WINAPI* OnEventsFn)(HWND hwnd, UINT events, LPARAM param);
typedef UINT(WINAPI* GetMenuTextIDFn)();
typedef UINT(WINAPI* GetStatusMessageIDFn)();
typedef UINT(WINAPI* GetBitmapIDFn)();
typedef LRESULT(WINAPI* PlugInProcFn)(HWND hwnd, UINT request, WPARAM wParam, LPARAM lParam);
