// Any bytes as Tardo.ini: reading never fails and gives flags of 0 or 1 and
// at most 1023 characters of path; a file that would not read back whole is
// never written; writing the settings into any other and reading again gives
// what was written, every other key keeps its value, the result reads back
// whole, and the file settles after a second write.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "platform/Settings.h"
#include "text/TextUnits.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Every key of every section but the three settings and the recent files
// (named in any case, as the file format compares them), with its value.
std::vector<std::string> OtherKeys(const std::string& content)
{
    CSimpleIniA ini;
    ini.SetUnicode(true);
    ini.LoadData(content.data(), content.size());
    std::vector<std::string> out;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& section : sections) {
        // Section Recent is written whole from the settings.
        if (strcasecmp(section.pItem, "Recent") == 0)
            continue;
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& key : keys) {
            if (strcasecmp(section.pItem, "Data") == 0
                && (strcasecmp(key.pItem, "DialogPath") == 0 || strcasecmp(key.pItem, "DeleteMessage") == 0
                    || strcasecmp(key.pItem, "InsStrEscChk") == 0))
                continue;
            out.push_back(std::string(section.pItem) + '\0' + key.pItem + '\0'
                          + ini.GetValue(section.pItem, key.pItem, ""));
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    velquin::fuzz::FuzzInput input(data, size);
    const unsigned flags = input.byte();
    velquin::Settings wanted;
    wanted.dialogPath = std::string(input.part());
    wanted.deleteMessage = flags & 1;
    wanted.insStrEscChk = (flags >> 1) & 1;
    const std::string content(input.rest());

    const std::optional<velquin::Settings> read = velquin::ParseSettings(content);
    if (!read)
        return 0;
    VELQUIN_FUZZ_CHECK(read->deleteMessage == 0 || read->deleteMessage == 1);
    VELQUIN_FUZZ_CHECK(read->insStrEscChk == 0 || read->insStrEscChk == 1);
    // At most 1023 characters; how a byte that is no valid UTF-8 counts is
    // the reader's affair, but never more than four bytes a character.
    std::size_t characters = 0;
    bool valid = true;
    for (std::size_t pos = 0; pos < read->dialogPath.size(); ++characters) {
        const std::size_t length = velquin::Utf8CharLength(read->dialogPath, pos);
        valid = valid && (length > 1 || static_cast<unsigned char>(read->dialogPath[pos]) < 0x80);
        pos += length;
    }
    VELQUIN_FUZZ_CHECK(read->dialogPath.size() <= 4 * 1023);
    if (valid)
        VELQUIN_FUZZ_CHECK(characters <= 1023);

    const bool whole = velquin::SettingsReadBackWhole(content);
    const std::optional<std::string> written = velquin::SettingsText(content, wanted);
    if (!whole)
        VELQUIN_FUZZ_CHECK(!written.has_value());
    if (!written)
        return 0; // left alone: a file that would not read back whole or the same
    const std::optional<velquin::Settings> again = velquin::ParseSettings(*written);
    VELQUIN_FUZZ_CHECK(again.has_value());
    VELQUIN_FUZZ_CHECK(again->deleteMessage == wanted.deleteMessage);
    VELQUIN_FUZZ_CHECK(again->insStrEscChk == wanted.insStrEscChk);

    // The folder comes back as written where a profile line can hold it: no
    // line break, no blanks at its ends (which the file format trims), and
    // short enough to be read whole.
    const std::string folder = velquin::DialogFolder(wanted.dialogPath);
    // (A path never holds a 0 byte.)
    const bool plain = folder.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos && folder.size() <= 1023
        && (folder.empty() || (folder.front() > ' ' && folder.back() > ' '));
    if (plain)
        VELQUIN_FUZZ_CHECK(again->dialogPath == folder);
    else if (folder.find_first_of("\r\n") != std::string::npos)
        VELQUIN_FUZZ_CHECK(again->dialogPath.empty());

    VELQUIN_FUZZ_CHECK(OtherKeys(*written) == OtherKeys(content));

    // Written, the file reads back whole; writing the same settings again
    // keeps every key, and from then on the file stays byte for byte (the
    // first write may still move blank lines).
    VELQUIN_FUZZ_CHECK(velquin::SettingsReadBackWhole(*written));
    const std::optional<std::string> second = velquin::SettingsText(*written, wanted);
    VELQUIN_FUZZ_CHECK(second.has_value());
    VELQUIN_FUZZ_CHECK(OtherKeys(*second) == OtherKeys(content));
    VELQUIN_FUZZ_CHECK(velquin::SettingsText(*second, wanted) == second);
    return 0;
}
