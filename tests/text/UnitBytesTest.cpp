/*
 * Pins down the byte order of the helpers that turn 16-bit units into bytes and back.
 * AppendUnitBytes writes each unit low byte first behind what the container already holds, and
 * UnitsFromBytes pairs the bytes up again.
 */
#include "text/UnitBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velquin {
namespace {

TEST(UnitBytes, LowByteFirst)
{
    std::string bytes;
    AppendUnitBytes(bytes, std::u16string{0x1234, 0x00FF, 0xFEFF});
    // The length 6 is spelled out because the zero byte inside would end a plain C string after
    // three bytes.
    EXPECT_EQ(bytes, std::string("\x34\x12\xFF\x00\xFF\xFE", 6));

    std::vector<std::uint8_t> data{9};
    AppendUnitBytes(data, std::vector<std::uint16_t>{0xABCD});
    EXPECT_EQ(data, (std::vector<std::uint8_t>{9, 0xCD, 0xAB}));
}

TEST(UnitBytes, BytesBackToUnitsDropALastOddByte)
{
    // Five bytes make two units: 34 12 gives 0x1234, FF 00 gives 0x00FF, and 80 has no partner.
    const std::string bytes("\x34\x12\xFF\x00\x80", 5);
    EXPECT_EQ(UnitsFromBytes<std::u16string>(bytes), (std::u16string{0x1234, 0x00FF}));
    EXPECT_EQ(UnitsFromBytes<std::vector<std::uint16_t>>(std::vector<std::uint8_t>{0xCD, 0xAB}),
              (std::vector<std::uint16_t>{0xABCD}));
    EXPECT_TRUE(UnitsFromBytes<std::u16string>(std::string("\x01", 1)).empty());
    // Bytes above 127 in a std::string (signed char) read as their value.
    EXPECT_EQ(UnitOfBytes('\xFF', '\xFE'), 0xFEFF);
}

TEST(UnitBytes, EveryUnitRoundTrips)
{
    std::vector<std::uint16_t> units;
    // The counter is wider than a unit, since a 16-bit one would wrap to 0 after 0xFFFF and never
    // end the loop.
    for (std::uint32_t u = 0; u <= 0xFFFF; ++u)
        units.push_back(static_cast<std::uint16_t>(u));
    std::string bytes;
    AppendUnitBytes(bytes, units);
    ASSERT_EQ(bytes.size(), 2 * units.size());
    EXPECT_EQ(UnitsFromBytes<std::vector<std::uint16_t>>(bytes), units);
}

} // namespace
} // namespace velquin
