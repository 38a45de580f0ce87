#pragma once
// This table lists the command numbers of EmEditor v2 that *.eqm files hold,
// with their EEID_ names.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velquin {

struct V2CmdIdEntry {
    std::uint16_t number;
    std::string_view name;
};

// Returns the 153 rows in rising order of number.
std::span<const V2CmdIdEntry> V2CmdIdEntries();

// Returns the row's name, or the number in decimal when it has no row.
std::string V2CmdIdToText(std::uint16_t number);

} // namespace velquin
