#pragma once
// The interface between a host editor and its plug-ins, as this platform
// carries it: the seven functions every plug-in exports, the numbers that
// cross between them, and the host-window structure a plug-in is handed.
// Plain C so that any host can include it.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t BOOL;
typedef uint32_t UINT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

/* Requests of PlugInProc. */
enum {
    VELQUIN_REQUEST_QUERY_PROPERTIES = 2304, /* 1: the plug-in has properties */
    VELQUIN_REQUEST_PROPERTIES = 2305,       /* show the properties dialog */
    VELQUIN_REQUEST_NAME = 2306,             /* wParam buffer size, lParam char buffer */
    VELQUIN_REQUEST_VERSION = 2308,          /* as VELQUIN_REQUEST_NAME */
    VELQUIN_REQUEST_QUERY_UNINSTALL = 2310,  /* 1: the plug-in can be removed */
    VELQUIN_REQUEST_UNINSTALL = 2311         /* ask and clean up; 1 when the user agreed */
};

/* Event bits of OnEvents. */
enum {
    VELQUIN_EVENT_SEND_KEPT = 0x40,   /* the plug-in sends VELQUIN_MESSAGE_KEPT_EVENT */
    VELQUIN_EVENT_KEEP_PARAM = 0x400  /* the plug-in keeps the event parameter */
};

/* The one message a plug-in sends its host: wParam the kept event value, lParam 0. */
enum { VELQUIN_MESSAGE_KEPT_EVENT = 2050 };

/* Message box types and answers, for VelquinHostUi.messageBox. */
enum {
    VELQUIN_MB_OK = 0x0,
    VELQUIN_MB_YESNO = 0x4,
    VELQUIN_MB_BUTTONS = 0xF,
    VELQUIN_MB_ICONQUESTION = 0x20,
    VELQUIN_MB_ICONWARNING = 0x30,
    VELQUIN_MB_ICONINFORMATION = 0x40,
    VELQUIN_MB_ICONS = 0xF0
};
enum { VELQUIN_IDOK = 1, VELQUIN_IDCANCEL = 2, VELQUIN_IDYES = 6, VELQUIN_IDNO = 7 };

struct VelquinHostWindow;

/* How the plug-in asks its user. The host and the plug-in share one Qt in
   one process: "parent" is a QWidget*, "dialog" a QDialog*. A null table or
   a null entry means the plug-in's own Qt message boxes and dialogs; a host
   fills it in to answer for the user (a test host does). */
typedef struct VelquinHostUi {
    void* context;
    /* Text and caption are UTF-8; type is a button and an icon value. Gives
       the answer (VELQUIN_IDOK, VELQUIN_IDYES, VELQUIN_IDNO …). */
    int (*messageBox)(void* context, void* parent, const char* text, const char* caption,
                      UINT type);
    /* Lets the user pick a folder, starting at startFolder. On a pick writes
       its UTF-8 path, zero-terminated, into folder (folderSize bytes at most)
       and gives 1; gives 0 when the user cancels or the path does not fit. */
    BOOL (*browseFolder)(void* context, void* parent, const char* title,
                         const char* startFolder, char* folder, size_t folderSize);
    /* Runs the plug-in's modal dialog to its end; 1 for OK, 0 for Cancel. */
    int (*runDialog)(void* context, void* dialog);
} VelquinHostUi;

/* What a plug-in receives as its host window. */
typedef struct VelquinHostWindow {
    uint32_t size; /* sizeof(VelquinHostWindow), so the structure can grow */
    void* context; /* the host's own */
    LRESULT (*sendMessage)(struct VelquinHostWindow* window, UINT message, WPARAM wParam,
                           LPARAM lParam);
    void* widget;            /* QWidget* that owns the plug-in's dialogs, or null */
    const VelquinHostUi* ui; /* null: the plug-in's own Qt widgets */
} VelquinHostWindow;

typedef VelquinHostWindow* HWND;

/* The seven exports. */
typedef void (*VelquinOnCommandFn)(HWND hwnd);
typedef BOOL (*VelquinQueryStatusFn)(HWND hwnd, BOOL* checked);
typedef void (*VelquinOnEventsFn)(HWND hwnd, UINT events, LPARAM param);
typedef UINT (*VelquinGetMenuTextIDFn)(void);
typedef UINT (*VelquinGetStatusMessageIDFn)(void);
typedef UINT (*VelquinGetBitmapIDFn)(void);
typedef LRESULT (*VelquinPlugInProcFn)(HWND hwnd, UINT request, WPARAM wParam, LPARAM lParam);

/* Resources the plug-in hands its host through VelquinPlugInResource. */
enum {
    VELQUIN_RESOURCE_BITMAP = 2,  /* a BMP file image */
    VELQUIN_RESOURCE_STRING = 6,  /* UTF-8 text, zero-terminated */
    VELQUIN_RESOURCE_VERSION = 16 /* UTF-8 lines "Name=value", zero-terminated */
};

/* Gives the resource's bytes and their count (the terminating zero of a
   text not counted), or null when the plug-in has no such resource. The
   bytes stay valid while the library is loaded. */
typedef const void* (*VelquinPlugInResourceFn)(UINT type, UINT id, size_t* size);

#define VELQUIN_PLUGIN_RESOURCE_FUNCTION "VelquinPlugInResource"

#ifdef __cplusplus
}
#endif
