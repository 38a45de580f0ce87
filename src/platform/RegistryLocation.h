#pragma once
// Chooses the registry file that holds the recorded macro: the user.reg of
// the Wine prefix where the host editor keeps it, or the program's own file.

#include <filesystem>
#include <optional>
#include <string>

namespace velquin {

// The key whose presence marks the prefix the host editor runs in.
inline constexpr const char* kHostKey = "Software\\EmSoft\\EmEditor v3";

struct RegistryLocation {
    std::filesystem::path file;
    // The Wine prefix that the file belongs to, when it is a prefix's user.reg.
    std::optional<std::filesystem::path> winePrefix;
    // Why this file was chosen, in a few words for the user.
    std::string reason;
    // Why the file must not be used, for the user, or empty when it may be
    // used. A WINEPREFIX that is no Wine prefix, or a VELQUIN_REGISTRY in a
    // folder that does not exist, is a mistyped name: using it would make a
    // registry that the host never sees.
    std::string unusable = {};
};

// Returns the first of these: the file VELQUIN_REGISTRY names;
// $WINEPREFIX/user.reg when WINEPREFIX is set; the prefix remembered in the
// settings file while it holds the host's key; of ~/.wine, ~/.wine-* and
// ~/.local/share/wineprefixes/*, the prefix that holds the key (the most
// recently changed when several do, where a prefix whose server runs counts
// as changed now); else ConfigDir()/user.reg. Whether a prefix holds the key
// is read from its user.reg. When the file lacks it while the prefix's
// server runs, Wine is asked, since a first recording lives only in the
// server for up to half a minute. Never throws.
RegistryLocation ChooseRegistryLocation(const std::filesystem::path& settingsFile);
RegistryLocation ChooseRegistryLocation();

// Tells the user where the recorded macro is kept: the file, why it was
// chosen and, for a usable Wine prefix, whether its Wine server runs (reading
// and writing then go through Wine). Each is one line ending in a line feed.
// `tardo-macro recorded where` prints the text (and `unusable` on standard
// error); the window shows it (and `unusable` after it).
std::string DescribeRegistryLocation(const RegistryLocation& location);

// Returns true when the file parses and holds kHostKey.
bool HoldsHostKey(const std::filesystem::path& userReg);
// Returns true when the prefix's user.reg holds kHostKey, or its running
// server does.
bool PrefixHoldsHostKey(const std::filesystem::path& prefix);

// Returns the prefix folder when `file` is a prefix's user.reg, that is, a
// file of that name beside system.reg or dosdevices.
std::optional<std::filesystem::path> PrefixOfRegistryFile(const std::filesystem::path& file);

// Returns the key WinePrefix of section [Data], or nullopt when it is
// missing, empty or relative.
std::optional<std::filesystem::path> ReadRememberedPrefix(const std::filesystem::path& settingsFile);

// Stores an absolute, non-empty WINEPREFIX as WinePrefix in section [Data]
// and keeps everything else. Nothing happens when it is unset or already
// stored. Returns false when the settings file could not be written.
bool RememberWinePrefix(const std::filesystem::path& settingsFile);

} // namespace velquin
