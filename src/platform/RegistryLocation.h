#pragma once
// Which registry file holds the recorded macro: a Wine prefix's user.reg
// where the host editor keeps it, or the program's own file.

#include <filesystem>
#include <optional>
#include <string>

namespace velquin {

// The key whose presence marks the prefix the host editor runs in.
inline constexpr const char* kHostKey = "Software\\EmSoft\\EmEditor v3";

struct RegistryLocation {
    std::filesystem::path file;
    // The Wine prefix the file belongs to, when it is one's user.reg.
    std::optional<std::filesystem::path> winePrefix;
    // Why this file, in a few words for the user.
    std::string reason;
    // Why the file must not be used, for the user; empty when it may. A
    // WINEPREFIX that is no Wine prefix, or a VELQUIN_REGISTRY in a folder
    // that does not exist, is a mistyped name: using it would make a
    // registry the host never sees.
    std::string unusable = {};
};

// In this order: the file VELQUIN_REGISTRY names; $WINEPREFIX/user.reg when
// WINEPREFIX is set; the prefix remembered in the settings file while it
// holds the host's key; of ~/.wine, ~/.wine-* and
// ~/.local/share/wineprefixes/*, the prefix that holds the key (the most
// recently changed when several do, a prefix whose server runs counting as
// changed now); else ConfigDir()/user.reg. Whether a prefix holds the key is
// read from its user.reg, or, when that lacks it while the prefix's server
// runs (a first recording lives only there for up to half a minute), asked
// through Wine. Never throws.
RegistryLocation ChooseRegistryLocation(const std::filesystem::path& settingsFile);
RegistryLocation ChooseRegistryLocation();

// Where the recorded macro is kept, for the user: the file, why it was
// chosen and, for a usable Wine prefix, whether its Wine server runs (then
// reading and writing go through Wine); one line each, each ending in a
// line feed. `tardo-macro recorded where` prints it (and `unusable` on
// standard error), the window shows it (and `unusable` after it).
std::string DescribeRegistryLocation(const RegistryLocation& location);

// True when the file parses and holds kHostKey.
bool HoldsHostKey(const std::filesystem::path& userReg);
// True when the prefix's user.reg holds kHostKey, or its running server does.
bool PrefixHoldsHostKey(const std::filesystem::path& prefix);

// The prefix folder when `file` is a prefix's user.reg (named so, beside
// system.reg or dosdevices).
std::optional<std::filesystem::path> PrefixOfRegistryFile(const std::filesystem::path& file);

// Key WinePrefix of section [Data]; nullopt when missing, empty or relative.
std::optional<std::filesystem::path> ReadRememberedPrefix(const std::filesystem::path& settingsFile);

// Stores an absolute, non-empty WINEPREFIX as WinePrefix in section [Data],
// keeping everything else; nothing happens when it is unset or already
// stored. Returns false when the settings file could not be written.
bool RememberWinePrefix(const std::filesystem::path& settingsFile);

} // namespace velquin
