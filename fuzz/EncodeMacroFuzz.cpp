// Any bytes as the lines of a macro: encoding stays inside its buffer, stops
// at the first fault or a bad \x digit, and what it stores decodes and
// encodes again to the same image. The check of single lines (live checking
// in direct edit mode) finds its first fault on the line encoding stops at.
// A line stored other than written names a line that is stored as written
// and stores the same; decoded lines are all stored as written.

#include "FuzzCheck.h"
#include "FuzzLines.h"
#include "storage/ImageCodec.h"
#include "storage/WrittenAsStored.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> lines = velquin::fuzz::ListOfBytes(
        std::string_view(reinterpret_cast<const char*>(data), size));

    std::size_t firstChecked = lines.size();
    std::optional<velquin::LineFault> checkedFault;
    for (std::size_t i = 0; i < lines.size() && !checkedFault; ++i) {
        checkedFault = velquin::CheckMacroLine(lines[i]);
        if (checkedFault)
            firstChecked = i;
    }

    velquin::EncodeResult encoded;
    try {
        encoded = velquin::EncodeMacro(lines);
    } catch (const velquin::EncodeHexDigitError& error) {
        VELQUIN_FUZZ_CHECK(error.line() > 0 && error.line() < lines.size());
        VELQUIN_FUZZ_CHECK(firstChecked == error.line() && checkedFault->message == error.what());
        return 0;
    }
    if (encoded.fault) {
        VELQUIN_FUZZ_CHECK(encoded.fault->line > 0 && encoded.fault->line < lines.size());
        VELQUIN_FUZZ_CHECK(encoded.image.empty());
        VELQUIN_FUZZ_CHECK(firstChecked == encoded.fault->line && checkedFault->message == encoded.fault->message);
        return 0;
    }
    // Lines past the mark are not looked at by encoding.
    VELQUIN_FUZZ_CHECK(encoded.firstLeftOut ? firstChecked >= *encoded.firstLeftOut : !checkedFault);
    VELQUIN_FUZZ_CHECK(!encoded.image.empty() && encoded.image.size() <= velquin::kImageCapacity);
    VELQUIN_FUZZ_CHECK(encoded.image.front() == velquin::kImageMarker);

    const std::size_t stored = encoded.firstLeftOut ? *encoded.firstLeftOut : lines.size();
    for (std::size_t i = 0; i < stored; ++i) {
        const std::optional<std::string> named = velquin::StoredOtherThanWritten(lines[i]);
        if (!named)
            continue;
        VELQUIN_FUZZ_CHECK(!velquin::StoredOtherThanWritten(*named));
        std::vector<std::uint16_t> written;
        std::vector<std::uint16_t> record;
        VELQUIN_FUZZ_CHECK(!velquin::EncodeMacroLine(lines[i], written) && !velquin::EncodeMacroLine(*named, record));
        VELQUIN_FUZZ_CHECK(written == record);
    }

    const std::vector<std::string> decoded = velquin::DecodeImage(encoded.image);
    for (const std::string& line : decoded)
        VELQUIN_FUZZ_CHECK(!velquin::StoredOtherThanWritten(line));
    const velquin::EncodeResult reencoded = velquin::EncodeMacro(decoded);
    VELQUIN_FUZZ_CHECK(!reencoded.fault);
    VELQUIN_FUZZ_CHECK(reencoded.image == encoded.image);
    return 0;
}
