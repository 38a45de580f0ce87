/*
 * Pins down the ASCII helpers for letter case, comparison and hexadecimal digits, chiefly at the
 * edges of the letter and digit ranges, with literal input and no state shared between the tests.
 */
#include "text/Ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace velquin {
namespace {

TEST(Ascii, OnlyAsciiLettersChangeCase)
{
    // The signs @ [ ` { sit right beside A-Z and a-z, so a range check off by one would change one
    // of them.
    EXPECT_EQ(AsciiLowered("Find ABC xyz @[`{ 09"), "find abc xyz @[`{ 09");
    // Bytes of UTF-8 text and other bytes above 127 stay as they are.
    EXPECT_EQ(AsciiLowered("\xC3\x89\xFF"
                           "A"),
              "\xC3\x89\xFF"
              "a");
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    EXPECT_EQ(AsciiUpper('{'), '{');
    EXPECT_EQ(AsciiLower('@'), '@');
}

TEST(Ascii, EqualsIgnoringCase)
{
    EXPECT_TRUE(EqualsAsciiNoCase(".EQ3", ".eq3"));
    EXPECT_TRUE(EqualsAsciiNoCase("", ""));
    EXPECT_FALSE(EqualsAsciiNoCase(".eq3", ".eq"));
    EXPECT_FALSE(EqualsAsciiNoCase("[", "{")); // 0x5B and 0x7B differ by 0x20 but are no letters
}

TEST(Ascii, HexDigitValues)
{
    const std::string digits = "0123456789abcdefABCDEF";
    const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(HexValue(static_cast<unsigned char>(digits[i])), values[i]) << digits[i];
        EXPECT_TRUE(IsHexDigit(static_cast<unsigned char>(digits[i])));
    }
    // Neighbours of the digit and letter ranges, plus the full-width zero U+FF10, give -1; 0x30 is
    // '0' itself and gives 0.
    for (const char32_t c : {U'g', U'G', U'/', U':', U'@', U'`', U' ', char32_t{0xFF10}, char32_t{0x30}}) {
        EXPECT_EQ(HexValue(c), c == 0x30 ? 0 : -1) << static_cast<unsigned long>(c);
    }
}

TEST(Ascii, WriteHexGivesTheLastDigits)
{
    char buffer[8] = {};
    EXPECT_EQ(std::string(buffer, WriteHex(buffer, 0x0A2F, 4)), "0A2F");
    EXPECT_EQ(std::string(buffer, WriteHex(buffer, 0x0A2F, 4, true)), "0a2f");
    // The buffer still holds "0a2f" here, so the text must end where the result of WriteHex says,
    // not at a terminator.
    EXPECT_EQ(std::string(buffer, WriteHex(buffer, 0x12345, 2)), "45");
    EXPECT_EQ(std::string(buffer, WriteHex(buffer, 0, 1)), "0");
}

} // namespace
} // namespace velquin
