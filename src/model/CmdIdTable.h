#pragma once
// The host editor's command IDs: numbers, EEID_ names and descriptions.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velquin {

struct CmdIdEntry {
    std::int32_t number;
    std::string_view name;        // EEID_..., upper case
    std::string_view description; // Japanese, UTF-8
};

// A numbered command range: description = prefix + n + suffix.
struct CmdIdRange {
    std::int32_t first;
    std::int32_t last;
    std::string_view prefix;
    std::string_view suffix;
};

// The 191 entries in number order.
std::span<const CmdIdEntry> CmdIdEntries();
// The eight numbered ranges.
std::span<const CmdIdRange> CmdIdRanges();

// Entry with that number, or nullptr.
const CmdIdEntry* FindCmdIdEntry(std::int32_t number);

// The integer reading rule: leading blanks, sign and decimal digits, or
// $ / x / X / 0x / 0X and hexadecimal digits fitting 32 bits; else 0.
std::int32_t ReadInteger(std::string_view text);

std::string CmdIdToText(std::int32_t number);
std::int32_t TextToCmdId(std::string_view text);

struct CmdIdDescription {
    bool valid = false;
    std::string description;
};

// The verdict and the description of a cmdid argument (check mode; the
// window shows the text and description itself in show mode).
CmdIdDescription DescribeCmdId(std::string_view text);

// Number of a cmdid argument that saving and export accept, or 0:
// TextToCmdId non-zero and DescribeCmdId valid.
std::int32_t UsableCmdId(std::string_view text);

} // namespace velquin
