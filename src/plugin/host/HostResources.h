#pragma once
// The resource numbers of tardo-plugin-host.exe, shared by its resource
// script and its code.

#define IDM_HOST 1

// Menu commands.
#define IDM_COMMAND 100
#define IDM_PROPERTIES 101
#define IDM_UNINSTALL 102
#define IDM_EVENT_KEEP 103
#define IDM_EVENT_SEND 104
#define IDM_EVENT_BOTH 105
#define IDM_NAME_VERSION 106
#define IDM_EXIT 107

// The texts of the menu and the log. %1 and %2 stand for the values put in.
#define IDS_NO_PLUGIN 1
#define IDS_ERROR 2
#define IDS_PLUGIN_PATH 3
#define IDS_CANNOT_LOAD 4
#define IDS_MISSING_EXPORT 5
#define IDS_CANNOT_LOAD_BITMAP 6
#define IDS_MESSAGE_RECEIVED 7
#define IDS_COMMAND_RETURNED 8
#define IDS_REMOVED 9
// These say why a DLL of the other architecture does not load.
#define IDS_DLL_IS_64BIT 10
#define IDS_DLL_IS_32BIT 11
