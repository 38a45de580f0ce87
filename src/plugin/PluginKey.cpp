/*
 * Keeps the plug-in's folder setting in the user's registry. ReadStoredFolder opens the key, reads
 * the value and closes the key again; other callers of OpenPluginKey must close the handle
 * themselves.
 */
#include "PluginKey.h"

#include <cwchar>

HKEY OpenPluginKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kPluginKeyName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                        nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return nullptr;
    return key;
}

void QueryStringValue(HKEY key, const wchar_t* name, FolderText& buffer)
{
    if (key == nullptr)
        return;
    // The buffer has room for the longest folder and a stored terminating
    // zero; the last element stays free for the zero added here.
    wchar_t data[kFolderTextMax + 2] = {};
    DWORD type = 0;
    DWORD size = sizeof(wchar_t) * (kFolderTextMax + 1);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ))
        return;
    // The size comes back in bytes and may be odd: 7 bytes give length 3, and the zero written at
    // index 3 wipes the half character.
    std::size_t length = size / sizeof(wchar_t);
    data[length] = L'\0';
    // Measuring again stops at the first zero, so data stored with or without a terminator gives
    // the same length.
    length = std::wcslen(data);
    if (length > kFolderTextMax)
        return;
    std::wmemcpy(buffer.data(), data, length + 1);
}

bool SetStringValue(HKEY key, const wchar_t* name, const wchar_t* text)
{
    if (key == nullptr)
        return true;
    const DWORD size = static_cast<DWORD>(std::wcslen(text) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) == ERROR_SUCCESS;
}

void ReadStoredFolder(FolderText& folder)
{
    // QueryStringValue leaves the buffer alone when it finds nothing, so the empty default must be
    // set first.
    folder[0] = L'\0';
    // Opening creates a missing key, so even this read can leave an empty key behind.
    HKEY key = OpenPluginKey();
    QueryStringValue(key, kPathValueName, folder);
    if (key != nullptr)
        RegCloseKey(key);
}

bool DeletePluginKey()
{
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, kPluginKeyName);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
