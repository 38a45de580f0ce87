#include "tools/PutRunsToInput.h"

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "text/Ascii.h"
#include "text/TextUnits.h"
#include "tools/StandalonePiece.h"

#include <array>

namespace velquin {

namespace {

std::string HexEscape(char16_t unit)
{
    char escape[6] = {'\\', 'x'};
    return std::string(escape, WriteHex(escape + 2, unit, 4));
}

} // namespace

std::vector<std::string> PutRunsToInput(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    std::string pending; // the input line being built, without its closing quote
    std::size_t run = 0; // put lines in the pending run

    const auto flush = [&](std::size_t atLeast) {
        if (run >= atLeast)
            out.push_back(pending + '"');
        run = 0;
    };

    for (const std::string& line : lines) {
        if (const std::optional<char> c = PlainPutCharacter(line)) {
            // The common line of recorded macros, one printable character
            // typed: it joins the run as it stands.
            if (run == 0)
                pending = "input \"";
            ++run;
            pending += *c;
            continue;
        }
        std::array<std::string_view, 2> tokens; // "" where the line has none
        SplitMacroLineViews(line, tokens);
        if (KindOfToken(tokens[0]) != CommandKind::Put) {
            flush(1);
            out.push_back(line);
            continue;
        }
        if (run == 0)
            pending = "input \"";
        ++run;
        const std::string text = UnquoteToken(tokens[1]);
        const std::string_view item = FirstLiteralItem(text);
        std::optional<std::string> piece;
        if (item.size() == 4 && static_cast<unsigned char>(item[0]) >= 0xF0) {
            // A character beyond U+FFFF: the put stores only its first
            // unit, a lone high surrogate, which the input text can hold
            // only as an escape.
            piece = HexEscape(Utf8ToUnits(item).front());
        } else if (item != "\\r" && item != "\\n") {
            piece = StandalonePiece(item);
        }
        if (!piece) {
            // An Enter put, or one that cannot join: the run before it ends.
            flush(2);
            out.push_back(line);
            continue;
        }
        pending += *piece;
    }
    flush(1);
    return out;
}

} // namespace velquin
