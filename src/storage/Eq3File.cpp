/*
 * Builds and reads .eq3 contents; reading fetches the bytes, checks them, then decodes, and a
 * refusal skips the remaining steps.
 */
#include "storage/Eq3File.h"

#include "storage/ImageCodec.h"

namespace velquin {

std::string Eq3FileBytes(std::span<const std::uint16_t> image)
{
    std::string bytes(kEq3Header.begin(), kEq3Header.end());
    bytes += ImageToBytes(image);
    return bytes;
}

std::string CheckEq3Bytes(const std::filesystem::path& path, std::string_view bytes)
{
    // The explicit length is needed because a plain literal would end at the embedded zero.
    static constexpr std::string_view kLeadingBytes("EQ3\0\x02", 5);
    return CheckMacroFileBytes(path, bytes, ".eq3", kLeadingBytes);
}

MacroFileRead<std::uint16_t> ReadEq3File(const std::filesystem::path& path)
{
    MacroFileRead<std::uint16_t> result;
    std::string bytes;
    result.refusal = ReadMacroFileBytes(path, kMacroFileMaxSize, bytes);
    if (result.refusal.empty())
        result.refusal = CheckEq3Bytes(path, bytes);
    // The passed check guarantees five bytes, so substr(4) stays in range.
    if (result.refusal.empty())
        result.image = BytesToImage(std::string_view(bytes).substr(kEq3Header.size()));
    return result;
}

} // namespace velquin
