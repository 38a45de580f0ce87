// Any bytes as the text of the simple string insertion: one input line per
// non-empty text line and one Enter put per line break; plain text without
// a 0 byte always stores, and types exactly its characters with each line
// break as a CR.

#include "FuzzCheck.h"
#include "FuzzLines.h"
#include "text/TextUnits.h"
#include "tools/StringInsertionLines.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velquin;
    if (size == 0)
        return 0;
    const bool escaped = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> lines = StringInsertionLines(text,
                                                                escaped ? InsertedText::Escaped : InsertedText::Plain);

    std::size_t breaks = 0;
    std::u16string typed;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == '\r' || text[pos] == '\n') {
            ++breaks;
            typed.push_back(u'\r');
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                ++pos;
            continue;
        }
        const std::size_t len = Utf8CharLength(text, pos);
        typed += Utf8ToUnits(text.substr(pos, len));
        pos += len - 1;
    }
    std::size_t enters = 0;
    for (const std::string& line : lines) {
        if (line == "put \"\\r\"") {
            ++enters;
            continue;
        }
        VELQUIN_FUZZ_CHECK(line.starts_with("input \"") && line.ends_with('"') && line.size() > 8);
    }
    VELQUIN_FUZZ_CHECK(enters == breaks);

    std::vector<std::string> list = {"start"};
    list.insert(list.end(), lines.begin(), lines.end());
    const std::optional<std::vector<std::uint16_t>> image = fuzz::StoredImage(list);
    if (escaped || text.find('\0') != std::string_view::npos || text.size() > 20000)
        return 0;
    VELQUIN_FUZZ_CHECK(image.has_value());
    const std::vector<std::u16string> effect = fuzz::Effect(*image);
    VELQUIN_FUZZ_CHECK(effect.size() <= 1);
    VELQUIN_FUZZ_CHECK((effect.empty() ? std::u16string() : effect.front())
                       == (typed.empty() ? u"" : u"typed:" + typed));
    return 0;
}
