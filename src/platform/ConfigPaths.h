#pragma once
// Where the program keeps its settings and its own registry file.

#include <filesystem>

namespace velquin {

// $XDG_CONFIG_HOME/velquin, or ~/.config/velquin when that variable is unset,
// empty or not absolute. The folder is not created here; writers make it.
std::filesystem::path ConfigDir();

// ConfigDir()/Tardo.ini
std::filesystem::path SettingsFilePath();

} // namespace velquin
