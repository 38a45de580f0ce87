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

// A line equal to the last one parsed copies that record within the image.
// The same line with a trailing blank stores the same record but is parsed
// again; both must give the same outcome, with typed characters between the
// repeats, for records of every size, and where a repeat would run past the
// buffer (`leftOut` gives the first line left out, or "none").
TEST(EncodeRepeatedLine, SameImageAsParsingEachLine)
{
    const auto leftOut = [](const std::vector<std::string>& lines) {
        const EncodeResult result = EncodeMacro(lines);
        return result.firstLeftOut ? std::to_string(*result.firstLeftOut) : std::string("none");
    };
    const std::string longText(30000, 'q');
    for (const std::string& line :
         {std::string("cmdid EEID_FILE_NEW"), std::string("put \"\\r\""), std::string("input \"日本語 \\\"x\\\"\""),
          std::string("find \"a b\" 1 0 1 0 1 0"), std::string("rep \"a\" \"\" 0 1 0"),
          std::string("repal \"x\" \"y\" 1 1 1 1"), std::string("conv 1 0 1 0 1 0 2"), std::string("start"),
          std::string("# not a command"), std::string("cmdid NOT_A_NAME"), std::string("input \"\\x004\""),
          "input \"" + longText + "\""}) {
        const std::vector<std::string> repeated = {"start", line, line, "put \"z\"", line, line, line};
        std::vector<std::string> parsed = repeated;
        for (std::size_t i = 2; i < parsed.size(); ++i) {
            if (parsed[i] == line)
                parsed[i] += std::string(i - 1, ' ');
        }
        EXPECT_EQ(outcome(repeated), outcome(parsed)) << line.substr(0, 40);
        EXPECT_EQ(leftOut(repeated), leftOut(parsed)) << line.substr(0, 40);
    }
}

} // namespace
} // namespace velquin
