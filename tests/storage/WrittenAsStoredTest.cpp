#include "storage/WrittenAsStored.h"

#include "storage/ImageCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace velquin {
namespace {

struct WrittenCase {
    const char* name;
    const char* line;
    std::optional<std::string> stored; // nullopt: stored as written
};

void PrintTo(const WrittenCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrittenAsStoredTest : public ::testing::TestWithParam<WrittenCase> { };

// A line says what it stores, or the line that decoding gives back for what
// it stores is named; that line itself then says what it stores.
TEST_P(WrittenAsStoredTest, NamesTheLineStoredInstead)
{
    const WrittenCase& c = GetParam();
    const std::optional<std::string> stored = StoredOtherThanWritten(c.line);
    EXPECT_EQ(stored, c.stored);
    if (!stored)
        return;
    EXPECT_EQ(StoredOtherThanWritten(*stored), std::nullopt) << *stored;
    std::vector<std::uint16_t> written;
    std::vector<std::uint16_t> named;
    ASSERT_FALSE(EncodeMacroLine(c.line, written));
    ASSERT_FALSE(EncodeMacroLine(*stored, named));
    EXPECT_EQ(written, named);
}

const WrittenCase kCases[] = {
    // spellings that store what they say
    {"Plain", "input \"a b\"", std::nullopt},
    {"KeywordInCapitalsAndBlanks", " \tFIND  \"x\"\t1 0 0 0 0 1 ", std::nullopt},
    {"CmdidByName", "cmdid eeid_file_new", std::nullopt},
    {"CmdidByNumber", "cmdid 4096", std::nullopt},
    {"EveryEscape", "input \"\\t\\n\\r\\\"\\\\\\x3042\\xDC00\\x0041\"", std::nullopt},
    {"RawTab", "input \"a\tb\"", std::nullopt},
    {"PutOfAUnitBeyondAscii", "put \"\\x3042\"", std::nullopt},
    {"EmptyReplacement", "rep \"a\" \"\" 0 1 0", std::nullopt},
    {"ConvMode0", "conv 1 0 0 0 0 0 0", std::nullopt},
    // stores nothing, or cannot be stored: saving says so itself
    {"Start", "start", std::nullopt},
    {"NoKind", "hello", std::nullopt},
    {"Faulty", "input \"\"", std::nullopt},
    {"BadDigit", "input \"\\xZZ00\"", std::nullopt},
    // stored other than written
    {"ModeNine", "conv 0 0 0 0 0 0 9", "conv 0 0 0 0 0 0 3"},
    {"ModeMissing", "conv 0 0 0 0 0 0", "conv 0 0 0 0 0 0 3"},
    {"ModeWithLeadingZero", "conv 1 0 0 0 0 0 02", "conv 1 0 0 0 0 0 3"},
    {"UnclosedQuote", "input \"abc", "input \"abc\""},
    {"FlagsSwallowed", "find \"abc 1 1 0 0 0 0", "find \"abc 1 1 0 0 0 0\" 0 0 0 0 0 0"},
    {"NoQuotedReplacement", "rep \"a\" 0 0 0", "rep \"a\" \"\" 0 0 0"},
    {"TooFewFlags", "find \"x\" 1", "find \"x\" 1 0 0 0 0 0"},
    {"TooManyFlags", "repal \"a\" \"b\" 1 1 1 1 1", "repal \"a\" \"b\" 1 1 1 1"},
    {"FlagTwo", "find \"x\" 2 0 0 0 0 0", "find \"x\" 0 0 0 0 0 0"},
    {"FlagYes", "rep \"a\" \"b\" yes 0 0", "rep \"a\" \"b\" 0 0 0"},
    {"FlagWithLeadingZero", "conv 01 0 0 0 0 0 2", "conv 0 0 0 0 0 0 2"},
    {"FlagMinusOne", "find \"x\" -1 0 0 0 0 0", "find \"x\" 0 0 0 0 0 0"},
    {"ShortHexEatsLetters", "input \"\\x41bc\"", "input \"\xE4\x86\xBC\""},
    {"ShortHexAtTheEnd", "input \"\\x41\"", "input \"\xE4\x84\x80\""},
    {"UnknownEscape", "input \"\\q\"", "input \"\\\\q\""},
    {"CapitalEscape", "input \"\\T\"", "input \"\\\\T\""},
    {"SecondText", "input \"a\" \"b\"", "input \"a\""},
    {"CmdidWithExtra", "cmdid 4096 extra", "cmdid EEID_FILE_NEW"},
    {"StrayQuote", "input \"a\"b\"", "input \"a\\\"b\""},
    {"TextAfterClosingQuote", "input \"a\"b", "input \"a\\\"b\""},
    {"EscapedClosingQuote", "input \"a\\\"", "input \"a\\\\\""},
    {"PutOfTwo", "put \"ab\"", "put \"a\""},
    {"TextCutAtZero", "input \"a\\x0000b\"", "input \"a\""},
};

INSTANTIATE_TEST_SUITE_P(Lines, WrittenAsStoredTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WrittenCase>& param) {
                             return std::string(param.param.name);
                         });

// Every line decoding writes says what it stores: the images of the fuzz
// corpus, and one of every record kind with escapes, lone surrogates and a
// character beyond U+FFFF.
TEST(WrittenAsStored, DecodedLinesAreStoredAsWritten)
{
    std::vector<std::vector<std::uint16_t>> images;
    for (const auto& entry : std::filesystem::directory_iterator(VELQUIN_FUZZ_CORPUS "/decode-image")) {
        std::ifstream in(entry.path(), std::ios::binary);
        images.push_back(BytesToImage(std::string(std::istreambuf_iterator<char>(in), {})));
    }
    ASSERT_FALSE(images.empty());
    const std::vector<std::vector<std::uint16_t>> records = {
        {1, 4096},                                  // cmdid
        {2, 0xDC00},                                // put of a lone surrogate
        {2, 0},                                     // put of the unit 0
        {2, '"'},                                   // put of a quote
        {3, 0xD83D, 0xDE00, '\t', '\\', 0xD800, 0}, // input beyond U+FFFF, escapes, a lone surrogate
        {4, 'a', 0, 1, 0, 1, 0, 1, 0},              // find
        {5, 'x', 0, 0, 1, 1, 1},                    // rep with an empty replacement
        {6, '\r', 0, 0xFFFE, 0, 0, 1, 0, 1},        // repal
        {7, 1, 0, 1, 0, 1, 0, 9},                   // conv with a mode beyond 3
        {4, 'z', 0, 1},                             // find cut off by the end
    };
    std::vector<std::uint16_t> generated = {kImageMarker};
    for (const std::vector<std::uint16_t>& record : records)
        generated.insert(generated.end(), record.begin(), record.end());
    images.push_back(generated);
    for (const std::vector<std::uint16_t>& image : images) {
        for (const std::string& line : DecodeImage(image))
            EXPECT_EQ(StoredOtherThanWritten(line), std::nullopt) << line;
    }
}

} // namespace
} // namespace velquin
