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
    VELQUIN_FUZZ_CHECK(lines.size() <= size);

    std::vector<std::string> list = {"start"};
    list.insert(list.end(), lines.begin(), lines.end());
    const velquin::EncodeResult encoded = velquin::EncodeMacro(list);
    if (!encoded.fault && !encoded.firstLeftOut)
        VELQUIN_FUZZ_CHECK(velquin::DecodeImage(encoded.image).size() == lines.size());
    return 0;
}
