// Any bytes as a put line, as the text of one and as an image: the line the
// put box writes from what it keeps (PutSpelling of the text shown) stores
// what the shown line stores, unless saving refuses the shown line (a bad
// `\x` digit after the first character; the window then keeps the line as it
// is); a second cut keeps it as it is; and a decoded put line is kept whole,
// so that showing it rewrites nothing.

#include "FuzzCheck.h"
#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "storage/ImageCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The text a put line shows in its box.
std::string shownText(const std::string& line)
{
    return velquin::UnquoteToken(velquin::SplitMacroLine(line, 10)[1]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : {bytes, "put \"" + bytes + "\"", "put \"" + bytes}) {
        if (velquin::KindOfLine(line) != velquin::CommandKind::Put)
            continue;
        const std::string shown = shownText(line);
        const std::string_view kept = velquin::PutSpelling(shown);
        VELQUIN_FUZZ_CHECK(std::string_view(shown).substr(0, kept.size()) == kept);
        VELQUIN_FUZZ_CHECK(velquin::PutSpelling(kept) == kept);
        VELQUIN_FUZZ_CHECK(velquin::StoresAlike("put \"" + std::string(kept) + "\"", line)
                           || velquin::CheckMacroLine(line));
    }

    for (const std::string& line : velquin::DecodeImage(velquin::BytesToImage(bytes))) {
        if (velquin::KindOfLine(line) != velquin::CommandKind::Put)
            continue;
        VELQUIN_FUZZ_CHECK("put \"" + std::string(velquin::PutSpelling(shownText(line))) + "\"" == line);
    }
    return 0;
}
