#include "platform/Settings.h"

#include "i18n/Messages.h"
#include "platform/SafeFile.h"
#include "text/TextUnits.h"

// Narrow UTF-8 only, so no wide-character converter; the header carries its
// own template definitions when asked to.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <vector>

namespace velquin {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "Data";
constexpr const char* kDialogPath = "DialogPath";
constexpr const char* kDeleteMessage = "DeleteMessage";
constexpr const char* kInsStrEscChk = "InsStrEscChk";
constexpr std::size_t kMaxValueChars = 1023;
constexpr const char* kRecentSection = "Recent";

std::string recentKey(std::size_t index)
{
    return "File" + std::to_string(index + 1);
}

// The first 1023 characters, as a profile read with a 1024-character buffer.
std::string Truncate(std::string_view value)
{
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < value.size() && count < kMaxValueChars; ++count)
        pos += Utf8CharLength(value, pos);
    return std::string(value.substr(0, pos));
}

// "0" reads as 0; any other text, a number outside 0..1 or no number at all,
// reads as 1.
int ReadFlag(const CSimpleIniA& ini, const char* key, const char* fallback)
{
    const std::string text = Truncate(ini.GetValue(kSection, key, fallback));
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    long value = 1;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end)
        return 1;
    return value == 0 ? 0 : 1;
}

struct LoadedFile {
    bool exists = false;
    std::error_code error; // why an existing file was not read
};

// False when the file exists but cannot be read; a fifo, device or a file
// beyond kSettingsFileMaxSize is not read at all.
bool ReadContent(const fs::path& file, LoadedFile& loaded, std::string& content)
{
    std::error_code error;
    auto read = ReadWholeFile(file, kSettingsFileMaxSize, &error);
    loaded.exists = read.has_value() || error != std::errc::no_such_file_or_directory;
    loaded.error = read ? std::error_code() : error;
    if (read)
        content = std::move(*read);
    return read.has_value() || !loaded.exists;
}

bool LoadText(CSimpleIniA& ini, std::string_view content)
{
    ini.SetUnicode(true);
    return ini.LoadData(content.data(), content.size()) >= 0;
}

// Every section, key and value, in order, to compare two readings.
std::vector<std::string> Entries(const CSimpleIniA& ini)
{
    std::vector<std::string> out;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& section : sections) {
        out.push_back(std::string("[") + section.pItem);
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& key : keys)
            out.push_back(std::string(key.pItem) + '=' + ini.GetValue(section.pItem, key.pItem, ""));
    }
    return out;
}

Settings ReadLoaded(const CSimpleIniA& ini)
{
    Settings settings;
    settings.dialogPath = Truncate(ini.GetValue(kSection, kDialogPath, ""));
    settings.deleteMessage = ReadFlag(ini, kDeleteMessage, "1");
    settings.insStrEscChk = ReadFlag(ini, kInsStrEscChk, "0");
    // Paths are kept whole; an empty or repeated entry is dropped.
    for (std::size_t k = 0; k < kRecentFilesMax; ++k) {
        const std::string path = ini.GetValue(kRecentSection, recentKey(k).c_str(), "");
        if (!path.empty()
            && std::find(settings.recentFiles.begin(), settings.recentFiles.end(), path) == settings.recentFiles.end())
            settings.recentFiles.push_back(path);
    }
    return settings;
}

// Section [Recent] written anew with `recent`; a path holding a line break
// is left out, since it would end its line.
bool writeRecentFiles(CSimpleIniA& ini, const std::vector<std::string>& recent)
{
    ini.Delete(kRecentSection, nullptr);
    std::size_t k = 0;
    for (const std::string& path : recent) {
        if (k == kRecentFilesMax)
            break;
        if (path.find_first_of("\r\n") != std::string::npos)
            continue;
        if (ini.SetValue(kRecentSection, recentKey(k++).c_str(), path.c_str()) < 0)
            return false;
    }
    return true;
}

// `content` changed by `edit` and written back as the Windows profile
// functions write ("Key=Value"); nullopt when it cannot be parsed, the edit
// fails, or the result would not read back as it was edited (a malformed
// line, such as a section name without its bracket, can be written back so
// that it reads differently: such a file is left alone).
template <typename Edit>
std::optional<std::string> EditedText(std::string_view content, Edit edit)
{
    CSimpleIniA ini;
    ini.SetSpaces(false);
    if (!LoadText(ini, content) || !edit(ini))
        return std::nullopt;
    std::string out;
    if (ini.Save(out, content.starts_with("\xEF\xBB\xBF")) < 0)
        return std::nullopt;
    CSimpleIniA check;
    if (!LoadText(check, out) || Entries(check) != Entries(ini))
        return std::nullopt;
    return out;
}

// Reads the file, applies `change` to its content and replaces the file;
// false when it could not be read, changed or written.
template <typename Change>
bool ChangeFile(const fs::path& file, Change change)
{
    try {
        LoadedFile loaded;
        std::string content;
        if (!ReadContent(file, loaded, content))
            return false;
        std::optional<std::string> out = change(std::string_view(content));
        if (!out)
            return false;
        if (!loaded.exists) {
            std::error_code error;
            const fs::path parent = ResolveSymlinkChain(file).parent_path();
            if (!parent.empty())
                fs::create_directories(parent, error);
        }
        ReplaceFileContents(file, *out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::string DialogFolder(std::string_view dialogPath)
{
    const auto slash = dialogPath.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return std::string(dialogPath.substr(0, slash + 1));
}

std::optional<Settings> ParseSettings(std::string_view content)
{
    CSimpleIniA ini;
    if (!LoadText(ini, content))
        return std::nullopt;
    return ReadLoaded(ini);
}

std::optional<std::string> SettingsText(std::string_view content, const Settings& settings)
{
    // A line break in a folder name would end the line and make the rest a
    // line of its own; such a folder is not remembered.
    std::string folder = DialogFolder(settings.dialogPath);
    if (folder.find_first_of("\r\n") != std::string::npos)
        folder.clear();
    return EditedText(content, [&](CSimpleIniA& ini) {
        return ini.SetValue(kSection, kDialogPath, folder.c_str()) >= 0
            && ini.SetValue(kSection, kDeleteMessage, settings.deleteMessage ? "1" : "0") >= 0
            && ini.SetValue(kSection, kInsStrEscChk, settings.insStrEscChk ? "1" : "0") >= 0
            && writeRecentFiles(ini, settings.recentFiles);
    });
}

Settings ReadSettings(const fs::path& file, std::string* problem)
{
    if (problem)
        problem->clear();
    const auto unreadable = [&](const std::string& reason) {
        if (problem)
            *problem = Say(Message::SettingsUnreadable, file.string(), reason);
        return Settings();
    };
    try {
        LoadedFile loaded;
        std::string content;
        if (!ReadContent(file, loaded, content))
            return unreadable(loaded.error.message());
        std::optional<Settings> settings = ParseSettings(content);
        return settings ? *settings : unreadable(Say(Message::SettingsMalformed));
    } catch (const std::exception&) {
        return unreadable(Say(Message::OutOfMemory));
    }
}

bool TryWriteSettings(const Settings& settings, const fs::path& file)
{
    return ChangeFile(file, [&](std::string_view content) { return SettingsText(content, settings); });
}

void PutRecentFileFirst(std::vector<std::string>& recent, const std::string& path)
{
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentFilesMax)
        recent.resize(kRecentFilesMax);
}

void WriteSettings(const Settings& settings, const fs::path& file)
{
    TryWriteSettings(settings, file);
}

std::string ReadSettingText(const fs::path& file, std::string_view key)
{
    try {
        LoadedFile loaded;
        std::string content;
        CSimpleIniA ini;
        if (!ReadContent(file, loaded, content) || !LoadText(ini, content))
            return {};
        const std::string name(key);
        return Truncate(ini.GetValue(kSection, name.c_str(), ""));
    } catch (const std::exception&) {
        return {};
    }
}

bool WriteSettingText(const fs::path& file, std::string_view key, std::string_view value)
{
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return false;
    const std::string name(key);
    const std::string text(value);
    return ChangeFile(file, [&](std::string_view content) {
        return EditedText(content,
                          [&](CSimpleIniA& ini) { return ini.SetValue(kSection, name.c_str(), text.c_str()) >= 0; });
    });
}

} // namespace velquin
