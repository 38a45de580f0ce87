// Any bytes as a v2 image: decoding never reads past the image, and every
// line it gives is a line saving can look at.

#include "FuzzCheck.h"
#include "storage/ImageCodec.h"
#include "storage/V2Import.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto exact = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, exact.get());
    const std::vector<std::string> lines = velquin::DecodeV2Image(std::span(exact.get(), size));
    // Start, then at most one line for each byte.
    VELQUIN_FUZZ_CHECK(!lines.empty() && lines.front() == "start" && lines.size() <= size + 1);

    const velquin::EncodeResult encoded = velquin::EncodeMacro(lines);
    if (!encoded.fault && !encoded.firstLeftOut)
        VELQUIN_FUZZ_CHECK(velquin::DecodeImage(encoded.image).size() == lines.size());
    return 0;
}
