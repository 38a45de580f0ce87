#pragma once
// The state the plug-in holds while it is loaded.

#include "ProgramPath.h"

#include <windows.h>

struct PlugInState {
    HINSTANCE instance = nullptr; // the DLL's module, the home of its resources
    // The program path built last. The properties dialog leaves the path it
    // tested here, and the command starts the path it finds here.
    ProgramPath programPath{};
    LPARAM keptEventValue = 0; // the parameter of the last event with kEventKeepParam
};

PlugInState& ModuleState();

// The caption of every message box of the plug-in.
inline constexpr const wchar_t* kMessageCaption = L"EmEditor";
