// Any bytes as a quick-macro image: decoding never reads past the image, and
// a decoded macro that saving accepts decodes again to the same lines, and
// every decoded line stores exactly what it says.

#include "FuzzCheck.h"
#include "storage/ImageCodec.h"
#include "storage/WrittenAsStored.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-sized copy, so that the sanitizer sees a read past the end.
    const std::vector<std::uint16_t> image = velquin::BytesToImage(std::span(data, size));
    auto exact = std::make_unique<std::uint16_t[]>(image.size());
    std::copy(image.begin(), image.end(), exact.get());
    const std::vector<std::string> lines = velquin::DecodeImage(std::span(exact.get(), image.size()));

    for (const std::string& line : lines)
        VELQUIN_FUZZ_CHECK(!velquin::StoredOtherThanWritten(line));

    const velquin::EncodeResult encoded = velquin::EncodeMacro(lines);
    VELQUIN_FUZZ_CHECK(encoded.image.size() <= velquin::kImageCapacity);
    if (!encoded.fault && !encoded.firstLeftOut)
        VELQUIN_FUZZ_CHECK(velquin::DecodeImage(encoded.image) == lines);
    return 0;
}
