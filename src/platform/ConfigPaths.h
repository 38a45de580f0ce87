#pragma once
// Where the program keeps its settings and its registry file.

#include <filesystem>

namespace velquin {

// $XDG_CONFIG_HOME/velquin, or ~/.config/velquin when that variable is unset,
// empty or not absolute. The folder is not created here; writers make it.
std::filesystem::path ConfigDir();

// The registry file ChooseRegistryLocation() picks (RegistryLocation.h).
std::filesystem::path RegistryFilePath();

// ConfigDir()/Tardo.ini
std::filesystem::path SettingsFilePath();

} // namespace velquin
