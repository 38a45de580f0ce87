#pragma once
// Finds out whether a Wine server is running for a Wine prefix. While one
// runs, it holds the prefix's registry in memory and writes user.reg from
// that copy, so a change written into the file meanwhile is lost.

#include <filesystem>
#include <optional>
#include <vector>

namespace velquin {

// A server found running for a prefix.
struct WineServer {
    // Its server-<device>-<inode> folder, which holds "socket" and "lock".
    std::filesystem::path folder;
    // The TMPDIR that a Wine program needs to reach this server. Debian's
    // Wine looks for it below $TMPDIR/<name>, and a program started with
    // another TMPDIR starts a second server for the prefix instead. It is
    // empty where TMPDIR does not matter (upstream's /tmp/.wine-<uid>).
    std::filesystem::path tempDir;
};

// Returns the folders in which a server for `prefix` may keep its socket and
// its lock: server-<device>-<inode> (in hexadecimal, of the prefix folder)
// below /tmp/.wine-<uid>, and below /tmp and $TMPDIR for the name kept in
// the prefix's file "wineserver" (Debian's build). The list is empty when
// the prefix folder does not exist.
std::vector<std::filesystem::path> WineServerFolders(const std::filesystem::path& prefix);

// Returns the server running for `prefix`. That is a server that holds the
// write lock on "lock" in one of those folders, else a process of this user
// named wineserver… whose working folder is the prefix's server folder,
// wherever it lies (a server started with another TMPDIR), and which holds
// the lock there.
std::optional<WineServer> FindWineServer(const std::filesystem::path& prefix);

bool WineServerRunning(const std::filesystem::path& prefix);

} // namespace velquin
