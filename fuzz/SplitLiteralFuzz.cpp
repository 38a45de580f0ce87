// Any bytes as one macro line: the tokenizer and the literal conversion take
// it apart without fault, and only a bad \x digit is an error.

#include "FuzzCheck.h"
#include "model/Escapes.h"
#include "model/MacroLine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    for (const std::size_t limit : {std::size_t{1}, std::size_t{2}, std::size_t{10}}) {
        const velquin::MacroTokens tokens = velquin::SplitMacroLine(line, limit);
        VELQUIN_FUZZ_CHECK(tokens.size() <= limit);
        std::size_t bytes = 0;
        for (const std::string& token : tokens.tokens()) {
            VELQUIN_FUZZ_CHECK(!token.empty());
            bytes += token.size();
            (void)velquin::UnquoteToken(token);
            try {
                const std::u16string units = velquin::LiteralToUnits(token);
                VELQUIN_FUZZ_CHECK(units.size() <= token.size());
            } catch (const velquin::HexDigitError& error) {
                VELQUIN_FUZZ_CHECK(!error.character().empty());
            }
        }
        VELQUIN_FUZZ_CHECK(bytes <= size);
    }
    (void)velquin::KindOfLine(line);
    return 0;
}
