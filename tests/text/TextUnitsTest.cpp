/*
 * Checks the conversions between UTF-8 bytes and UTF-16 units, and the steps they rest on:
 * character length, code points and surrogate pairs. Valid text must survive the way there and
 * back. Broken input must still give a defined result, one replacement character for each bad byte
 * or lone surrogate.
 */
#include "text/TextUnits.h"

#include <gtest/gtest.h>

#include <vector>

namespace velquin {
namespace {

// One row of the length table: `length` is what is expected at position 0 of `text`, and `name`
// becomes part of the test's name, so it must be unique and alphanumeric.
struct LengthCase {
    const char* name;
    std::string text;
    std::size_t length;
};

// GoogleTest finds this by argument lookup and shows the name instead of the raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class Utf8CharLengthTest : public ::testing::TestWithParam<LengthCase> { };

TEST_P(Utf8CharLengthTest, LengthOfFirstCharacter)
{
    EXPECT_EQ(Utf8CharLength(GetParam().text, 0), GetParam().length);
}

// Each invalid sequence counts as 1, so a reader can step over the bad byte and go on. ED A0 80
// would be U+D800, and F4 90 80 80 would be U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8CharLengthTest,
    ::testing::Values(LengthCase{"ascii", "a", 1}, LengthCase{"twoBytes", "\xC3\xA9", 2}, // é
                      LengthCase{"threeBytes", "\xE3\x82\xBD", 3},                        // ソ
                      LengthCase{"fourBytes", "\xF0\x9F\x98\x80", 4},                     // U+1F600
                      LengthCase{"loneContinuation", "\x80", 1}, LengthCase{"overlongTwo", "\xC0\xAF", 1},
                      LengthCase{"overlongThree", "\xE0\x80\xAF", 1}, LengthCase{"encodedSurrogate", "\xED\xA0\x80", 1},
                      LengthCase{"beyondMax", "\xF4\x90\x80\x80", 1}, LengthCase{"truncatedThree", "\xE3\x82", 1},
                      LengthCase{"leadThenAscii",
                                 "\xE3"
                                 "a",
                                 1},
                      LengthCase{"invalidByteFF", "\xFF", 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Utf8CharLength, PositionAtOrPastEndIsZero)
{
    EXPECT_EQ(Utf8CharLength("ab", 2), 0u);
    EXPECT_EQ(Utf8CharLength("", 0), 0u);
}

TEST(Utf8ToUnits, CharactersBecomeUnits)
{
    EXPECT_EQ(Utf8ToUnits("a\xE3\x82\xA2"), (std::u16string{u'a', 0x30A2}));
    EXPECT_EQ(Utf8ToUnits("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
    // The explicit length 3 keeps the zero byte, which would otherwise end the literal.
    EXPECT_EQ(Utf8ToUnits(std::string("a\0b", 3)), (std::u16string{u'a', 0, u'b'}));
}

TEST(Utf8ToUnits, InvalidBytesBecomeReplacementCharacters)
{
    // The literal is split so that 'a' isn't read as another hex digit of \xFF. The cut-off E3 82
    // gives two replacements, one per byte.
    EXPECT_EQ(Utf8ToUnits("\xFF"
                          "a\xE3\x82"),
              (std::u16string{0xFFFD, u'a', 0xFFFD, 0xFFFD}));
}

TEST(UnitsToUtf8, PairsBecomeOneCharacterLoneSurrogatesReplacement)
{
    EXPECT_EQ(UnitsToUtf8(std::u16string{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(UnitsToUtf8(std::u16string{0xD83D, u'a'}),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(UnitsToUtf8(std::u16string{0xDE00}), "\xEF\xBF\xBD");
    EXPECT_EQ(UnitsToUtf8(std::u16string{u'x', 0x30A2, 0xE9}), "x\xE3\x82\xA2\xC3\xA9");
}

TEST(TextUnits, ValidTextRoundTrips)
{
    const std::string text = "macro \xE3\x83\x9E\xE3\x82\xAF\xE3\x83\xAD \xF0\xA0\x80\x8B \xC3\xA9\x7F";
    EXPECT_EQ(UnitsToUtf8(Utf8ToUnits(text)), text);
}

TEST(Utf8CodePoint, ValidSequencesGiveTheirCodePoint)
{
    const std::string text = "a\xC3\xA9\xE3\x82\xBD\xF0\x9F\x98\x80";
    std::vector<char32_t> points;
    // The lengths 1, 2, 3 and 4 take pos through 0, 1, 3, 6 and 10; a length of 0 before the end
    // would loop forever.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8CharLength(text, pos);
        points.push_back(Utf8CodePoint(text, pos, length));
        pos += length;
    }
    EXPECT_EQ(points, (std::vector<char32_t>{U'a', 0xE9, 0x30BD, 0x1F600}));
}

TEST(AppendUtf8AndUnits, EveryLengthOfCodePoint)
{
    // Values on both sides of each change in UTF-8 length; surrogates are absent because they
    // would come back as U+FFFD.
    for (const char32_t cp : {char32_t{0}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                              char32_t{0xFFFD}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        AppendUtf8(text, cp);
        std::u16string units;
        AppendUnits(units, cp);
        EXPECT_EQ(Utf8ToUnits(text), units) << std::hex << static_cast<unsigned long>(cp);
        EXPECT_EQ(UnitsToUtf8(units), text) << std::hex << static_cast<unsigned long>(cp);
        EXPECT_EQ(units.size(), cp > 0xFFFF ? 2u : 1u);
    }
}

TEST(Surrogates, HalvesAndPairs)
{
    EXPECT_TRUE(IsHighSurrogate(0xD800));
    EXPECT_TRUE(IsHighSurrogate(0xDBFF));
    EXPECT_FALSE(IsHighSurrogate(0xDC00));
    EXPECT_TRUE(IsLowSurrogate(0xDFFF));
    EXPECT_FALSE(IsSurrogate(0xD7FF));
    EXPECT_FALSE(IsSurrogate(0xE000));
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    EXPECT_EQ(PairCodePoint(0xD83D, 0xDE00), char32_t{0x1F600});
}

} // namespace
} // namespace velquin
