/*
 * Folds neighbouring input lines into one by collecting their pieces in `pending`, which lacks its
 * closing quote until flush writes it out.
 */
#include "tools/MergeInputRuns.h"

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "tools/StandalonePiece.h"

namespace velquin {

std::vector<std::string> MergeInputRuns(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    std::string pending;
    std::size_t run = 0;

    const auto flush = [&] {
        if (run >= 1)
            out.push_back(pending + '"');
        run = 0;
    };

    for (const std::string& line : lines) {
        const MacroTokens tokens = SplitMacroLine(line, 2);
        std::optional<std::string> piece;
        if (tokens[0] == KeywordOf(CommandKind::Input))
            piece = StandalonePiece(UnquoteToken(tokens[1]));
        if (!piece) {
            // The run must go out before this line, or the macro's steps would change order.
            flush();
            out.push_back(line);
            continue;
        }
        if (run == 0)
            pending = "input \"";
        pending += *piece;
        ++run;
    }
    // A run that reaches the end of the list has no later line to end it.
    flush();
    return out;
}

} // namespace velquin
