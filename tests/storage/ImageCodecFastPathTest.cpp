// Encoding stores a line `put "c"` of one printable ASCII character at once,
// without tokenizing it. The same line with its keyword in capitals takes
// the general way; both must store the same image, for every byte and for
// near misses of the exact form.

#include "storage/ImageCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquin {
namespace {

// The image, or the fault line and message, or the bad \x character.
std::string outcome(const std::vector<std::string>& lines)
{
    try {
        const EncodeResult result = EncodeMacro(lines);
        if (result.fault)
            return "fault " + std::to_string(result.fault->line) + " " + result.fault->message;
        return ImageToBytes(result.image);
    } catch (const EncodeHexDigitError& error) {
        return "hex " + std::to_string(error.line()) + " " + error.character();
    }
}

std::string capitalKeyword(std::string line)
{
    for (std::size_t i = 0; i < 3 && i < line.size(); ++i)
        line[i] = static_cast<char>(line[i] - 'a' + 'A');
    return line;
}

TEST(EncodePlainPut, SameImageAsTheGeneralWay)
{
    std::vector<std::string> texts;
    for (int c = 0; c < 256; ++c)
        texts.push_back(std::string(1, static_cast<char>(c)));
    texts.insert(texts.end(), {"", "ab", "é", "\\\\", "\\\"", "\\x", "\\r", "  "});
    for (const std::string& text : texts) {
        for (const std::string& line : {"put \"" + text + "\"", "put \"" + text, "put \"" + text + "\" 1",
                                        "put  \"" + text + "\"", "put \"" + text + "\"\""}) {
            // Alone, after an equal line, and between other lines.
            for (const std::vector<std::string>& lines :
                 {std::vector<std::string>{"start", line}, std::vector<std::string>{"start", line, line},
                  std::vector<std::string>{"start", "put \"z\"", line, "put \"z\""}}) {
                std::vector<std::string> general = lines;
                for (std::string& l : general) {
                    if (l.starts_with("put"))
                        l = capitalKeyword(l);
                }
                EXPECT_EQ(outcome(lines), outcome(general)) << line;
            }
        }
    }
}

} // namespace
} // namespace velquin
