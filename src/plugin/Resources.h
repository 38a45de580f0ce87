#pragma once
// The resource numbers of ExecuteTARDO.dll, shared by the resource script and the code.

#define IDS_MENU_TEXT 1
#define IDS_STATUS_MESSAGE 2
#define IDB_COMMAND 101
#define IDD_PROPERTIES 102

// The texts of the message boxes and the folder browser.
#define IDS_PROGRAM_MISSING 200
#define IDS_CONFIRM_UNINSTALL 201
#define IDS_CONFIRM_DELETE_KEY 202
#define IDS_CANNOT_DELETE_KEY 203
#define IDS_NO_PROGRAM 204
#define IDS_PATH_TOO_LONG 205
#define IDS_CANNOT_STORE 206
#define IDS_BROWSE_TITLE 207

#define IDC_BROWSE 3
#define IDC_LINE 1000
#define IDC_FOLDER 1002
#define IDC_FOLDER_LABEL 1007
