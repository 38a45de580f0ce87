#include "platform/Settings.h"

#include "i18n/Messages.h"
#include "platform/FolderLock.h"
#include "platform/SafeFile.h"
#include "text/TextUnits.h"

// The settings are narrow UTF-8 only, so no wide-character converter is
// needed; the header carries its own template definitions when asked to.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <functional>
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

// Returns the first 1023 characters, as a profile read with a 1024-character
// buffer gives them.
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

// Returns false when the file exists but cannot be read. A fifo, a device or
// a file beyond kSettingsFileMaxSize is not read at all.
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

// Returns every section, key and value in order, to compare two readings.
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
    // Paths are kept whole, and an empty or repeated entry is dropped.
    for (std::size_t k = 0; k < kRecentFilesMax; ++k) {
        const std::string path = ini.GetValue(kRecentSection, recentKey(k).c_str(), "");
        if (!path.empty()
            && std::find(settings.recentFiles.begin(), settings.recentFiles.end(), path) == settings.recentFiles.end())
            settings.recentFiles.push_back(path);
    }
    return settings;
}

// Writes section [Recent] anew with `recent`. A path holding a line break is
// left out, since it would end its line.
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

// Returns the text with blanks trimmed from its ends.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

bool IsComment(std::string_view line)
{
    return line.starts_with(';') || line.starts_with('#');
}

// Returns the lines of an initialization file as far as they mean something
// to its reader: blank lines are dropped, and blanks are trimmed from each
// line's ends, around the "=" of a key and inside the brackets of a section. Two texts with the
// same meaningful lines hold the same sections, keys, values and comments in
// the same order. A 0 byte is kept, so a text holding one never equals what
// the reader makes of it.
std::vector<std::string> MeaningfulLines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        const auto close = line.find(']');
        const auto equals = line.find('=');
        if (line.starts_with('[') && close != std::string_view::npos) {
            std::string section = "[" + std::string(Trimmed(line.substr(1, close - 1))) + "]";
            section += Trimmed(line.substr(close + 1));
            lines.push_back(std::move(section));
        } else if (!IsComment(line) && !line.starts_with('[') && equals != std::string_view::npos) {
            lines.push_back(std::string(Trimmed(line.substr(0, equals))) + '='
                            + std::string(Trimmed(line.substr(equals + 1))));
        } else {
            lines.push_back(std::string(line));
        }
    }
    return lines;
}

// Returns the comments after the file's last section or key, which the
// reader drops since they come before nothing, or "" when there are none.
std::string_view TrailingComments(std::string_view content)
{
    std::size_t tail = content.size();
    std::size_t end = content.size();
    while (end > 0) {
        const auto start = content.find_last_of("\r\n", end - 1);
        const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
        const std::string_view line = Trimmed(content.substr(from, end - from));
        if (!line.empty() && !IsComment(line))
            break;
        if (!line.empty())
            tail = from;
        end = start == std::string_view::npos ? 0 : start;
    }
    return content.substr(tail);
}

// Returns what SimpleIni makes of `ini`, loaded from `content`, in the
// file's own form: the comments it drops at the end are put back, and its
// line ends are CRLF when the file's first line ends so.
std::optional<std::string> SavedText(const CSimpleIniA& ini, std::string_view content)
{
    std::string saved;
    if (ini.Save(saved, content.starts_with("\xEF\xBB\xBF")) < 0)
        return std::nullopt;
    const auto firstEnd = content.find('\n');
    if (firstEnd != std::string_view::npos && firstEnd > 0 && content[firstEnd - 1] == '\r') {
        std::string crlf;
        crlf.reserve(saved.size() + saved.size() / 16);
        for (const char c : saved) {
            if (c == '\n')
                crlf += '\r';
            crlf += c;
        }
        saved = std::move(crlf);
    }
    const std::string_view trailing = TrailingComments(content);
    if (!trailing.empty()) {
        if (!saved.empty() && saved.back() != '\n')
            saved += '\n';
        saved += trailing;
    }
    return saved;
}

enum class Edit { Done, LeftAlone, Failed };

// Returns `content` changed by `edit` and written back as the Windows
// profile functions write ("Key=Value"). Returns nothing, with `outcome`
// LeftAlone, when the content would not read back whole if it were written
// unchanged (a 0 byte, UTF-16, a line without "=", a key or section twice, a
// malformed section line). Returns nothing, with Failed, when the edit fails
// or the result would not read back as it was edited.
template <typename EditFn>
std::optional<std::string> EditedText(std::string_view content, EditFn edit, Edit* outcome = nullptr)
{
    const auto fail = [&](Edit why) {
        if (outcome)
            *outcome = why;
        return std::nullopt;
    };
    CSimpleIniA ini;
    ini.SetSpaces(false);
    if (!LoadText(ini, content))
        return fail(Edit::LeftAlone);
    const std::optional<std::string> unchanged = SavedText(ini, content);
    if (!unchanged || MeaningfulLines(*unchanged) != MeaningfulLines(content))
        return fail(Edit::LeftAlone);
    if (!edit(ini))
        return fail(Edit::Failed);
    std::optional<std::string> out = SavedText(ini, content);
    CSimpleIniA check;
    if (!out || !LoadText(check, *out) || Entries(check) != Entries(ini))
        return fail(Edit::Failed);
    if (outcome)
        *outcome = Edit::Done;
    return out;
}

// Reads the file, applies `change` to its content and replaces the file.
// `change` gives the new content, or nothing and the reason.
template <typename Change>
SettingsWrite ChangeFile(const fs::path& file, Change change)
{
    try {
        // Two copies of the window may change the file at once. The lock on
        // its folder makes each read-change-write wait for the one before,
        // so neither change is lost. A missing folder is made only when
        // there is something to write, and the change is then made again
        // under the lock.
        const fs::path real = ResolveSymlinkChain(file);
        const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
        std::optional<FolderLock> lock;
        if (fs::is_directory(folder))
            lock.emplace(folder);
        Edit outcome = Edit::Failed;
        const auto readAndChange = [&]() -> std::optional<std::string> {
            LoadedFile loaded;
            std::string content;
            if (!ReadContent(file, loaded, content))
                return std::nullopt;
            return change(std::string_view(content), outcome);
        };
        std::optional<std::string> out = readAndChange();
        if (out && !lock) {
            fs::create_directories(folder);
            lock.emplace(folder);
            out = readAndChange();
        }
        if (!out)
            return outcome == Edit::LeftAlone ? SettingsWrite::LeftAlone : SettingsWrite::Failed;
        ReplaceFileContents(file, *out);
        return SettingsWrite::Written;
    } catch (const std::exception&) {
        return SettingsWrite::Failed;
    }
}

// Sets the three keys of section [Data] and section [Recent] to `settings`.
bool SetSettings(CSimpleIniA& ini, const Settings& settings)
{
    // A line break in a folder name would end the line and make the rest a
    // line of its own; such a folder is not remembered.
    std::string folder = DialogFolder(settings.dialogPath);
    if (folder.find_first_of("\r\n") != std::string::npos)
        folder.clear();
    return ini.SetValue(kSection, kDialogPath, folder.c_str()) >= 0
        && ini.SetValue(kSection, kDeleteMessage, settings.deleteMessage ? "1" : "0") >= 0
        && ini.SetValue(kSection, kInsStrEscChk, settings.insStrEscChk ? "1" : "0") >= 0
        && writeRecentFiles(ini, settings.recentFiles);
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
    return EditedText(content, [&](CSimpleIniA& ini) { return SetSettings(ini, settings); });
}

bool SettingsReadBackWhole(std::string_view content)
{
    Edit outcome = Edit::Failed;
    EditedText(
        content, [](CSimpleIniA&) { return true; }, &outcome);
    return outcome == Edit::Done;
}

Settings ReadSettings(const fs::path& file, std::string* problem, bool* rewritable)
{
    if (problem)
        problem->clear();
    if (rewritable)
        *rewritable = true;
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
        if (rewritable)
            *rewritable = SettingsReadBackWhole(content);
        std::optional<Settings> settings = ParseSettings(content);
        return settings ? *settings : unreadable(Say(Message::SettingsMalformed));
    } catch (const std::exception&) {
        return unreadable(Say(Message::OutOfMemory));
    }
}

bool TryWriteSettings(const Settings& settings, const fs::path& file)
{
    return ChangeFile(file,
                      [&](std::string_view content, Edit& outcome) {
                          return EditedText(
                              content, [&](CSimpleIniA& ini) { return SetSettings(ini, settings); }, &outcome);
                      })
        == SettingsWrite::Written;
}

SettingsWrite ChangeSettings(const fs::path& file, const std::function<void(Settings&)>& change, Settings* written)
{
    return ChangeFile(file, [&](std::string_view content, Edit& outcome) {
        return EditedText(
            content,
            [&](CSimpleIniA& ini) {
                Settings settings = ReadLoaded(ini);
                change(settings);
                if (written)
                    *written = settings;
                return SetSettings(ini, settings);
            },
            &outcome);
    });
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
    return ChangeFile(file,
                      [&](std::string_view content, Edit& outcome) {
                          return EditedText(
                              content,
                              [&](CSimpleIniA& ini) { return ini.SetValue(kSection, name.c_str(), text.c_str()) >= 0; },
                              &outcome);
                      })
        == SettingsWrite::Written;
}

} // namespace velquin
