#include "cli/MacroText.h"

#include "model/MacroLine.h"

namespace velquin {

std::vector<std::string> SplitMacroText(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

MacroTextList CommandListOfText(std::string_view text)
{
    MacroTextList list;
    list.lines = SplitMacroText(text);
    if (!list.lines.empty() && KindOfLine(list.lines.front()) == CommandKind::Start) {
        list.lineOffset = 1;
    } else {
        list.lines.insert(list.lines.begin(), "start");
        list.lineOffset = 0;
    }
    return list;
}

} // namespace velquin
