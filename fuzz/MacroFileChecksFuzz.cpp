// Any bytes as the content of an *.eq3 or *.eqm file: the checks accept
// exactly the files of the right size and leading bytes, an accepted file
// decodes, and an *.eq3 file written from its image is the same bytes.

#include "FuzzCheck.h"
#include "i18n/Messages.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "storage/V2Import.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velquin;
    if (size == 0)
        return 0;
    // The first byte picks the spelling of the extension.
    static const char* const kNames[] = {"m.eq3", "M.EQ3", "m.Eq3", "m.eqm", "M.EQM", "m.txt", "eq3", "m.eq3.bak"};
    const char* name = kNames[data[0] % 8];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view ext = std::string_view(name).substr(std::string_view(name).find_last_of('.') + 1);
    const bool isEq3 = std::string_view(name).find('.') != std::string_view::npos
        && (ext == "eq3" || ext == "EQ3" || ext == "Eq3");
    const bool isEqm = ext == "eqm" || ext == "EQM";

    const std::string eq3 = CheckEq3Bytes(name, bytes);
    const bool eq3Shape = !bytes.empty() && bytes.size() <= kMacroFileMaxSize
        && bytes.substr(0, 5) == std::string_view("EQ3\0\x02", 5);
    VELQUIN_FUZZ_CHECK(eq3.empty() == (eq3Shape && isEq3));
    VELQUIN_FUZZ_CHECK(eq3.empty() || eq3 == Say(Message::FileUnusable));
    if (eq3.empty()) {
        const std::vector<std::uint16_t> image = BytesToImage(bytes.substr(4));
        // The check reads five bytes: the marker's low byte, not its high one.
        // A file of the five bytes alone holds an empty image.
        VELQUIN_FUZZ_CHECK(bytes.size() == 5 || (image.front() & 0xFF) == kImageMarker);
        (void)DecodeImage(image);
        if (bytes.size() % 2 == 0)
            VELQUIN_FUZZ_CHECK(Eq3FileBytes(image) == bytes);
    }

    const std::string v2 = CheckV2Bytes(name, bytes);
    const bool v2Shape = bytes.size() >= 5 && bytes.size() <= kMacroFileMaxSize
        && bytes.substr(0, 5) == std::string_view("QMD\0\x01", 5);
    VELQUIN_FUZZ_CHECK(v2.empty() == (v2Shape && isEqm));
    VELQUIN_FUZZ_CHECK(v2.empty() || v2 == Say(Message::FileUnusable));
    if (v2.empty()) {
        const auto* image = reinterpret_cast<const std::uint8_t*>(bytes.data()) + 4;
        (void)DecodeV2Image(std::span<const std::uint8_t>(image, bytes.size() - 4));
    }
    return 0;
}
