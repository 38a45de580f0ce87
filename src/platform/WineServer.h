#pragma once
// Whether a Wine server is running for a Wine prefix. While one runs it holds
// the prefix's registry in memory and writes user.reg from that copy, so a
// change written into the file meanwhile is lost.

#include <filesystem>
#include <optional>
#include <vector>

namespace velquin {

// A server found running for a prefix.
struct WineServer {
    // Its server-<device>-<inode> folder, holding "socket" and "lock".
    std::filesystem::path folder;
    // The TMPDIR a Wine program needs to reach this server: Debian's Wine
    // looks for it below $TMPDIR/<name>, and one started with another TMPDIR
    // starts a second server for the prefix instead. Empty where TMPDIR does
    // not matter (upstream's /tmp/.wine-<uid>).
    std::filesystem::path tempDir;
};

// The folders in which a server for `prefix` keeps its socket and its lock:
// server-<device>-<inode> (hexadecimal, of the prefix folder) below
// /tmp/.wine-<uid>, and below /tmp and $TMPDIR for the name kept in the
// prefix's file "wineserver" (Debian's build). Empty when the prefix folder
// does not exist.
std::vector<std::filesystem::path> WineServerFolders(const std::filesystem::path& prefix);

// The server running for `prefix`: one that holds the write lock on "lock" in
// one of those folders, else a process of this user named wineserver… whose
// working folder is the prefix's server folder, wherever it lies (a server
// started with another TMPDIR) and which holds the lock there.
std::optional<WineServer> FindWineServer(const std::filesystem::path& prefix);

bool WineServerRunning(const std::filesystem::path& prefix);

} // namespace velquin
