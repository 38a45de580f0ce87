// Any bytes as Shift-JIS text: the UTF-8 is valid, never longer in
// characters than the bytes, ASCII text comes through as it is, and a
// reused converter gives what a fresh one gives.

#include "FuzzCheck.h"
#include "storage/Cp932.h"
#include "text/TextUnits.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool ValidUtf8(std::string_view text, std::size_t& characters)
{
    characters = 0;
    for (std::size_t pos = 0; pos < text.size(); ++characters) {
        const std::size_t length = velquin::Utf8CharLength(text, pos);
        if (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80)
            return false;
        pos += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static velquin::Cp932Decoder shared;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = shared.toUtf8(bytes);
    std::size_t characters = 0;
    VELQUIN_FUZZ_CHECK(ValidUtf8(text, characters));
    VELQUIN_FUZZ_CHECK(characters <= bytes.size());
    VELQUIN_FUZZ_CHECK(text == velquin::Cp932ToUtf8(bytes));
    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        VELQUIN_FUZZ_CHECK(text == bytes);
    return 0;
}
