#pragma once
// Resource numbers of ExecuteTARDO.dll, shared by the resource script and the code.

#define IDS_MENU_TEXT 1
#define IDS_STATUS_MESSAGE 2
#define IDB_COMMAND 101
#define IDD_PROPERTIES 102

#define IDC_BROWSE 3
#define IDC_LINE 1000
#define IDC_FOLDER 1002
#define IDC_FOLDER_LABEL 1007
