#pragma once
// The user's registry (HKEY_CURRENT_USER), kept in a file in Wine's registry
// text format so that programs running under Wine can share its values.

#include "platform/RegistryLocation.h"
#include "platform/RegistryValue.h"
#include "platform/SafeFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

class RegistryDocument;
class WineRegistry;

// Keys are written with single backslashes ("Software\\EmSoft\\EmEditor v3\\Common"
// in C++ source) and compared without regard to ASCII case, as are value
// names; the empty name is the key's default value (written "@" in the file).
//
// Every call looks at the file afresh, since another process may have written
// it. The store keeps the file it last read in parsed form. It reads the file
// again only when its stamp (FileStamp) differs or cannot prove it unchanged,
// and parses it again only when its bytes have changed, so one store serves
// one thread at a time. A missing or empty file is an empty registry.
// Every write takes an exclusive flock on the file's folder (the one a
// symbolic link leads to), reads the file, changes only the lines of the key
// or value concerned, and replaces the file atomically; every other byte
// stays as it was. A file that cannot be parsed is never written: the call
// throws RegistryError.
//
// A store of a Wine prefix's user.reg checks on every call whether the
// prefix's Wine server runs; while it does, the server holds the registry and
// overwrites the file, so the call goes through Wine (WineRegistry) instead,
// and fails with RegistryError when Wine cannot be run. A location that must
// not be used (RegistryLocation::unusable) fails every call with that message.
class RegistryStore {
public:
    // Uses that file alone, never through Wine.
    explicit RegistryStore(std::filesystem::path file);
    // Uses the location's file, through Wine while its prefix's server runs.
    // ChooseRegistryLocation() gives the location the programs use.
    explicit RegistryStore(const RegistryLocation& location);

    const std::filesystem::path& file() const { return m_file; }

    // Returns true when the key has a section of its own or any subkey.
    bool keyExists(std::string_view key) const;
    // Opens the key; with `create`, makes it (and so writes the file) when it
    // does not exist. Returns whether the key exists afterwards.
    bool openKey(std::string_view key, bool create);

    std::optional<RegValue> readValue(std::string_view key, std::string_view name) const;
    // Does openKey(key, true), then readValue(key, name), in one look at the
    // registry. While a server runs that takes one Wine process, and a second
    // only to create a missing key.
    std::optional<RegValue> openKeyAndReadValue(std::string_view key, std::string_view name);
    // Returns a REG_SZ or REG_EXPAND_SZ value as UTF-8, up to its first 0 unit
    // (a terminating 0 is not required), or nullopt when the value is missing
    // or of another type.
    std::optional<std::string> readString(std::string_view key, std::string_view name) const;

    // The writers create the key (and the file and its folder) when missing.
    void writeValue(std::string_view key, std::string_view name, const RegValue& value);
    void writeBinary(std::string_view key, std::string_view name, std::span<const std::uint8_t> bytes);
    void writeString(std::string_view key, std::string_view name, std::string_view utf8);
    void writeDword(std::string_view key, std::string_view name, std::uint32_t value);

    // Removes a value. Returns false when there was none.
    bool deleteValue(std::string_view key, std::string_view name);
    // Removes the key with all its subkeys; the key above it stays. Nothing
    // happens when the key is missing.
    void deleteKey(std::string_view key);

    // The file as last read or written, in parsed form. A copy of the store
    // starts without one. The type is public only because the store's own
    // helpers use it.
    struct ReadCache {
        ReadCache() = default;
        ReadCache(const ReadCache&) noexcept { }
        ReadCache& operator=(const ReadCache&) noexcept
        {
            document.reset();
            stamp = {};
            readAt = 0;
            return *this;
        }
        std::shared_ptr<RegistryDocument> document;
        // The stamp of the file read into `document`, and when that read began.
        FileStamp stamp;
        std::int64_t readAt = 0;
    };

private:
    // Returns the prefix's registry through Wine while its server runs.
    std::optional<WineRegistry> throughWine() const;

    std::filesystem::path m_file;
    std::optional<std::filesystem::path> m_winePrefix;
    std::string m_unusable;
    mutable ReadCache m_read;
};

} // namespace velquin
