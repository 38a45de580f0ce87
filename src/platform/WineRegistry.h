#pragma once
// The registry of a Wine prefix whose server is running, read and changed
// through Wine's own reg tool: "reg export" of a key to a temporary .reg file
// and "reg import" of one we write, so that the server's copy changes and its
// next save keeps the change. Data never goes on a command line. Reading a
// value and writing one each take one Wine process.

#include "platform/RegistryDocument.h"
#include "platform/RegistryValue.h"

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

// Removes the scratch folders ($TMPDIR/velquin-reg-<pid>-…) of calls whose
// process is gone and that nobody holds. Every call through Wine does it
// first.
void RemoveStaleWineScratchFolders();

class WineRegistry {
public:
    // `file` is the prefix's user.reg, named in messages; `tempDir`, when not
    // empty, is the TMPDIR Wine runs with, so that it reaches the running
    // server (WineServer::tempDir).
    WineRegistry(std::filesystem::path prefix, std::filesystem::path file, std::filesystem::path tempDir = {});

    // "reg query" of the key; a second one tells a missing key from a Wine
    // that does not work.
    bool keyExists(std::string_view key) const;
    // One "reg export"; a missing key takes a second process to tell it from
    // a Wine that does not work.
    std::optional<RegValue> value(std::string_view key, std::string_view name) const;
    // As value(), and a missing key is created: one "reg export", and a
    // "reg import" only when the key is missing.
    std::optional<RegValue> valueCreatingKey(std::string_view key, std::string_view name);
    void createKey(std::string_view key);
    void setValue(std::string_view key, std::string_view name, const RegValue& value);
    // False when there was no such value.
    bool removeValue(std::string_view key, std::string_view name);
    void removeKey(std::string_view key);

    // What exportKey does when the key is missing: tell it from a Wine that
    // does not work by asking for a key every prefix has, or by creating it.
    enum class MissingKey { Probe, Create };
    // The key and its subkeys as Wine exports them, in our own registry
    // format; nullopt when the key does not exist (with Create: did not).
    std::optional<RegistryDocument> exportKey(std::string_view key, MissingKey missing = MissingKey::Probe) const;

private:
    struct Run {
        int status = -1;
        std::string output;
    };
    // Runs Wine with `args` in the prefix, its output collected; the
    // program is killed when it outlives the time limit or this process.
    Run run(const std::vector<std::string>& args) const;
    Run runImport(const std::vector<std::string>& lines) const;
    bool tryImport(const std::vector<std::string>& lines) const;
    void import(const std::vector<std::string>& lines) const;
    static std::string KeyLine(std::string_view key);
    [[noreturn]] void fail(const std::string& problem) const;

    std::filesystem::path m_prefix;
    std::filesystem::path m_file;
    std::filesystem::path m_tempDir;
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
