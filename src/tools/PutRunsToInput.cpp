#include "tools/PutRunsToInput.h"

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "tools/StandalonePiece.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace velquin {

namespace {

// The character of a line `put "c"` written exactly so, with c printable
// ASCII other than a quote or a backslash, or -1. The seven bytes and the
// terminating 0 are compared in one step.
int plainPutCharacter(const std::string& line)
{
    if (line.size() != 7)
        return -1;
    std::uint64_t bytes;
    std::memcpy(&bytes, line.c_str(), 8);
    // The form with the character's byte 0, and the mask that clears it.
    static constexpr unsigned char kForm[8] = {'p', 'u', 't', ' ', '"', 0, '"', 0};
    static constexpr unsigned char kMask[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF};
    std::uint64_t form;
    std::uint64_t mask;
    std::memcpy(&form, kForm, 8);
    std::memcpy(&mask, kMask, 8);
    if ((bytes & mask) != form)
        return -1;
    const char c = line[5];
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? c : -1;
}

} // namespace

std::vector<std::string> PutRunsToInput(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    std::string pending;  // the input line being built, without its closing quote
    std::size_t run = 0;  // put lines in the pending run

    const auto flush = [&](std::size_t atLeast) {
        if (run >= atLeast)
            out.push_back(pending + '"');
        run = 0;
    };

    for (const std::string& line : lines) {
        if (const int c = plainPutCharacter(line); c >= 0) {
            // The common line of recorded macros, one printable character
            // typed: it joins the run as it stands.
            if (run == 0)
                pending = "input \"";
            ++run;
            pending += static_cast<char>(c);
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
        if (item != "\\r" && item != "\\n")
            piece = StandalonePiece(item);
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
