#pragma once
// The registry of a Wine prefix whose server is running, read and changed
// through Wine's own reg tool: "reg export" of a key to a temporary .reg file
// and "reg import" of one we write, so that the server's copy changes and its
// next save keeps the change. Data never goes on a command line.

#include "platform/RegistryDocument.h"
#include "platform/RegistryStore.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// The Wine loader to run: VELQUIN_WINE when set (an empty value or a missing
// file means none), else `wine`, then `wine64` on PATH, then
// /usr/lib/wine/wine64.
std::optional<std::filesystem::path> FindWineProgram();

class WineRegistry {
public:
    // `file` is the prefix's user.reg, named in messages.
    WineRegistry(std::filesystem::path prefix, std::filesystem::path file);

    bool keyExists(std::string_view key) const;
    std::optional<RegValue> value(std::string_view key, std::string_view name) const;
    void createKey(std::string_view key);
    void setValue(std::string_view key, std::string_view name, const RegValue& value);
    // False when there was no such value.
    bool removeValue(std::string_view key, std::string_view name);
    void removeKey(std::string_view key);

    // The key and its subkeys as Wine exports them, in our own registry
    // format; nullopt when the key does not exist.
    std::optional<RegistryDocument> exportKey(std::string_view key) const;

private:
    struct Run {
        int status = -1;
        std::string output;
    };
    Run run(const std::vector<std::string>& args) const;
    void import(const std::vector<std::string>& lines) const;
    [[noreturn]] void fail(const std::string& problem) const;

    std::filesystem::path m_prefix;
    std::filesystem::path m_file;
};

// The .reg text Wine's reg tool reads (UTF-16LE with a byte order mark,
// CR LF) for `lines` below the "Windows Registry Editor Version 5.00" line.
std::string RegFileBytes(const std::vector<std::string>& lines);
// A value line of such a file, "hex:" lists wrapped with "\" continuations.
std::string RegFileValueLine(std::string_view name, const RegValue& value);
// A UTF-16LE "Windows Registry Editor Version 5.00" export turned into our
// own registry format; nullopt when it is not one.
std::optional<RegistryDocument> ParseRegExport(std::string_view bytes);

} // namespace velquin
