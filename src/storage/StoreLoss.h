#pragma once
// Finds what storing a command list would leave out of the image without a
// fault: the lines past the 65000-unit mark, the part of a text after its
// first unit 0, the units of a put beyond its first, and any other line that
// stores something other than what it says (a missing quote, a flag written
// "2", an extra argument, and so on). The window stores such a list as it
// stands; a caller that must not lose anything asks here.

#include "storage/ImageCodec.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

enum class StoreLossKind {
    PastMark,      // this line and every line after it are not stored
    TextCutAtZero, // a text is stored up to its first unit 0
    PutFirstUnit,  // a put stores only the first unit of its text
    NotAsWritten,  // the line stores something else than it says
};

struct StoreLoss {
    std::size_t line = 0; // index in the encoded lines
    StoreLossKind kind = StoreLossKind::PastMark;
    // For TextCutAtZero, the text's units from its first 0 on; for
    // PutFirstUnit, the units after the first.
    std::u16string lost;
    std::u16string kept; // PutFirstUnit: the unit that is stored
    // For PutFirstUnit, true when the text is one character beyond U+FFFF,
    // whose second surrogate is dropped.
    bool splitsCharacter = false;
    std::size_t linesLeftOut = 0; // PastMark: how many lines from `line` on
    std::string stored;           // NotAsWritten: the line as decoding writes what is stored
};

// Returns the losses of one line in the order of its arguments, and none for
// a line of no kind. A line that stores something other than it says, for a
// reason other than the kinds above, gives one NotAsWritten loss. Throws
// HexDigitError for a bad `\x` digit.
std::vector<StoreLoss> LossesOfLine(std::string_view line, std::size_t index);

// Returns the losses of storing `lines`, for which EncodeMacro(lines) gave
// `result`, in line order, and none when the result has a fault. Only the
// lines that reach the image are looked at; the first line left out gives
// one PastMark loss.
std::vector<StoreLoss> FindStoreLosses(const std::vector<std::string>& lines, const EncodeResult& result);

} // namespace velquin
