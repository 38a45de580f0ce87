/*
 * Turns an *.eqm file into macro lines. The file's bytes are read and checked, then lose their
 * first four, so that the image begins with its marker. Decoding walks the image with one
 * position, handles types 1 and 2 itself and leaves the fields of types 3 to 7 to the shared
 * record code, which moves the same position.
 */
#include "storage/V2Import.h"

#include "model/CommandList.h"
#include "model/Escapes.h"
#include "storage/Cp932.h"
#include "storage/Eq3File.h"
#include "storage/RecordLines.h"
#include "text/UnitBytes.h"

namespace velquin {

namespace {

using V2Reader = RecordReader<std::uint8_t>;

// A v2 image stores fewer flags; the lines show the missing last ones as 0.
constexpr RecordFlags kV2Flags{3, 2, 3, 3, 1, 1};

} // namespace

std::string CheckV2Bytes(const std::filesystem::path& path, std::string_view bytes)
{
    // The length is given because the literal holds a zero, at which a plain string conversion
    // would stop after three bytes.
    static constexpr std::string_view kLeadingBytes("QMD\0\x01", 5);
    return CheckMacroFileBytes(path, bytes, ".eqm", kLeadingBytes);
}

MacroFileRead<std::uint8_t> ReadV2File(const std::filesystem::path& path)
{
    MacroFileRead<std::uint8_t> result;
    std::string bytes;
    result.refusal = ReadMacroFileBytes(path, kMacroFileMaxSize, bytes);
    // The checks run only after a successful read, so the message of a failed read is kept.
    if (result.refusal.empty())
        result.refusal = CheckV2Bytes(path, bytes);
    // The checks have proved five leading bytes, so skipping four stays in range and leaves at
    // least the marker.
    if (result.refusal.empty())
        result.image.assign(bytes.begin() + 4, bytes.end());
    return result;
}

std::vector<std::string> DecodeV2Image(std::span<const std::uint8_t> image)
{
    const V2Reader reader(image);
    const std::size_t length = image.size();
    Cp932Decoder decoder;
    const auto appendEscaped = [&decoder](std::string& line, std::span<const std::uint8_t> bytes) {
        line += EscapeText(decoder.toUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    };
    std::vector<std::string> lines{std::string(kStartLine)};
    std::size_t pos = 1;
    while (pos < length) {
        const std::uint8_t type = image[pos];
        switch (type) {
        case 1:
            if (pos + 2 >= length) {
                // The break leaves only the switch, so moving the position to the end is what
                // stops the loop.
                pos = length;
                break;
            }
            lines.push_back("cmdid " + V2CmdIdToText(UnitOfBytes(image[pos + 1], image[pos + 2])));
            pos += 3;
            break;
        case 2: {
            if (pos + 1 >= length) {
                pos = length;
                break;
            }
            std::string line = "put";
            if (image[pos + 1] == 0)
                line += " \"\\x0000\""; // This is how the v3 decoder writes a put of the unit 0.
            else
                line += TextRecordQuoted(image.subspan(pos + 1, 1), appendEscaped);
            lines.push_back(std::move(line));
            pos += 2;
            break;
        }
        default:
            // This step also moves past unknown types, so the loop always advances. For a conv at
            // position 1 the flags are read from 3 to 8 and the mode from 9, and the next record
            // starts at 10.
            pos += type == 7 ? 2 : 1; // A conv record has the type and a byte that is not read.
            if (IsTextRecord(type))
                lines.push_back(TextRecordLine(type, reader, pos, kV2Flags, appendEscaped));
            break;
        }
    }
    return lines;
}

} // namespace velquin
