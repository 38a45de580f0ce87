#pragma once
// Whether a Wine server is running for a Wine prefix. While one runs it holds
// the prefix's registry in memory and writes user.reg from that copy, so a
// change written into the file meanwhile is lost.

#include <filesystem>
#include <vector>

namespace velquin {

// The folders in which a server for `prefix` keeps its socket and its lock:
// server-<device>-<inode> (hexadecimal, of the prefix folder) below
// /tmp/.wine-<uid>, and below the temporary folder named in the prefix's file
// "wineserver" (Debian's build). Empty when the prefix folder does not exist.
std::vector<std::filesystem::path> WineServerFolders(const std::filesystem::path& prefix);

// True while a process holds the write lock on "lock" in one of those folders.
bool WineServerRunning(const std::filesystem::path& prefix);

} // namespace velquin
