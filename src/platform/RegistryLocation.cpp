/*
 * Chooses the registry file to work on and gives the reason for the choice. ChooseRegistryLocation
 * tries VELQUIN_REGISTRY, WINEPREFIX, the remembered prefix, the usual prefixes that hold kHostKey
 * and last a user.reg in ConfigDir(), and returns the first that applies. A location named by a
 * variable is final: if it cannot be used, `unusable` is filled in and no later step is tried.
 * RememberWinePrefix stores WINEPREFIX in the settings file, so that a later run without the
 * variable can find that prefix again.
 */
#include "platform/RegistryLocation.h"

#include "i18n/Messages.h"
#include "platform/ConfigPaths.h"
#include "platform/RegistryDocument.h"
#include "platform/SafeFile.h"
#include "platform/Settings.h"
#include "platform/WineRegistry.h"
#include "platform/WineServer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace velquin {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWinePrefix = "WinePrefix";

// An empty variable counts as unset, so `WINEPREFIX=` does not select an empty path.
std::optional<fs::path> NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return fs::path(value);
}

// These are the usual places of Wine prefixes, each with a user.reg.
std::vector<fs::path> UsualPrefixes()
{
    std::vector<fs::path> prefixes;
    const fs::path home = HomeDir();
    std::error_code error;
    prefixes.push_back(home / ".wine");
    std::vector<fs::path> more;
    // With the error_code overloads a folder that is missing or unreadable ends the loop instead
    // of throwing. increment() also resets `error`, so a failed is_directory() skips one entry but
    // does not stop the scan.
    for (fs::directory_iterator it(home, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".wine-") && it->is_directory(error))
            more.push_back(it->path());
    }
    const fs::path shared = home / ".local" / "share" / "wineprefixes";
    for (fs::directory_iterator it(shared, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error))
            more.push_back(it->path());
    // Directory order is unspecified, so sorting keeps the result stable: ~/.wine, then for
    // example ~/.local/share/wineprefixes/games before ~/.wine-games.
    std::sort(more.begin(), more.end());
    prefixes.insert(prefixes.end(), more.begin(), more.end());
    return prefixes;
}

// This asks the prefix's running server; a Wine that does not work answers no.
bool ServerHoldsHostKey(const fs::path& prefix, const WineServer& server)
{
    try {
        return WineRegistry(prefix, prefix / "user.reg", server.tempDir).keyExists(kHostKey);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// A file that cannot be read or parsed counts as not holding the key, so one damaged prefix does
// not stop the search.
bool HoldsHostKey(const fs::path& userReg)
{
    // The file is parsed here rather than through RegistryStore, which is
    // made from the location this check helps to choose.
    std::optional<std::string> content = ReadWholeFile(userReg, kRegistryFileMaxSize);
    if (!content)
        return false;
    try {
        return RegistryDocument::parse(std::move(*content)).keyExists(kHostKey);
    } catch (const std::exception&) {
        return false;
    }
}

// The file is checked first, and the server is asked only when the file lacks the key, which a
// running server may hold without having written it yet.
bool PrefixHoldsHostKey(const fs::path& prefix)
{
    if (HoldsHostKey(prefix / "user.reg"))
        return true;
    const std::optional<WineServer> server = FindWineServer(prefix);
    return server && ServerHoldsHostKey(prefix, *server);
}

std::optional<fs::path> PrefixOfRegistryFile(const fs::path& file)
{
    if (file.filename() != "user.reg")
        return std::nullopt;
    // A bare "user.reg" has an empty parent path, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    // Either entry is enough to mark the folder as a prefix; user.reg itself need not exist.
    if (fs::exists(folder / "system.reg", error) || fs::is_directory(folder / "dosdevices", error))
        return folder;
    return std::nullopt;
}

std::optional<fs::path> ReadRememberedPrefix(const fs::path& settingsFile)
{
    const std::string value = ReadSettingText(settingsFile, kWinePrefix);
    if (value.empty() || !fs::path(value).is_absolute())
        return std::nullopt;
    return fs::path(value);
}

bool RememberWinePrefix(const fs::path& settingsFile)
{
    const std::optional<fs::path> prefix = NonEmptyEnv("WINEPREFIX");
    // True also means that there was nothing to store. A relative path is not stored, since
    // ReadRememberedPrefix would reject it.
    if (!prefix || !prefix->is_absolute() || ReadRememberedPrefix(settingsFile) == prefix)
        return true;
    return WriteSettingText(settingsFile, kWinePrefix, prefix->string());
}

RegistryLocation ChooseRegistryLocation(const fs::path& settingsFile)
{
    std::error_code error;
    if (const auto named = NonEmptyEnv("VELQUIN_REGISTRY")) {
        RegistryLocation location{*named, PrefixOfRegistryFile(*named), Say(Message::RegistryNamedFile), {}};
        const fs::path folder = named->parent_path().empty() ? fs::path(".") : named->parent_path();
        if (!fs::is_directory(folder, error))
            location.unusable = Say(Message::RegistryNamedFolderMissing, named->string(), folder.string());
        return location;
    }

    if (const auto prefix = NonEmptyEnv("WINEPREFIX")) {
        RegistryLocation location{*prefix / "user.reg", *prefix, Say(Message::RegistryWinePrefixVariable), {}};
        if (!fs::is_directory(*prefix, error))
            location.unusable = Say(Message::WinePrefixMissing, prefix->string());
        else if (!PrefixOfRegistryFile(location.file))
            location.unusable = Say(Message::WinePrefixNotAPrefix, prefix->string());
        return location;
    }

    // A remembered prefix that no longer holds the key is passed over, and the search goes on.
    if (const auto remembered = ReadRememberedPrefix(settingsFile); remembered && PrefixHoldsHostKey(*remembered))
        return {*remembered / "user.reg", *remembered, Say(Message::RegistryRememberedPrefix), {}};

    std::optional<fs::path> newest;
    fs::file_time_type newestTime{};
    int found = 0;
    for (const fs::path& prefix : UsualPrefixes()) {
        const fs::path file = prefix / "user.reg";
        const std::optional<WineServer> server = FindWineServer(prefix);
        if (!HoldsHostKey(file) && !(server && ServerHoldsHostKey(prefix, *server)))
            continue;
        // A running server holds a newer registry than its file.
        error.clear();
        // `error` is cleared first because the server branch does not set it, and a failure left
        // from an earlier prefix would spoil the test below.
        const fs::file_time_type changed = server ? fs::file_time_type::clock::now() : fs::last_write_time(file, error);
        ++found;
        // The first match is taken even when its time is unreadable, so `newest` is set whenever
        // `found` is above 0. With files changed at 10:00, 12:00 and 11:00 the second wins and
        // `found` is 3; on equal times the earlier prefix stays.
        if (!newest || (!error && changed > newestTime)) {
            newest = prefix;
            newestTime = error ? fs::file_time_type{} : changed;
        }
    }
    if (newest) {
        return {*newest / "user.reg",
                *newest,
                found > 1 ? Say(Message::RegistryNewestHostPrefix, found) : Say(Message::RegistryHostPrefix),
                {}};
    }

    return {ConfigDir() / "user.reg", std::nullopt, Say(Message::RegistryOwnFile), {}};
}

std::string DescribeRegistryLocation(const RegistryLocation& location)
{
    std::string text = location.file.string() + "\n" + Say(Message::CliWhereReason, location.reason) + "\n";
    // The server's state is reported only for a usable location inside a prefix.
    if (location.winePrefix && location.unusable.empty())
        text += Say(WineServerRunning(*location.winePrefix) ? Message::CliWhereWineRunning
                                                            : Message::CliWhereWineStopped)
            + "\n";
    return text;
}

RegistryLocation ChooseRegistryLocation()
{
    return ChooseRegistryLocation(SettingsFilePath());
}

} // namespace velquin
