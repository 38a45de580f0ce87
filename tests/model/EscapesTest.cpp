/*
 * Checks how the text of a quoted argument is escaped and read back, once on UTF-8 bytes and once
 * on UTF-16 units. LiteralToUnits reads a literal with its quotes and throws HexDigitError for a
 * bad \x digit, while EscapeUnits writes the inside without quotes, so a round trip has to add
 * them. Lone surrogates and zero units survive that trip as \x escapes. PutSpelling cuts a text
 * down to the characters that spell its first stored value and leaves their spelling as typed.
 */
#include "model/Escapes.h"

#include <gtest/gtest.h>

#include "text/TextUnits.h"

namespace velquin {
namespace {

// ソ: its UTF-8 bytes E3 82 BD; in Shift-JIS its second byte would be a
// backslash, here no byte of it is, and it must stay whole either way.
const std::string kSo = "\xE3\x82\xBD";
const std::string kEmoji = "\xF0\x9F\x98\x80"; // U+1F600

TEST(UnquoteToken, RemovesQuotesLeavesEscapes)
{
    // A token that does not begin with a quote gives an empty text, even if quotes follow later. A
    // quote at the very end is removed without a look at what precedes it, so "a\" leaves a and
    // the backslash. A lone quote counts as the opening one.
    struct Case {
        std::string token;
        std::string text;
    } cases[] = {
        {"\"a\\tb\"", "a\\tb"}, {"\"abc", "abc"},   {"\"", ""},
        {"\"\"", ""},           {"abc", ""},        {"", ""},
        {"a\"b\"", ""},         {"\"a\\\"", "a\\"}, {"\"" + kSo + "\"", kSo},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnquoteToken(c.token), c.text) << c.token;
}

TEST(EscapeText, EscapesTheFiveCharacters)
{
    EXPECT_EQ(EscapeText("\t\n\r\"\\"), "\\t\\n\\r\\\"\\\\");
    // Doubling the backslash keeps C:\x from being read back as the start of a hex escape.
    EXPECT_EQ(EscapeText("say \"hi\" C:\\x"), "say \\\"hi\\\" C:\\\\x");
}

TEST(EscapeText, KeepsOtherCharactersAndInvalidBytes)
{
    EXPECT_EQ(EscapeText(kSo + kEmoji), kSo + kEmoji);
    EXPECT_EQ(EscapeText("\x01\x7F"), "\x01\x7F");
    // A byte that is no UTF-8 stays as it is, and a following backslash is
    // still escaped on its own.
    EXPECT_EQ(EscapeText("\x83\\"), "\x83\\\\");
    // E3 82 is a three-byte character cut short. If the backslash were taken for its third byte,
    // it would go out unescaped.
    EXPECT_EQ(EscapeText("\xE3\x82\\"), "\xE3\x82\\\\");
}

TEST(QuoteText, QuotesEscapedText)
{
    EXPECT_EQ(QuoteText("a\"b"), "\"a\\\"b\"");
    EXPECT_EQ(QuoteText(""), "\"\"");
}

struct LiteralCase {
    const char* name;
    std::string token;
    std::u16string units;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const LiteralCase& c, std::ostream* os)
{
    *os << c.name;
}

class LiteralToUnitsTest : public ::testing::TestWithParam<LiteralCase> { };

TEST_P(LiteralToUnitsTest, GivesUnits)
{
    EXPECT_EQ(LiteralToUnits(GetParam().token), GetParam().units);
}

// A \x escape has four digit places, filled from the high end, and places past the end of the text
// count as zero: \x41 is 0x4100 and a bare \x is 0. Units of value zero are built with an explicit
// length, as a plain literal would end at the first one. The case names become part of the test
// names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Literals, LiteralToUnitsTest,
    ::testing::Values(
        LiteralCase{"fiveEscapes", "\"\\t\\n\\r\\\"\\\\\"", u"\t\n\r\"\\"},
        LiteralCase{"hexInText", "\"A\\x0042C\"", u"ABC"}, LiteralCase{"hexLower", "\"\\x30a2\"", u"\x30A2"},
        LiteralCase{"hexUpper", "\"\\x30A2\"", u"\x30A2"}, LiteralCase{"hexMixed", "\"\\xfF01\"", u"\xFF01"},
        LiteralCase{"hexShortPadsWithZero", "\"\\x41\"", u"\x4100"},
        LiteralCase{"hexNoDigits", "\"\\x\"", std::u16string(1, u'\0')},
        LiteralCase{"hexZero", "\"a\\x0000b\"", std::u16string(u"a\0b", 3)},
        LiteralCase{"hexLoneSurrogate", "\"\\xD800\"", std::u16string(1, char16_t(0xD800))},
        LiteralCase{"unknownEscape", "\"a\\qb\"", u"a\\qb"}, LiteralCase{"backslashAtEnd", "\"a\\\"", u"a\\"},
        LiteralCase{"escapedBackslashThenT", "\"\\\\t\"", u"\\t"},
        LiteralCase{"capitalsAreNoEscapes", "\"\\T\\N\"", u"\\T\\N"}, LiteralCase{"unquoted", "abc", u""},
        LiteralCase{"empty", "", u""}, LiteralCase{"emptyQuotes", "\"\"", u""},
        LiteralCase{"unclosed", "\"abc", u"abc"}, LiteralCase{"multiByte", "\"" + kSo + "\"", u"\x30BD"},
        LiteralCase{"beyondBmp", "\"" + kEmoji + "\"", u"\xD83D\xDE00"},
        LiteralCase{"invalidByte", "\"\xFF\"", u"\xFFFD"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LiteralToUnits, BadHexDigitReportsTheLastBadCharacter)
{
    // With several bad digits the one furthest right is named: \xZ0Y0 reports Y, not Z. A
    // character beyond U+FFFF fills two places but is reported whole.
    struct Case {
        std::string token;
        std::string character;
    } cases[] = {
        {"\"\\xZZ00\"", "Z"},
        {"\"\\xZ0Y0\"", "Y"},
        {"\"\\x00g\"", "g"},
        {"\"\\x0" + kSo + "\"", kSo},
        {"\"\\x" + kEmoji + "00\"", kEmoji},
    };
    for (const auto& c : cases) {
        try {
            LiteralToUnits(c.token);
            // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.token;
        } catch (const HexDigitError& error) {
            EXPECT_EQ(error.character(), c.character) << c.token;
            EXPECT_EQ(std::string(error.what()), "'" + c.character + "' は整数ではありません");
        }
    }
}

TEST(HexDigitValue, DigitsLettersAndErrors)
{
    // No character at all is 0, the same value that the missing digits of a short escape have.
    EXPECT_EQ(HexDigitValue(u""), 0);
    EXPECT_EQ(HexDigitValue(u"0"), 0);
    EXPECT_EQ(HexDigitValue(u"9"), 9);
    EXPECT_EQ(HexDigitValue(u"a"), 10);
    EXPECT_EQ(HexDigitValue(u"F"), 15);
    EXPECT_THROW(HexDigitValue(u"g"), HexDigitError);
    EXPECT_THROW(HexDigitValue(u"\xFF10"), HexDigitError); // full-width digit 0
    // Two characters are refused even though each alone would be a digit.
    EXPECT_THROW(HexDigitValue(u"12"), HexDigitError);
}

TEST(EscapeUnits, WritesCharactersAndEscapes)
{
    EXPECT_EQ(EscapeUnits(u"a\r\nb"), "a\\r\\nb");
    EXPECT_EQ(EscapeUnits(u"\t\"\\"), "\\t\\\"\\\\");
    EXPECT_EQ(EscapeUnits(u"\x30A2"), "\xE3\x82\xA2");
    EXPECT_EQ(EscapeUnits(u"\xD83D\xDE00"), kEmoji);
    EXPECT_EQ(EscapeUnits(std::u16string(1, u'\0')), "\\x0000");
    // The escape is exactly four digits long, so the a behind it stays a character of its own
    // although it could be a hex digit.
    EXPECT_EQ(EscapeUnits(std::u16string{0xD83D, u'a'}), "\\xD83Da");
    EXPECT_EQ(EscapeUnits(std::u16string{0xDBFF}), "\\xDBFF");
    // A low half before a high half forms no pair, so each is written as its own escape.
    EXPECT_EQ(EscapeUnits(std::u16string{0xDE00, 0xD83D}), "\\xDE00\\xD83D");
    EXPECT_EQ(EscapeUnits(u"\xFFFD"), "\xEF\xBF\xBD");
}

TEST(EscapeUnits, QuotedResultGivesTheSameUnitsBack)
{
    // The units \x0041 are six characters that only look like an escape; were the backslash not
    // doubled, they would come back as A. The surrogate cases place halves alone, reversed, and
    // next to a complete pair.
    const std::u16string cases[] = {
        u"",
        u"plain text",
        u"\t\n\r\"\\",
        u"\\x0041",
        std::u16string(u"a\0b", 3),
        std::u16string(3, u'\0'),
        std::u16string{0xD800},
        std::u16string{0xDFFF, 0xD800},
        std::u16string{0xD83D, 0xDE00, 0xD83D},
        std::u16string{0xDE00, 0xD83D, 0xDE00},
        std::u16string{u'\\', 0xD800, u'x'},
        u"\x30BD\\\x30BD\"",
        u"\xFFFD\xFFFF\xFEFF\x0001\x007F\x0080",
    };
    for (const auto& units : cases) {
        const std::string literal = "\"" + EscapeUnits(units) + "\"";
        EXPECT_EQ(LiteralToUnits(literal), units) << literal;
    }
}

TEST(EscapeUnits, AgreesWithEscapeTextOnText)
{
    const std::string text = "a\t" + kSo + "\"\\" + kEmoji;
    // On valid text without zero characters both ways of escaping must give the same bytes.
    EXPECT_EQ(EscapeUnits(Utf8ToUnits(text)), EscapeText(text));
}

struct SpellingCase {
    const char* name;
    std::string text;     // a put's text as displayed
    std::string spelling; // what its box keeps
};

void PrintTo(const SpellingCase& c, std::ostream* os)
{
    *os << c.name;
}

class PutSpellingTest : public ::testing::TestWithParam<SpellingCase> { };

TEST_P(PutSpellingTest, KeepsTheSpellingOfTheStoredUnit)
{
    const SpellingCase& c = GetParam();
    // What stays is one plain character, a backslash with the character after it, or \x with up to
    // four digit places. A short \x41 is not filled up with zeros.
    EXPECT_EQ(PutSpelling(c.text), c.spelling);
    // The box runs its cut once more on what it kept, which finds nothing.
    EXPECT_EQ(PutSpelling(c.spelling), c.spelling);
}

// The places of a \x escape are counted in units, but no character is cut: in \x000 followed by an
// emoji, the first half of the emoji fills the fourth place and the second half stays with it,
// while the a behind goes. The byte \x83 stands in a literal of its own, because the compiler
// would otherwise read the digits after it as part of the same escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, PutSpellingTest,
    ::testing::Values(
        SpellingCase{"empty", "", ""}, SpellingCase{"plain", "ab", "a"}, SpellingCase{"kana", kSo + "a", kSo},
        SpellingCase{"beyondBmpStaysWhole", kEmoji + "z", kEmoji}, SpellingCase{"escape", R"(\tx)", R"(\t)"},
        SpellingCase{"escapedQuote", R"(\"a)", R"(\")"}, SpellingCase{"escapedBackslashThenX", R"(\\x41)", R"(\\)"},
        SpellingCase{"unknownEscapeKeepsItsLetter", R"(\qb)", R"(\q)"}, SpellingCase{"backslashAlone", "\\", "\\"},
        SpellingCase{"backslashBeforeBeyondBmp", "\\" + kEmoji + "a", "\\" + kEmoji},
        SpellingCase{"hex", R"(\x3042)", R"(\x3042)"}, SpellingCase{"hexThenMore", R"(\x30421)", R"(\x3042)"},
        SpellingCase{"hexLoneSurrogate", R"(\xDC00a)", R"(\xDC00)"}, SpellingCase{"hexZero", R"(\x0000)", R"(\x0000)"},
        SpellingCase{"hexShort", R"(\x41)", R"(\x41)"}, SpellingCase{"hexNoDigits", R"(\x)", R"(\x)"},
        // Bad digits stay, so saving reports the same character.
        SpellingCase{"hexBadDigits", R"(\xZZ00Z)", R"(\xZZ00)"},
        SpellingCase{"hexMultiByteDigits", R"(\x)" + kSo + "000a", R"(\x)" + kSo + "000"},
        // A character beyond U+FFFF is two units: it fills two digit places.
        SpellingCase{"hexBeyondBmpDigits", R"(\x)" + kEmoji + "00a", R"(\x)" + kEmoji + "00"},
        SpellingCase{"hexBeyondBmpAsLastDigit", R"(\x000)" + kEmoji + "a", R"(\x000)" + kEmoji},
        SpellingCase{"hexInvalidByteDigit",
                     R"(\x)"
                     "\x83"
                     "000a",
                     R"(\x)"
                     "\x83"
                     "000"}),
    [](const ::testing::TestParamInfo<SpellingCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace velquin
