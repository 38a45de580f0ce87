#pragma once
// Fuzz input as the lines of a command list, and what storing it gives.

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "storage/ImageCodec.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquin::fuzz {

// "start", then the input split at every LF.
inline std::vector<std::string> ListOfBytes(std::string_view text)
{
    std::vector<std::string> lines = {"start"};
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The image of a list that stores whole; nullopt for one with a fault, a bad
// \x digit, or lines left out at the mark.
inline std::optional<std::vector<std::uint16_t>> StoredImage(const std::vector<std::string>& lines)
{
    try {
        EncodeResult encoded = EncodeMacro(lines);
        if (encoded.fault || encoded.firstLeftOut)
            return std::nullopt;
        return std::move(encoded.image);
    } catch (const EncodeHexDigitError&) {
        return std::nullopt;
    }
}

// What an image makes the host do, with the typing of put and input lines
// as one stream of units: a put of "a" then "b" types what an input of
// "ab" types.
inline std::vector<std::u16string> Effect(const std::vector<std::uint16_t>& image)
{
    std::vector<std::u16string> effect;
    std::u16string typed;
    const std::vector<std::string> lines = DecodeImage(image);
    // Line 0 is start, which stores nothing.
    for (const std::string& line : std::span(lines).subspan(1)) {
        const MacroTokens tokens = SplitMacroLine(line, 2);
        const CommandKind kind = KindOfKeyword(tokens[0]);
        if (kind == CommandKind::Put || kind == CommandKind::Input) {
            typed += LiteralToUnits(tokens[1]);
            continue;
        }
        if (!typed.empty())
            effect.push_back(u"typed:" + typed);
        typed.clear();
        std::u16string other = u"line:";
        for (const unsigned char c : line)
            other.push_back(c);
        effect.push_back(other);
    }
    if (!typed.empty())
        effect.push_back(u"typed:" + typed);
    return effect;
}

} // namespace velquin::fuzz
