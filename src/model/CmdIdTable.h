#pragma once
// The table of the host editor's command IDs gives their numbers, EEID_
// names and descriptions in Japanese and in English.

#include "i18n/Language.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velquin {

struct CmdIdEntry {
    std::int32_t number;
    std::string_view name;     // EEID_..., upper case
    std::string_view japanese; // the description, UTF-8
    std::string_view english;  // the same in English, ASCII

    // Returns the description in `language`, by default the one the program shows.
    constexpr std::string_view description(Language language) const
    {
        return language == Language::English ? english : japanese;
    }
    std::string_view description() const { return description(DisplayLanguage()); }
};

// A numbered range of commands. The description of number n is prefix + n + suffix.
struct CmdIdRange {
    std::int32_t first;
    std::int32_t last;
    std::string_view japanese; // the prefix, UTF-8
    std::string_view english;  // the same in English
    std::string_view suffix;   // "/16]" or "/256]", in either language

    constexpr std::string_view prefix(Language language) const
    {
        return language == Language::English ? english : japanese;
    }
    // Returns the description of `number` (first..last) in `language`.
    std::string describe(std::int32_t number, Language language = DisplayLanguage()) const;
};

// Returns the 191 entries in number order.
std::span<const CmdIdEntry> CmdIdEntries();
// Returns the eight numbered ranges.
std::span<const CmdIdRange> CmdIdRanges();

// Returns the entry with that number, or nullptr.
const CmdIdEntry* FindCmdIdEntry(std::int32_t number);

// Reads an integer by the host's rule: leading blanks, then a sign and
// decimal digits, or $ / x / X / 0x / 0X and hexadecimal digits that fit in
// 32 bits. Any other text reads as 0.
std::int32_t ReadInteger(std::string_view text);

std::string CmdIdToText(std::int32_t number);
std::int32_t TextToCmdId(std::string_view text);

struct CmdIdDescription {
    bool valid = false;
    std::string description;
};

// Returns the verdict and the description of a cmdid argument in
// `language`, by default the one the program shows. Check mode uses it; in
// show mode the window shows the text and the description itself.
CmdIdDescription DescribeCmdId(std::string_view text, Language language = DisplayLanguage());

// Returns the number of a cmdid argument that saving and export accept, or
// 0. They accept it when TextToCmdId is non-zero and DescribeCmdId is valid.
std::int32_t UsableCmdId(std::string_view text);

} // namespace velquin
