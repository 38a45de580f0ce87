// Properties that hold for any text, checked over many texts built from
// the pieces most likely to break them.
#include <gtest/gtest.h>

#include <random>

#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "text/TextUnits.h"

namespace velquin {
namespace {

// The single ASCII letters and digits can run on into an escape: "\\" then "x" then "0" is plain
// text that looks like one. The broken sequences can also join up: "\xE3\x82" followed by "\x80"
// makes the valid character U+3080. NUL needs the counted constructor, since a char pointer would
// end at it and give an empty piece.
const std::string kPieces[] = {
    "a",
    "x",
    "0",
    "F",
    " ",
    "\t",
    "\n",
    "\r",
    "\"",
    "\\",
    std::string(1, '\0'),
    "\xE3\x82\xBD",     // ソ
    "\xE3\x80\x80",     // full-width space
    "\xF0\x9F\x98\x80", // beyond U+FFFF
    "\xFF",
    "\x80",
    "\xE3\x82",
    "\xED\xA0\x80", // no UTF-8
};

// Surrogates stand alone here, so a draw can give a valid pair (0xD800, 0xDC00), the same two
// reversed, or one with no partner.
const char16_t kUnits[] = {u'a',   u'x',   u'0',   u' ',   u'\t',  u'\n',  u'\r',  u'"', u'\\', 0,
                           0x30BD, 0xFFFD, 0xFFFF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x7F, 0x80};

std::string randomText(std::mt19937& rng)
{
    std::uniform_int_distribution<std::size_t> length(0, 12);
    // Both ends of the distribution are included, hence the minus 1.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    std::string text;
    for (std::size_t n = length(rng); n > 0; --n)
        text += kPieces[pick(rng)];
    return text;
}

std::u16string randomUnits(std::mt19937& rng)
{
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kUnits) - 1);
    std::u16string units;
    for (std::size_t n = length(rng); n > 0; --n)
        units += kUnits[pick(rng)];
    return units;
}

TEST(TextProperties, QuotedEscapedTextGivesTheTextsUnits)
{
    // A fixed seed gives the same texts on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 rng(1);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = randomText(rng);
        EXPECT_EQ(LiteralToUnits(QuoteText(text)), Utf8ToUnits(text)) << QuoteText(text);
    }
}

TEST(TextProperties, QuotedEscapedUnitsGiveTheSameUnits)
{
    std::mt19937 rng(2);
    for (int i = 0; i < 5000; ++i) {
        const std::u16string units = randomUnits(rng);
        // Starting from units reaches lone surrogates, which no valid UTF-8 text can hold.
        const std::string literal = "\"" + EscapeUnits(units) + "\"";
        EXPECT_EQ(LiteralToUnits(literal), units) << literal;
    }
}

TEST(TextProperties, AQuotedTextIsOneTokenThatUnquotesToItsEscapedText)
{
    std::mt19937 rng(3);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = randomText(rng);
        // The same text twice in a row: if its last backslash escaped the closing quote, the first
        // argument would swallow the second and the count would be off.
        const std::string line = BuildLine(CommandKind::Rep, {QuoteText(text), QuoteText(text), "1"});
        const MacroTokens tokens = SplitMacroLine(line, 10);
        ASSERT_EQ(tokens.size(), 4u) << line;
        EXPECT_EQ(UnquoteToken(tokens[1]), EscapeText(text)) << line;
        EXPECT_EQ(tokens[2], QuoteText(text)) << line;
        EXPECT_EQ(tokens[3], "1") << line;
    }
}

TEST(TextProperties, SplittingKeepsEveryByteOutsideSeparators)
{
    std::mt19937 rng(4);
    for (int i = 0; i < 5000; ++i) {
        const std::string line = randomText(rng);
        const MacroTokens tokens = SplitMacroLine(line, 100);
        std::size_t bytes = 0;
        for (const std::string& token : tokens.tokens()) {
            EXPECT_FALSE(token.empty());
            bytes += token.size();
        }
        // A second scan, independent of the splitter, counts the blanks that may vanish. For `a "a
        // a" a`, 9 bytes, the tokens hold 1 + 5 + 1 = 7 and 2 blanks lie outside quotes. A quote
        // never closed keeps the rest of the line inside.
        std::size_t blanksOutside = 0;
        bool quoted = false;
        for (std::size_t pos = 0; pos < line.size();) {
            const std::size_t len = Utf8CharLength(line, pos);
            const char c = line[pos];
            // Within quotes an escaped quote must not close them, so both bytes are skipped
            // together. Outside quotes a backslash is an ordinary byte.
            if (len == 1 && quoted && c == '\\' && pos + 1 < line.size()
                && (line[pos + 1] == '"' || line[pos + 1] == '\\')) {
                pos += 2;
                continue;
            }
            if (len == 1 && c == '"')
                quoted = !quoted;
            if (len == 1 && !quoted && (c == ' ' || c == '\t'))
                ++blanksOutside;
            pos += len;
        }
        EXPECT_EQ(bytes + blanksOutside, line.size()) << line;
    }
}

} // namespace
} // namespace velquin
