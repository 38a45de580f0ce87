/*
 * Works out the settings path from the environment, each function building on the one before and
 * falling back when a variable is unusable.
 */
#include "platform/ConfigPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace velquin {

std::filesystem::path HomeDir()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // getpwuid returns null for a user without an account entry, hence the last resort below.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

std::filesystem::path ConfigDir()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute())
            return base / "velquin";
    }
    return HomeDir() / ".config" / "velquin";
}

std::filesystem::path SettingsFilePath()
{
    return ConfigDir() / "Tardo.ini";
}

} // namespace velquin
