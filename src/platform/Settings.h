#pragma once
// Tardo.ini keeps the settings: three in section [Data], and the recently
// used macro files in section [Recent].

#include "platform/ConfigPaths.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

struct Settings {
    std::string dialogPath; // DialogPath: folder of the last macro file, "" at first
    int deleteMessage = 1;  // DeleteMessage: 1 asks before deleting a line
    int insStrEscChk = 0;   // InsStrEscChk: escape box of the string insertion dialog
    // [Recent] File1..File8: the macro files opened or saved last, newest first.
    std::vector<std::string> recentFiles;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// Reads the settings. A missing file, section or key gives the default, a
// value is read up to 1023 characters, and a DeleteMessage or InsStrEscChk
// value that is not an integer 0 or 1 reads as 1. A file that exists but
// cannot be read (not a regular file, larger than kSettingsFileMaxSize,
// unreadable) gives the defaults too, and `problem`, when given, receives a
// message naming it; otherwise `problem` is cleared. `rewritable`, when given, is false when the
// file was read but would not read back whole once written (it holds a 0
// byte, is UTF-16, has a line without "=", a key or section twice...): such
// a file is never rewritten. Never throws.
Settings ReadSettings(const std::filesystem::path& file = SettingsFilePath(), std::string* problem = nullptr,
                      bool* rewritable = nullptr);

// Writes DialogPath (as DialogFolder(settings.dialogPath)), DeleteMessage and
// InsStrEscChk, in that order, into section [Data], and the recent files
// into section [Recent] (File1 newest), keeping everything else the file
// holds. Failures are not reported and never damage the file; a file that
// would not read back whole is left as it is.
void WriteSettings(const Settings& settings, const std::filesystem::path& file = SettingsFilePath());

// Writes like WriteSettings, but returns false when the file could not be
// read or written.
bool TryWriteSettings(const Settings& settings, const std::filesystem::path& file = SettingsFilePath());

// How a change of the settings file ended.
enum class SettingsWrite {
    Written,
    LeftAlone, // the file would not read back whole once written, so it was not
    Failed,    // the file could not be read or written
};

// Reads the settings the file holds now, applies `change` to them and writes
// them back, all in one replace, so that what another copy of the program
// wrote in the meantime is kept where `change` leaves it. `written`, when
// given, receives the settings written.
SettingsWrite ChangeSettings(const std::filesystem::path& file, const std::function<void(Settings&)>& change,
                             Settings* written = nullptr);

// Returns whether `content`, written back unchanged, would read back whole,
// with every section, key, value and comment kept in order.
bool SettingsReadBackWhole(std::string_view content);

// Returns the settings that a file's content gives, as ReadSettings reads
// them, or nullopt when the content cannot be parsed.
std::optional<Settings> ParseSettings(std::string_view content);

// Returns `content` with the three keys written as WriteSettings writes them
// (a folder holding a line break is written as ""). Returns nullopt when the
// content would not read back whole, or not as it was with the keys changed.
std::optional<std::string> SettingsText(std::string_view content, const Settings& settings);

// Reads another key of section [Data] as text, up to 1023 characters.
// Returns "" when it is missing or the file cannot be read. Never throws.
std::string ReadSettingText(const std::filesystem::path& file, std::string_view key);

// Writes one key of section [Data] and keeps everything else the file holds,
// as WriteSettings does. Returns false when the file could not be read or
// written, or when the value holds a line break.
bool WriteSettingText(const std::filesystem::path& file, std::string_view key, std::string_view value);

// The number of recent files that are kept.
constexpr std::size_t kRecentFilesMax = 8;

// Puts `path` first in `recent`, once, and keeps at most kRecentFilesMax entries.
void PutRecentFileFirst(std::vector<std::string>& recent, const std::string& path);

// Returns everything up to and including the last '/', or "" when there is none.
std::string DialogFolder(std::string_view dialogPath);

} // namespace velquin
