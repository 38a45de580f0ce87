#pragma once
// Dialog 102: the folder that holds the editor.

#include <windows.h>

// Shows the dialog owned by owner and waits for it to close. True when it
// closed with OK: the folder was tested, stored, and its program path left
// in the module's program path.
bool ShowPropertiesDialog(HWND owner);
