#pragma once
// This module says where the program keeps its settings and its own registry
// file, and where the user's home folder is.

#include <filesystem>

namespace velquin {

// The user's home folder is $HOME when that is set and not empty, else the
// home folder of the user's account, else "/".
std::filesystem::path HomeDir();

// The program's own folder is $XDG_CONFIG_HOME/velquin, or ~/.config/velquin
// when that variable is unset, empty or not absolute. The folder is not
// created here; whoever writes into it makes it.
std::filesystem::path ConfigDir();

// The settings file is ConfigDir()/Tardo.ini.
std::filesystem::path SettingsFilePath();

} // namespace velquin
