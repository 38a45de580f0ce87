// Any bytes as a command list, exported for both targets: one text line per
// exporting macro line, each ending in CR LF; for a list that stores whole,
// every C wide-string literal of the plug-in code holds exactly the units of
// its macro text.

#include "FuzzCheck.h"
#include "FuzzLines.h"
#include "text/TextUnits.h"
#include "tools/ExportMacro.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace velquin;

// Splits the input into macro lines, keeps the tokens of those that export, and checks the line
// count of each target's export against them. Kept line i then pairs with plug-in line i, where a
// small reader of C literals turns the exported text back into units. These must equal the units
// the macro's own literal gives, so an escape that C reads differently shows up as a mismatch. The
// count checks run for any list, the literal checks only for one that stores whole.
bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads C wide-string literals at `pos` (L"…", and more that follow after
// blanks, which C joins) as a compiler with UTF-8 source and 16-bit wchar_t
// does; nullopt for what does not compile.
std::optional<std::u16string> ReadCLiterals(std::string_view text, std::size_t& pos)
{
    std::u16string units;
    bool any = false;
    for (;;) {
        // Blanks are skipped on a copy of the position, so when no further literal follows, `pos`
        // stays just behind the last closing quote for the caller to check the tail.
        std::size_t at = pos;
        while (any && at < text.size() && text[at] == ' ')
            ++at;
        if (text.substr(at, 2) != "L\"")
            return any ? std::optional(units) : std::nullopt;
        any = true;
        pos = at + 2;
        for (;;) {
            if (pos >= text.size())
                return std::nullopt;
            const char c = text[pos];
            if (c == '"') {
                ++pos;
                break;
            }
            if (c == '\n' || c == '\r' || c == '\0')
                return std::nullopt; // no raw line break or NUL inside a literal
            if (c != '\\') {
                // The whole UTF-8 character is converted at once, as its bytes mean nothing one by
                // one.
                const std::size_t len = Utf8CharLength(text, pos);
                units += Utf8ToUnits(text.substr(pos, len));
                pos += len;
                continue;
            }
            if (pos + 1 >= text.size())
                return std::nullopt;
            const char e = text[pos + 1];
            pos += 2;
            switch (e) {
            case 't': units.push_back(u'\t'); break;
            case 'n': units.push_back(u'\n'); break;
            case 'r': units.push_back(u'\r'); break;
            case '"': units.push_back(u'"'); break;
            case '\\': units.push_back(u'\\'); break;
            case '\'': units.push_back(u'\''); break;
            case 'x': {
                unsigned value = 0;
                std::size_t digits = 0;
                // Takes every hex digit that follows, as C does: \x41B is the one unit 0x41B,
                // while L"\x41" L"B" gives 0x41 and then B.
                while (pos < text.size() && IsHex(text[pos])) {
                    const char d = text[pos++];
                    value = value * 16 + static_cast<unsigned>(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
                    // Leading zeros may run on without limit, but a value that is too large stops
                    // here before it can overflow.
                    if (++digits > 4 && value > 0xFFFF)
                        return std::nullopt;
                }
                if (digits == 0 || value > 0xFFFF)
                    return std::nullopt;
                units.push_back(static_cast<char16_t>(value));
                break;
            }
            default:
                if (e < '0' || e > '7')
                    return std::nullopt; // an escape C does not know
                unsigned value = static_cast<unsigned>(e - '0');
                // At most three octal digits count: \101 gives 1, 8, then 65, and a fourth digit
                // would be plain text.
                for (int k = 0; k < 2 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++k)
                    value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
                units.push_back(static_cast<char16_t>(value));
            }
        }
    }
}

// A token that does not open with a quote counts as empty text.
std::u16string TextUnits(const std::string& token)
{
    return token.starts_with('"') ? LiteralToUnits(token) : std::u16string();
}

// Empty text gives no lines, and a lone CR or LF stays inside its line.
std::vector<std::string> SplitCrLf(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        VELQUIN_FUZZ_CHECK(end != std::string_view::npos); // the last line ends in CR LF too
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> lines = fuzz::ListOfBytes(
        std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<MacroTokens> exporting;
    for (const std::string& line : lines) {
        MacroTokens tokens = SplitMacroLine(line, 10);
        const CommandKind kind = KindOfKeyword(tokens[0]);
        if (kind != CommandKind::None && kind != CommandKind::Start)
            exporting.push_back(std::move(tokens));
    }
    const bool stored = fuzz::StoredImage(lines).has_value();

    const std::vector<std::string> orvantic = SplitCrLf(ExportMacro(lines, ExportTarget::Orvantic));
    VELQUIN_FUZZ_CHECK(orvantic.size() == exporting.size());

    std::vector<std::string> plugin = SplitCrLf(ExportMacro(lines, ExportTarget::Plugin));
    bool footer = false;
    // The tokens still hold the escape as written, a backslash and a letter, and one such put adds
    // two lines for the whole export.
    for (const MacroTokens& tokens : exporting)
        footer = footer || (tokens[0] == "put" && (tokens[1] == "\"\\r\"" || tokens[1] == "\"\\n\""));
    VELQUIN_FUZZ_CHECK(plugin.size() == exporting.size() + (footer ? 2 : 0));
    if (!stored)
        return 0;

    for (std::size_t i = 0; i < exporting.size(); ++i) {
        const MacroTokens& t = exporting[i];
        const std::string& out = plugin[i];
        const CommandKind kind = KindOfKeyword(t[0]);
        std::u16string expected;
        if (kind == CommandKind::Put || kind == CommandKind::Input || kind == CommandKind::Find) {
            if (!t[1].starts_with('"'))
                continue;
            expected = TextUnits(t[1]);
        } else if (kind == CommandKind::Rep || kind == CommandKind::Repal) {
            // Both texts share one literal with a NUL between them: "a" and "b" give the three
            // units a, NUL, b.
            expected = TextUnits(t[1]) + u'\0' + TextUnits(t[2]);
        } else {
            continue;
        }
        std::size_t pos = out.find(",L\"");
        VELQUIN_FUZZ_CHECK(pos != std::string::npos);
        // Steps over the comma so that reading starts at the L.
        ++pos;
        const std::optional<std::u16string> units = ReadCLiterals(out, pos);
        VELQUIN_FUZZ_CHECK(units.has_value());
        VELQUIN_FUZZ_CHECK(*units == expected);
        const std::string_view tail = std::string_view(out).substr(pos);
        // An unescaped quote inside the text would end the literal early and leave more than this
        // behind it.
        VELQUIN_FUZZ_CHECK(tail == ");" || tail == ");\t//注");
    }
    return 0;
}
