#pragma once
// Passes the Wine prefix that the plug-in runs in to the Linux program it starts.
//
// A host in Wine's default prefix (~/.wine) runs without WINEPREFIX, so the
// program it starts would get none either and would have to guess which
// prefix's registry to use. Under Wine, kernel32 exports
// wine_get_unix_file_name; the Unix path of C:\ is <prefix>/dosdevices/c:/,
// which names the prefix. On Windows the function is absent and nothing
// changes.

#include <string>
#include <windows.h>

// Returns the Unix folder of this process's Wine prefix, or empty when it
// cannot be told (not under Wine, or a C: drive that is not the prefix's own).
std::wstring OwnWinePrefix();

// Returns the prefix folder that a Unix path of C:\ names.
// "<prefix>/dosdevices/c:/" (the last slash optional) gives "<prefix>", and
// anything else gives "".
std::string PrefixOfDriveC(const std::string& unixPath);

// While it lives, WINEPREFIX names this process's own prefix in the
// environment that the programs it starts inherit; a WINEPREFIX already set
// is left as it is. The destructor restores the environment.
class ChildWinePrefix {
public:
    ChildWinePrefix();
    ~ChildWinePrefix();
    ChildWinePrefix(const ChildWinePrefix&) = delete;
    ChildWinePrefix& operator=(const ChildWinePrefix&) = delete;

private:
    bool m_set = false;
};
