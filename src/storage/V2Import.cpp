#include "storage/V2Import.h"

#include "model/Escapes.h"
#include "storage/Cp932.h"
#include "storage/Eq3File.h"

namespace velquin {

namespace {

constexpr std::size_t kV2MinSize = 5;

class V2Reader {
public:
    explicit V2Reader(std::span<const std::uint8_t> image) : m_image(image) {}

    std::uint8_t at(std::size_t index) const { return index < m_image.size() ? m_image[index] : 0; }

    // Bytes from `pos` up to the next 0 or the end; `pos` moves past the 0.
    std::string_view text(std::size_t& pos) const
    {
        const std::size_t end = m_image.size();
        const std::size_t from = pos < end ? pos : end;
        std::size_t stop = from;
        while (stop < end && m_image[stop] != 0)
            ++stop;
        pos = stop + 1;
        return std::string_view(reinterpret_cast<const char*>(m_image.data()) + from, stop - from);
    }

private:
    std::span<const std::uint8_t> m_image;
};

void appendQuoted(std::string& line, Cp932Decoder& decoder, std::string_view bytes)
{
    line += " \"";
    line += EscapeText(decoder.toUtf8(bytes));
    line += '"';
}

// `count` flags of the record, then `zeros` flags that v2 does not have.
void appendFlags(std::string& line, const V2Reader& reader, std::size_t& pos, int count, int zeros)
{
    for (int i = 0; i < count; ++i)
        line += reader.at(pos++) != 0 ? " 1" : " 0";
    for (int i = 0; i < zeros; ++i)
        line += " 0";
}

} // namespace

std::string CheckV2Bytes(const std::filesystem::path& path, std::string_view bytes)
{
    if (bytes.size() < 1 || bytes.size() > kMacroFileMaxSize)
        return kFileUnusableMessage;
    if (!HasExtension(path, ".eqm"))
        return kFileUnusableMessage;
    static constexpr std::string_view kLeadingBytes("QMD\0\x01", 5);
    if (bytes.size() < kV2MinSize || bytes.substr(0, 5) != kLeadingBytes)
        return kFileUnusableMessage;
    return {};
}

MacroFileRead<std::uint8_t> ReadV2File(const std::filesystem::path& path)
{
    MacroFileRead<std::uint8_t> result;
    std::string bytes;
    result.refusal = ReadMacroFileBytes(path, kMacroFileMaxSize, bytes);
    if (result.refusal.empty())
        result.refusal = CheckV2Bytes(path, bytes);
    if (result.refusal.empty())
        result.image.assign(bytes.begin() + 4, bytes.end());
    return result;
}

std::vector<std::string> DecodeV2Image(std::span<const std::uint8_t> image)
{
    const V2Reader reader(image);
    const std::size_t length = image.size();
    Cp932Decoder decoder;
    std::vector<std::string> lines;
    std::size_t pos = 1;
    while (pos < length) {
        const std::uint8_t type = image[pos];
        switch (type) {
        case 1:
            if (pos + 2 >= length) {
                pos = length;
                break;
            }
            lines.push_back("cmdid " + V2CmdIdToText(static_cast<std::uint16_t>(image[pos + 1] | (image[pos + 2] << 8))));
            pos += 3;
            break;
        case 2: {
            if (pos + 1 >= length) {
                pos = length;
                break;
            }
            std::string line = "put";
            if (image[pos + 1] == 0)
                line += " \"\\x0000\""; // as the v3 decoder writes a put of the unit 0
            else
                appendQuoted(line, decoder, std::string_view(reinterpret_cast<const char*>(&image[pos + 1]), 1));
            lines.push_back(std::move(line));
            pos += 2;
            break;
        }
        case 3: {
            ++pos;
            std::string line = "input";
            appendQuoted(line, decoder, reader.text(pos));
            lines.push_back(std::move(line));
            break;
        }
        case 4: {
            ++pos;
            std::string line = "find";
            appendQuoted(line, decoder, reader.text(pos));
            appendFlags(line, reader, pos, 3, 3);
            lines.push_back(std::move(line));
            break;
        }
        case 5:
        case 6: {
            ++pos;
            std::string line = type == 5 ? "rep" : "repal";
            appendQuoted(line, decoder, reader.text(pos));
            appendQuoted(line, decoder, reader.text(pos));
            appendFlags(line, reader, pos, type == 5 ? 2 : 3, 1);
            lines.push_back(std::move(line));
            break;
        }
        case 7: {
            pos += 2; // the type and the byte that is not read
            std::string line = "conv";
            appendFlags(line, reader, pos, 6, 0);
            const std::uint8_t mode = reader.at(pos++);
            line += ' ';
            line += static_cast<char>('0' + (mode <= 2 ? mode : 3));
            lines.push_back(std::move(line));
            break;
        }
        default:
            ++pos;
            break;
        }
    }
    return lines;
}

} // namespace velquin
