#include "storage/Eq3File.h"

#include "i18n/Messages.h"
#include "storage/ImageCodec.h"
#include "text/Ascii.h"

#include <algorithm>

namespace velquin {

std::string Eq3FileBytes(std::span<const std::uint16_t> image)
{
    std::string bytes(kEq3Header.begin(), kEq3Header.end());
    bytes += ImageToBytes(image);
    return bytes;
}

bool HasExtension(const std::filesystem::path& path, std::string_view extension)
{
    // The extension is the file name from its last dot on (".eq3" alone
    // counts too, as it does for the host).
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != extension.size())
        return false;
    return EqualsAsciiNoCase(std::string_view(name).substr(dot), extension);
}

std::string CheckEq3Bytes(const std::filesystem::path& path, std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > kMacroFileMaxSize)
        return Say(Message::FileUnusable);
    if (!HasExtension(path, ".eq3"))
        return Say(Message::FileUnusable);
    static constexpr std::string_view kLeadingBytes("EQ3\0\x02", 5);
    if (bytes.substr(0, 5) != kLeadingBytes)
        return Say(Message::FileUnusable);
    return {};
}

MacroFileRead<std::uint16_t> ReadEq3File(const std::filesystem::path& path)
{
    MacroFileRead<std::uint16_t> result;
    std::string bytes;
    result.refusal = ReadMacroFileBytes(path, kMacroFileMaxSize, bytes);
    if (result.refusal.empty())
        result.refusal = CheckEq3Bytes(path, bytes);
    if (result.refusal.empty())
        result.image = BytesToImage(std::string_view(bytes).substr(kEq3Header.size()));
    return result;
}

} // namespace velquin
