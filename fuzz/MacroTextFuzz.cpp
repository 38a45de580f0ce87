// Any bytes as a macro text file: no line holds a line feed, the lines
// written back with CR LF split into the same lines, and the command list
// is "start" and the lines, each numbered as the text numbers it.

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

    const velquin::MacroTextList list = velquin::CommandListOfText(text);
    VELQUIN_FUZZ_CHECK(!list.lines.empty());
    VELQUIN_FUZZ_CHECK(list.lineOffset <= 1);
    VELQUIN_FUZZ_CHECK(list.lines.size() == lines.size() + 1 - list.lineOffset);
    if (list.lineOffset == 0)
        VELQUIN_FUZZ_CHECK(list.lines.front() == "start");
    // Every list line is the text line its number names.
    for (std::size_t i = 1 - list.lineOffset; i < list.lines.size(); ++i)
        VELQUIN_FUZZ_CHECK(list.lines[i] == lines[list.textLine(i) - 1]);
    return 0;
}
