#pragma once
// Loads the texts of the string table in the language Windows picks for the user.

#include "PlugInState.h"

#include <string>
#include <windows.h>

inline std::wstring ResourceText(UINT id)
{
    const wchar_t* text = nullptr;
    const int length = LoadStringW(ModuleState().instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}
