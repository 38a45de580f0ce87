#pragma once
// Dialog 102 asks for the folder that holds the editor.

#include <windows.h>

// Shows the dialog owned by owner and waits for it to close. Returns true
// when it closed with OK: the folder was then tested and stored, and its
// program path was left in the module's program path.
bool ShowPropertiesDialog(HWND owner);
