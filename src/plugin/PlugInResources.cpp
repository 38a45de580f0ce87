#include "plugin/PlugInResources.h"

#include <array>
#include <cstddef>

namespace velquin {

namespace {

// The sixteen colours of the picture, as in the classic 16-colour palette.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Bitmap 101, top row first, one palette index per hexadecimal digit: a
// page of macro lines with a green play button over its corner. Silver (7)
// is the background that hosts treat as transparent.
constexpr std::array<std::string_view, 16> kBitmap101 = {
    "7777777777777777",
    "7888888887777777",
    "78FFFFFF8F877777",
    "78F4444F8FF87777",
    "78FFFFFF88888777",
    "78F4442FFFFF8777",
    "78FFFF22FFFF8777",
    "78F4442A22FF8777",
    "78FFFF2AAA228777",
    "78F4442AAAAA2777",
    "78FFFF2AAAAAA277",
    "78F4442AAAAA2777",
    "78FFFF2AAA228777",
    "78FFFF2A22FF8777",
    "7888882288888777",
    "7777772777777777",
};

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kRowSize = 8; // 16 pixels of 4 bits, already a multiple of 4
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + kPalette.size() * 4;
constexpr std::size_t kBmpSize = kPixelOffset + kRowSize * kBitmap101.size();

constexpr std::uint8_t hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    throw "bitmap 101 holds a pixel that is no palette index"; // stops the compile
}

constexpr void putLittleEndian(std::array<std::uint8_t, kBmpSize>& bmp, std::size_t at,
                               std::uint32_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        bmp[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A BMP file: file header, BITMAPINFOHEADER, palette, rows bottom-up.
constexpr std::array<std::uint8_t, kBmpSize> makeBitmap101()
{
    std::array<std::uint8_t, kBmpSize> bmp{};
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittleEndian(bmp, 2, kBmpSize, 4);
    putLittleEndian(bmp, 10, kPixelOffset, 4);
    putLittleEndian(bmp, 14, kInfoHeaderSize, 4);
    putLittleEndian(bmp, 18, 16, 4);                       // width
    putLittleEndian(bmp, 22, 16, 4);                       // height, bottom-up
    putLittleEndian(bmp, 26, 1, 2);                        // planes
    putLittleEndian(bmp, 28, 4, 2);                        // bits per pixel
    putLittleEndian(bmp, 34, kRowSize * kBitmap101.size(), 4);
    putLittleEndian(bmp, 46, kPalette.size(), 4);          // colours used
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const std::size_t at = kFileHeaderSize + kInfoHeaderSize + i * 4;
        bmp[at] = static_cast<std::uint8_t>(kPalette[i]);          // blue
        bmp[at + 1] = static_cast<std::uint8_t>(kPalette[i] >> 8); // green
        bmp[at + 2] = static_cast<std::uint8_t>(kPalette[i] >> 16); // red
    }
    for (std::size_t row = 0; row < kBitmap101.size(); ++row) {
        const std::string_view pixels = kBitmap101[kBitmap101.size() - 1 - row];
        if (pixels.size() != 16)
            throw "a row of bitmap 101 must hold 16 pixels"; // stops the compile
        for (std::size_t x = 0; x < 16; x += 2) {
            bmp[kPixelOffset + row * kRowSize + x / 2] =
                static_cast<std::uint8_t>(hexDigit(pixels[x]) << 4 | hexDigit(pixels[x + 1]));
        }
    }
    return bmp;
}

constexpr std::array<std::uint8_t, kBmpSize> kBitmap101Bmp = makeBitmap101();

} // namespace

std::string_view stringResource(UINT id)
{
    switch (id) {
    case kMenuTextId:
        return "Velquin を起動...";
    case kStatusMessageId:
        return "Velquin を起動\nVelquin を起動";
    default:
        return {};
    }
}

std::span<const std::uint8_t> bitmapResource(UINT id)
{
    if (id != kBitmapId)
        return {};
    return kBitmap101Bmp;
}

std::string_view versionResource()
{
    return "FileVersion=1.00\n"
           "ProductVersion=1.00\n"
           "FileVersionNumber=1.0.0.0\n"
           "ProductVersionNumber=1.0.0.0\n"
           "FileDescription=Execute TARDO\n"
           "InternalName=Execute TARDO\n"
           "ProductName=Execute TARDO\n"
           "OriginalFilename=ExecuteTARDO.so\n"
           "Comments=EmEditorプラグイン\n"
           "CompanyName= \n";
}

} // namespace velquin
