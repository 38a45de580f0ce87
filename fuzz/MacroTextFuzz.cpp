// Any bytes as a macro text file: no line holds a line feed, the lines
// written back with CR LF split into the same lines, and the command list
// of an accepted text is "start" and its lines, each numbered as the text
// numbers it, in order; a fault names a line of the text.

#include "FuzzCheck.h"
#include "cli/MacroText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = velquin::SplitMacroText(text);
    std::string again = "\xEF\xBB\xBF";
    for (const std::string& line : lines) {
        VELQUIN_FUZZ_CHECK(line.find('\n') == std::string::npos);
        again += line + "\r\n";
    }
    VELQUIN_FUZZ_CHECK(velquin::SplitMacroText(again) == lines);

    if (!velquin::MacroTextRefusal(text).empty())
        return 0;
    const velquin::MacroTextList list = velquin::CommandListOfText(text);
    VELQUIN_FUZZ_CHECK(list.fault || !list.lines.empty());
    VELQUIN_FUZZ_CHECK(list.textLines.size() == list.lines.size());
    if (list.fault) {
        VELQUIN_FUZZ_CHECK(list.fault->line >= 1 && list.fault->line <= lines.size());
        VELQUIN_FUZZ_CHECK(!list.fault->message.empty());
    }
    // Every list line but an added start is the text line its number names,
    // in the text's order.
    std::size_t previous = 0;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const std::size_t number = list.textLine(i);
        if (number == 0) {
            VELQUIN_FUZZ_CHECK(i == 0 && list.lines[i] == "start");
            continue;
        }
        VELQUIN_FUZZ_CHECK(number > previous && number <= lines.size());
        VELQUIN_FUZZ_CHECK(list.lines[i] == lines[number - 1]);
        previous = number;
    }
    return 0;
}
