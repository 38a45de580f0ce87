#pragma once
// The quick-macro image is a run of 16-bit units: unit 0 is the marker 2, and
// the records follow. Decoding turns an image into macro lines; encoding turns
// the command list back into an image and checks every line on the way.

#include "model/CommandList.h"
#include "model/Escapes.h"
#include "model/MacroLine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// Unit 0 of every image.
inline constexpr std::uint16_t kImageMarker = 2;
// The size of the image buffer in units. Nothing is ever written beyond it.
inline constexpr std::size_t kImageCapacity = 70000;
// The 65,000-unit mark. A line is encoded only while the image holds at most
// this many units.
inline constexpr std::size_t kImageMarkUnits = 65000;

// Returns the macro an image stands for: `start`, then its lines in image
// order (a whole macro, see CommandList.h). Unit 0 is not read, and unknown
// codes are skipped one unit at a time. A record cut off by the end of the
// image keeps its texts (which end at the end) and reads its missing flag and
// mode units as 0; a cmdid or put record without its unit gives no line.
// Nothing at or beyond the end is read.
std::vector<std::string> DecodeImage(std::span<const std::uint16_t> units);

enum class DecodeMode { Replace, Insert };

// Decodes into the command list in one step. With Replace, the list becomes
// `start` and the lines, and `start` is selected. With Insert, the lines go
// directly after the selected line and the selection stays where it was.
void DecodeImageInto(CommandList& list, std::span<const std::uint16_t> units, DecodeMode mode);

// Names the first line that cannot be stored.
struct EncodeFault {
    std::size_t line = 0; // index in the encoded lines
    CommandKind kind = CommandKind::None;
    std::string message; // the user's message, with "\r\n" breaks
};

struct EncodeResult {
    // The image, whose unit 0 is 2. It is empty when there is a fault.
    std::vector<std::uint16_t> image;
    std::optional<EncodeFault> fault;
    // The index of the first line left out at the 65000-unit mark (or because
    // its record would not fit the buffer). Lines from there on are not
    // stored; the image holds everything before it.
    std::optional<std::size_t> firstLeftOut;
};

// Thrown for a bad `\x` digit met while encoding line `line()`.
class EncodeHexDigitError : public HexDigitError {
public:
    EncodeHexDigitError(const HexDigitError& error, std::size_t line)
        : HexDigitError(error)
        , m_line(line)
    {
    }
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

// Returns the fault message of a kind: "【kind】命令のエラー\r\n\r\n…".
std::string EncodeFaultMessage(CommandKind kind);

// Encodes one macro line into `record` as saving does. `record` is emptied
// first and stays empty for `start` and a line of no kind. Returns the kind
// of a line that cannot be stored, and `record` is then empty. Throws
// HexDigitError.
std::optional<CommandKind> EncodeMacroLine(std::string_view line, std::vector<std::uint16_t>& record);

// Says why saving would refuse a macro line. CheckMacroLine returns it, or
// nullopt when the line can be stored.
struct LineFault {
    CommandKind kind = CommandKind::None;
    std::string message; // the fault message of saving, or the message of a bad `\x` digit
};
std::optional<LineFault> CheckMacroLine(std::string_view line);

// Returns true when saving line `a` stores exactly what saving line `b`
// stores: the same record, or the same refusal with the same message (a line
// of no kind and `start` store nothing). Showing a line may rewrite its
// spelling only where this holds.
bool StoresAlike(std::string_view a, std::string_view b);

// Encodes a whole macro, `start` first as the window holds it; `start` and
// lines of no kind store nothing. Encoding stops at the first faulty line.
// A text holding the unit 0 is stored up to that unit, and counts as empty
// where an empty text is a fault. Throws EncodeHexDigitError.
EncodeResult EncodeMacro(const std::vector<std::string>& lines);

// Turns units into bytes, the low byte first.
std::string ImageToBytes(std::span<const std::uint16_t> units);
// Turns bytes into units, the low byte first. An odd last byte is ignored.
std::vector<std::uint16_t> BytesToImage(std::span<const std::uint8_t> bytes);
std::vector<std::uint16_t> BytesToImage(std::string_view bytes);

} // namespace velquin
