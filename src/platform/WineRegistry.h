#pragma once
// Reads and changes the registry of a Wine prefix whose server is running,
// through Wine's own reg tool. It runs "reg export" of a key to a temporary
// .reg file and "reg import" of a file we write, so that the server's copy
// changes and its next save keeps the change. Data never goes on a command line. Reading a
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

// Returns the Wine loader to run: VELQUIN_WINE when set (an empty value or a
// missing file means none), else `wine`, then `wine64` on PATH, then
// /usr/lib/wine/wine64.
std::optional<std::filesystem::path> FindWineProgram();

// Removes the scratch folders ($TMPDIR/velquin-reg-<pid>-…) of calls whose
// process is gone and that nobody holds. Every call through Wine does this
// first.
void RemoveStaleWineScratchFolders();

// How long a Wine program may run before it is killed: 60 seconds unless a
// test sets a shorter time; zero gives back the 60 seconds.
void SetWineTimeLimitForTesting(std::chrono::seconds limit);

class WineRegistry {
public:
    // `file` is the prefix's user.reg, named in messages; `tempDir`, when not
    // empty, is the TMPDIR Wine runs with, so that it reaches the running
    // server (WineServer::tempDir).
    WineRegistry(std::filesystem::path prefix, std::filesystem::path file, std::filesystem::path tempDir = {});

    // Runs "reg query" of the key; a second query tells a missing key from a
    // Wine that does not work.
    bool keyExists(std::string_view key) const;
    // Runs one "reg export". A missing key takes a second process to tell it
    // from a Wine that does not work.
    std::optional<RegValue> value(std::string_view key, std::string_view name) const;
    // Works as value() does, and creates a missing key: one "reg export", and
    // a "reg import" only when the key is missing.
    std::optional<RegValue> valueCreatingKey(std::string_view key, std::string_view name);
    void createKey(std::string_view key);
    void setValue(std::string_view key, std::string_view name, const RegValue& value);
    // Returns false when there was no such value.
    bool removeValue(std::string_view key, std::string_view name);
    void removeKey(std::string_view key);

    // What exportKey does when the key is missing. It tells a missing key from
    // a Wine that does not work by asking for a key every prefix has, or by
    // creating the key.
    enum class MissingKey { Probe, Create };
    // Returns the key and its subkeys as Wine exports them, in our own
    // registry format, or nullopt when the key does not exist (with Create:
    // did not exist).
    std::optional<RegistryDocument> exportKey(std::string_view key, MissingKey missing = MissingKey::Probe) const;

private:
    struct Run {
        int status = -1;
        std::string output;
    };
    // Runs Wine with `args` in the prefix and collects its output. The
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

// Returns the .reg text that Wine's reg tool reads (UTF-16LE with a byte
// order mark, CR LF) for `lines` below the "Windows Registry Editor Version
// 5.00" line.
std::string RegFileBytes(const std::vector<std::string>& lines);
// Returns a value line of such a file, with "hex:" lists wrapped by "\"
// continuations.
std::string RegFileValueLine(std::string_view name, const RegValue& value);
// Turns a UTF-16LE "Windows Registry Editor Version 5.00" export into our own
// registry format. Returns nullopt when the bytes are not such an export.
std::optional<RegistryDocument> ParseRegExport(std::string_view bytes);

} // namespace velquin
