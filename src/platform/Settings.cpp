#include "platform/Settings.h"

#include "platform/SafeFile.h"

// Narrow UTF-8 only, so no wide-character converter; the header carries its
// own template definitions when asked to.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <system_error>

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

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 && byte < 0xF5 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
    if (pos + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// The first 1023 characters, as a profile read with a 1024-character buffer.
std::string Truncate(std::string_view value)
{
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < value.size() && count < kMaxValueChars; ++count)
        pos += Utf8SequenceLength(value, pos);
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
    bool signature = false; // begins with a UTF-8 byte order mark
};

// False when the file exists but cannot be read or parsed.
bool LoadInto(CSimpleIniA& ini, const fs::path& file, LoadedFile& loaded)
{
    std::error_code error;
    auto content = ReadWholeFile(file, &error);
    loaded.exists = content.has_value() || error != std::errc::no_such_file_or_directory;
    if (!content)
        return !loaded.exists;
    loaded.signature = content->starts_with("\xEF\xBB\xBF");
    return ini.LoadData(content->data(), content->size()) >= 0;
}

} // namespace

std::string DialogFolder(std::string_view dialogPath)
{
    const auto slash = dialogPath.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return std::string(dialogPath.substr(0, slash + 1));
}

Settings ReadSettings(const fs::path& file)
{
    CSimpleIniA ini;
    ini.SetUnicode(true);
    LoadedFile loaded;
    Settings settings;
    if (!LoadInto(ini, file, loaded))
        return settings;
    settings.dialogPath = Truncate(ini.GetValue(kSection, kDialogPath, ""));
    settings.deleteMessage = ReadFlag(ini, kDeleteMessage, "1");
    settings.insStrEscChk = ReadFlag(ini, kInsStrEscChk, "0");
    // Paths are kept whole; an empty or repeated entry is dropped.
    for (std::size_t k = 0; k < kRecentFilesMax; ++k) {
        const std::string path = ini.GetValue(kRecentSection, recentKey(k).c_str(), "");
        if (!path.empty() && std::find(settings.recentFiles.begin(), settings.recentFiles.end(), path)
                                 == settings.recentFiles.end())
            settings.recentFiles.push_back(path);
    }
    return settings;
}

bool TryWriteSettings(const Settings& settings, const fs::path& file)
{
    try {
        CSimpleIniA ini;
        ini.SetUnicode(true);
        ini.SetSpaces(false); // "Key=Value", as the Windows profile functions write
        LoadedFile loaded;
        if (!LoadInto(ini, file, loaded))
            return false;
        const std::string folder = DialogFolder(settings.dialogPath);
        if (ini.SetValue(kSection, kDialogPath, folder.c_str()) < 0
            || ini.SetValue(kSection, kDeleteMessage, settings.deleteMessage ? "1" : "0") < 0
            || ini.SetValue(kSection, kInsStrEscChk, settings.insStrEscChk ? "1" : "0") < 0)
            return false;
        ini.Delete(kRecentSection, nullptr);
        for (std::size_t k = 0; k < settings.recentFiles.size() && k < kRecentFilesMax; ++k)
            if (ini.SetValue(kRecentSection, recentKey(k).c_str(), settings.recentFiles[k].c_str()) < 0)
                return false;
        std::string out;
        if (ini.Save(out, loaded.signature) < 0)
            return false;
        if (!loaded.exists) {
            std::error_code error;
            const fs::path parent = ResolveSymlinkChain(file).parent_path();
            if (!parent.empty())
                fs::create_directories(parent, error);
        }
        ReplaceFileContents(file, out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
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

} // namespace velquin
