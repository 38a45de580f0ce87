#pragma once
// The interface between the host editor and its plug-ins: the seven
// functions a plug-in exports, and the numbers that cross between them.
// These are our own declarations of it, shared by the plug-in and the test
// host.

#include <windows.h>

// The requests of PlugInProc.
enum : UINT {
    kRequestQueryProperties = 2304, // 1: the plug-in has properties
    kRequestProperties = 2305,      // show the properties dialog
    kRequestName = 2306,            // wParam buffer size in bytes, lParam char buffer
    kRequestVersion = 2308,         // as kRequestName
    kRequestQueryUninstall = 2310,  // 1: the plug-in can be removed
    kRequestUninstall = 2311        // ask and clean up; 1 when the user agreed
};

// The event bits of OnEvents.
enum : UINT {
    kEventSendKept = 0x40,  // the plug-in sends kMessageKeptEvent
    kEventKeepParam = 0x400 // the plug-in keeps the event parameter
};

// The one message a plug-in sends its host. wParam is the kept event value and lParam is 0.
enum : UINT { kMessageKeptEvent = 2050 };

// The types of the seven exports, which go by plain name and use the
// standard Windows calling convention.
typedef void(WINAPI* OnCommandFn)(HWND hwnd);
typedef BOOL(WINAPI* QueryStatusFn)(HWND hwnd, BOOL* checked);
typedef void(WINAPI* OnEventsFn)(HWND hwnd, UINT events, LPARAM param);
typedef UINT(WINAPI* GetMenuTextIDFn)();
typedef UINT(WINAPI* GetStatusMessageIDFn)();
typedef UINT(WINAPI* GetBitmapIDFn)();
typedef LRESULT(WINAPI* PlugInProcFn)(HWND hwnd, UINT request, WPARAM wParam, LPARAM lParam);

// The seven exports of a loaded plug-in, found by their plain names.
struct PlugInExports {
    OnCommandFn onCommand = nullptr;
    QueryStatusFn queryStatus = nullptr;
    OnEventsFn onEvents = nullptr;
    GetMenuTextIDFn getMenuTextID = nullptr;
    GetStatusMessageIDFn getStatusMessageID = nullptr;
    GetBitmapIDFn getBitmapID = nullptr;
    PlugInProcFn plugInProc = nullptr;

    bool complete() const
    {
        return onCommand && queryStatus && onEvents && getMenuTextID && getStatusMessageID && getBitmapID && plugInProc;
    }
};

// Looks up the seven exports of `module`. `missing`, when given, is called
// with the name of each one the module lacks.
template <typename Missing>
PlugInExports FindPlugInExports(HMODULE module, Missing missing)
{
    const auto find = [&](const char* name) {
        FARPROC function = GetProcAddress(module, name);
        if (function == nullptr)
            missing(name);
        return function;
    };
    // The exports are cast to their own types, as any host of the interface does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    PlugInExports exports;
    exports.onCommand = reinterpret_cast<OnCommandFn>(find("OnCommand"));
    exports.queryStatus = reinterpret_cast<QueryStatusFn>(find("QueryStatus"));
    exports.onEvents = reinterpret_cast<OnEventsFn>(find("OnEvents"));
    exports.getMenuTextID = reinterpret_cast<GetMenuTextIDFn>(find("GetMenuTextID"));
    exports.getStatusMessageID = reinterpret_cast<GetStatusMessageIDFn>(find("GetStatusMessageID"));
    exports.getBitmapID = reinterpret_cast<GetBitmapIDFn>(find("GetBitmapID"));
    exports.plugInProc = reinterpret_cast<PlugInProcFn>(find("PlugInProc"));
#pragma GCC diagnostic pop
    return exports;
}
