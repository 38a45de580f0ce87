/*
 * Checks the conversion between macro lines and an image, which is the marker 2 followed by one
 * record of 16-bit units per stored line. Tables drive both directions: decoding compares the
 * lines got from units, and encoding compares the units got from a line. The encoding tables also
 * go through CheckMacroLine, so that checking one line and saving a macro cannot drift apart.
 * Further tests count units up to the size limits, compare lines by what they store, and tie
 * PutSpelling to that comparison.
 */
#include "storage/ImageCodec.h"

#include "TestSupport.h"
#include "support/WholeMacro.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace velquin {
namespace {

using Units = std::vector<std::uint16_t>;
using Lines = std::vector<std::string>;

// `units` is the whole image with its marker, while `lines` leaves out the opening "start", which
// test::WithStart supplies before the comparison.
struct DecodeCase {
    const char* what;
    Units units;
    Lines lines;
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.what;
}

class DecodeImageTest : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(DecodeImageTest, ProducesTheLines)
{
    EXPECT_EQ(DecodeImage(GetParam().units), test::WithStart(GetParam().lines));
}

// A find record is the code 4, the text up to a 0 unit, then six flags; rep has three flags, repal
// four, and conv six followed by a mode. A flag that is not 0 is written as 1, so 5 becomes 1, and
// the mode 9 becomes 3. An unknown code is skipped as a single unit: in {2, 9, 1, 4096} reading
// goes on at the 1 and still finds the cmdid. The first unit is passed over whatever its value, as
// the case with 7 shows.
INSTANTIATE_TEST_SUITE_P(
    Records, DecodeImageTest,
    ::testing::Values(
        DecodeCase{"run of identical cmdids",
                   {2, 1, 4096, 1, 4096, 1, 4096},
                   {"cmdid EEID_FILE_NEW", "cmdid EEID_FILE_NEW", "cmdid EEID_FILE_NEW"}},
        DecodeCase{"different cmdids", {2, 1, 4096, 1, 4097}, {"cmdid EEID_FILE_NEW", "cmdid EEID_FILE_OPEN"}},
        DecodeCase{"run broken by another record",
                   {2, 1, 4096, 2, 0x61, 1, 4096},
                   {"cmdid EEID_FILE_NEW", "put \"a\"", "cmdid EEID_FILE_NEW"}},
        DecodeCase{"number without a name", {2, 1, 4230}, {"cmdid 4230"}},
        DecodeCase{"largest number", {2, 1, 65535}, {"cmdid 65535"}}, DecodeCase{"put tab", {2, 2, 9}, {"put \"\\t\""}},
        DecodeCase{"put quote", {2, 2, 0x22}, {"put \"\\\"\""}},
        DecodeCase{"put backslash", {2, 2, 0x5C}, {"put \"\\\\\""}},
        DecodeCase{"put of the unit 0", {2, 2, 0}, {"put \"\\x0000\""}},
        DecodeCase{"put of a lone surrogate", {2, 2, 0xDC00}, {"put \"\\xDC00\""}},
        DecodeCase{"input with line breaks", {2, 3, 0x61, 0x0D, 0x0A, 0x62, 0}, {"input \"a\\r\\nb\""}},
        DecodeCase{"empty input", {2, 3, 0}, {"input \"\""}},
        DecodeCase{"Japanese input", {2, 3, 0x30A2, 0}, {"input \"ア\""}},
        DecodeCase{"input beyond the BMP", {2, 3, 0xD83D, 0xDE00, 0}, {"input \"\xF0\x9F\x98\x80\""}},
        DecodeCase{"input with a lone surrogate", {2, 3, 0xD800, 0x61, 0}, {"input \"\\xD800a\""}},
        DecodeCase{"find", {2, 4, 0x78, 0, 1, 0, 0, 0, 0, 0}, {"find \"x\" 1 0 0 0 0 0"}},
        DecodeCase{"find flag 5 is on", {2, 4, 0x78, 0, 0, 5, 0, 0, 0, 1}, {"find \"x\" 0 1 0 0 0 1"}},
        DecodeCase{"rep", {2, 5, 0x61, 0, 0, 1, 1, 0}, {"rep \"a\" \"\" 1 1 0"}},
        DecodeCase{"repal", {2, 6, 0x61, 0, 0x62, 0, 0, 0, 1, 1}, {"repal \"a\" \"b\" 0 0 1 1"}},
        DecodeCase{"conv", {2, 7, 1, 0, 0, 0, 0, 0, 2}, {"conv 1 0 0 0 0 0 2"}},
        DecodeCase{"conv modes",
                   {2, 7, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 1, 7, 0, 0, 0, 0, 0, 0, 9},
                   {"conv 0 0 0 0 0 0 0", "conv 0 0 0 0 0 0 1", "conv 0 0 0 0 0 0 3"}},
        DecodeCase{"unknown code skipped", {2, 9, 1, 4096}, {"cmdid EEID_FILE_NEW"}},
        DecodeCase{"code 0 skipped", {2, 0, 0, 2, 0x41}, {"put \"A\""}},
        DecodeCase{"marker not read", {7, 1, 4096}, {"cmdid EEID_FILE_NEW"}}, DecodeCase{"no units", {}, {}},
        DecodeCase{"marker alone", {2}, {}}),
    test::CaseName());

// A record cut off by the end of the image: texts end at the end, missing
// flag and mode units read as 0, a cmdid or put without its unit gives
// nothing, and nothing beyond the image is read (the span is exact, so a
// sanitizer would catch any stray read).
INSTANTIATE_TEST_SUITE_P(
    Truncated, DecodeImageTest,
    ::testing::Values(DecodeCase{"cmdid without number", {2, 1}, {}},
                      DecodeCase{"run ending in a lone code", {2, 1, 5, 1, 5, 1}, {"cmdid 5", "cmdid 5"}},
                      DecodeCase{"put without character", {2, 2}, {}},
                      DecodeCase{"input without terminator", {2, 3, 0x61, 0x62}, {"input \"ab\""}},
                      DecodeCase{"input code alone", {2, 3}, {"input \"\""}},
                      DecodeCase{"find missing flags", {2, 4, 0x61, 0, 1}, {"find \"a\" 1 0 0 0 0 0"}},
                      DecodeCase{"rep missing replacement", {2, 5, 0x61}, {"rep \"a\" \"\" 0 0 0"}},
                      DecodeCase{"repal missing flags", {2, 6, 0x61, 0, 0x62, 0, 1}, {"repal \"a\" \"b\" 1 0 0 0"}},
                      DecodeCase{"conv missing mode", {2, 7, 1, 1}, {"conv 1 1 0 0 0 0 0"}}),
    test::CaseName());

// Replace must drop the two old lines and move the selection from 2 back to 0, since the selected
// line no longer exists.
TEST(DecodeImageInto, ReplaceGivesStartAndTheLinesWithStartSelected)
{
    CommandList list;
    list.insert(1, {"put \"x\"", "put \"y\""});
    list.select(2);
    const Units units = {2, 1, 4096, 2, 0x61};
    DecodeImageInto(list, units, DecodeMode::Replace);
    EXPECT_EQ(list.lines(), (Lines{"start", "cmdid EEID_FILE_NEW", "put \"a\""}));
    EXPECT_EQ(list.selected(), 0);

    // An image with the marker alone still leaves the "start" line, so the list does not become
    // empty.
    DecodeImageInto(list, Units{2}, DecodeMode::Replace);
    EXPECT_EQ(list.lines(), Lines{"start"});
}

TEST(DecodeImageInto, InsertPutsTheLinesAfterTheSelectionWhichStays)
{
    CommandList list;
    list.insert(1, {"put \"x\"", "put \"y\"", "put \"z\""});
    list.select(2);
    const Units units = {2, 2, 0x61, 2, 0x62, 2, 0x63};
    DecodeImageInto(list, units, DecodeMode::Insert);
    EXPECT_EQ(list.lines(),
              (Lines{"start", "put \"x\"", "put \"y\"", "put \"a\"", "put \"b\"", "put \"c\"", "put \"z\""}));
    EXPECT_EQ(list.selected(), 2);

    // The 0 after the marker is skipped as an unknown code, so there is nothing to insert: the
    // seven lines and the selection stay as they were.
    DecodeImageInto(list, Units{2, 0}, DecodeMode::Insert);
    EXPECT_EQ(list.count(), 7u);
    EXPECT_EQ(list.selected(), 2);
}

// --- encoding ---------------------------------------------------------------

Units encodeOk(const Lines& lines)
{
    const EncodeResult result = EncodeMacro(lines);
    // EXPECT is used because ASSERT needs a function returning void. The message after << is
    // evaluated on failure alone, when `fault` does hold a value.
    EXPECT_FALSE(result.fault) << result.fault->message;
    EXPECT_FALSE(result.firstLeftOut);
    return result.image;
}

// An empty `record` means that the line is accepted but stores nothing.
struct EncodeCase {
    std::string line;
    Units record; // the units after the marker
};

// PrintToString puts quotes around the line, so an empty line or trailing blanks show up in a
// failure report.
void PrintTo(const EncodeCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.line);
}

class EncodeLineTest : public ::testing::TestWithParam<EncodeCase> { };

TEST_P(EncodeLineTest, StoresTheRecord)
{
    // The "start" line adds no units, so the image is the marker and the record of the line under
    // test.
    Units expected = {2};
    expected.insert(expected.end(), GetParam().record.begin(), GetParam().record.end());
    EXPECT_EQ(encodeOk({"start", GetParam().line}), expected) << GetParam().line;
}

// The check of one line, as live checking uses it, finds nothing in a line
// that saving stores.
TEST_P(EncodeLineTest, LineCheckFindsNoFault)
{
    const std::optional<LineFault> fault = CheckMacroLine(GetParam().line);
    EXPECT_FALSE(fault) << GetParam().line << ": " << fault->message;
}

// A flag is stored as 1 for the spelling "1" and as 0 when it is missing or reads "2". The conv
// mode differs: missing or 7, it is stored as 3. Texts end at their first 0 unit, so "ab\x0000cd"
// is stored as 0x61, 0x62, 0. A put keeps one unit, the first, and there a 0 is a valid character.
// $1000 is hexadecimal for 4096. Lines that are no command, empty lines and "start" store nothing
// and are no fault.
INSTANTIATE_TEST_SUITE_P(
    Lines, EncodeLineTest,
    ::testing::Values(EncodeCase{"cmdid EEID_FILE_NEW", {1, 4096}}, EncodeCase{"cmdid eeid_file_new", {1, 4096}},
                      EncodeCase{"cmdid 4096", {1, 4096}}, EncodeCase{"cmdid $1000", {1, 4096}},
                      EncodeCase{"CMDID   EEID_FILE_OPEN  ", {1, 4097}}, EncodeCase{"cmdid 4609", {1, 4609}},
                      EncodeCase{"put \"a\"", {2, 0x61}}, EncodeCase{"put \"ab\"", {2, 0x61}},
                      EncodeCase{"put \"\\x3042\"", {2, 0x3042}}, EncodeCase{"put \"\\x0000\"", {2, 0}},
                      EncodeCase{"put \"\\r\"", {2, 13}}, EncodeCase{"input \"a\\tb\"", {3, 0x61, 9, 0x62, 0}},
                      EncodeCase{"input \"ア\"", {3, 0x30A2, 0}},
                      EncodeCase{"input \"\xF0\x9F\x98\x80\"", {3, 0xD83D, 0xDE00, 0}},
                      EncodeCase{"input \"\\xD800\"", {3, 0xD800, 0}},
                      EncodeCase{"input \"ab\\x0000cd\"", {3, 0x61, 0x62, 0}},
                      EncodeCase{"find \"x\" 1", {4, 0x78, 0, 1, 0, 0, 0, 0, 0}},
                      EncodeCase{"find \"x\" 2 1 1 1 1 1", {4, 0x78, 0, 0, 1, 1, 1, 1, 1}},
                      EncodeCase{"rep \"a\" \"\" 0 0 0", {5, 0x61, 0, 0, 0, 0, 0}},
                      EncodeCase{"rep \"a\" \"b\" 1 0 1", {5, 0x61, 0, 0x62, 0, 1, 0, 1}},
                      EncodeCase{"rep \"a\" \"\\x0000b\" 0 0 0", {5, 0x61, 0, 0, 0, 0, 0}},
                      EncodeCase{"repal \"a\" \"b\" 0 0 1 1", {6, 0x61, 0, 0x62, 0, 0, 0, 1, 1}},
                      EncodeCase{"conv 0 0 0 0 0 0 2", {7, 0, 0, 0, 0, 0, 0, 2}},
                      EncodeCase{"conv 1 1 1 1 1 1", {7, 1, 1, 1, 1, 1, 1, 3}},
                      EncodeCase{"conv 0 0 0 0 0 0 7", {7, 0, 0, 0, 0, 0, 0, 3}},
                      EncodeCase{"conv 0 0 0 0 0 1 0", {7, 0, 0, 0, 0, 0, 1, 0}}, EncodeCase{"no kind at all", {}},
                      EncodeCase{"", {}}, EncodeCase{"start", {}}));

TEST(EncodeMacro, ExampleMacroGivesTheExampleImage)
{
    const Units image = encodeOk({"start", "cmdid EEID_FILE_NEW", "put \"a\""});
    EXPECT_EQ(image, (Units{2, 1, 4096, 2, 0x61}));
    // Five units give ten bytes, low byte first: 4096 is 0x1000 and becomes 00 10. The length is
    // passed because the bytes contain zeros.
    EXPECT_EQ(ImageToBytes(image), std::string("\x02\x00\x01\x00\x00\x10\x02\x00\x61\x00", 10));
}

struct FaultCase {
    std::string line;
    CommandKind kind;
    std::string message;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.line);
}

class EncodeFaultTest : public ::testing::TestWithParam<FaultCase> { };

TEST_P(EncodeFaultTest, ReportsTheLineWithItsMessage)
{
    // The tested line has index 2, with "start" as 0. The faulty "cmdid 0" after it shows that the
    // first fault is the one reported, and the valid put before it shows that a fault leaves the
    // image empty rather than half filled.
    const EncodeResult result = EncodeMacro({"start", "put \"a\"", GetParam().line, "cmdid 0"});
    ASSERT_TRUE(result.fault) << GetParam().line;
    EXPECT_EQ(result.fault->line, 2u);
    EXPECT_EQ(result.fault->kind, GetParam().kind);
    EXPECT_EQ(result.fault->message, GetParam().message);
    EXPECT_TRUE(result.image.empty());
}

// The check of one line gives the fault saving reports for that line.
TEST_P(EncodeFaultTest, LineCheckGivesTheSameFault)
{
    const std::optional<LineFault> fault = CheckMacroLine(GetParam().line);
    ASSERT_TRUE(fault) << GetParam().line;
    EXPECT_EQ(fault->kind, GetParam().kind);
    EXPECT_EQ(fault->message, GetParam().message);
}

// The message names the command in lower case however the line spells it: "Find" and "REPAL" in
// the table below expect 【find】 and 【repal】.
const std::string kCmdidFault = "【cmdid】命令のエラー\r\n\r\nコマンドIDの設定が正しくありません。";
const std::string kPutFault = "【put】命令のエラー\r\n\r\n文字が入力されていません。";
const std::string kInputFault = "【input】命令のエラー\r\n\r\n文字列の入力がされていません。";

// Decoding accepts more than encoding does: 4230 decodes to "cmdid 4230", yet that line is a fault
// here. A text without quotes counts as no text, as in "put a". The text "\x0000" is refused for
// input because it ends before its first character, although put stores the same escape as the
// unit 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, EncodeFaultTest,
    ::testing::Values(
        FaultCase{"cmdid EEID_QUICK_MACRO_RUN", CommandKind::Cmdid, kCmdidFault},
        FaultCase{"cmdid 4217", CommandKind::Cmdid, kCmdidFault}, FaultCase{"cmdid ", CommandKind::Cmdid, kCmdidFault},
        FaultCase{"cmdid 0", CommandKind::Cmdid, kCmdidFault}, FaultCase{"cmdid 4230", CommandKind::Cmdid, kCmdidFault},
        FaultCase{"cmdid -4096", CommandKind::Cmdid, kCmdidFault},
        FaultCase{"cmdid \"EEID_FILE_NEW\"", CommandKind::Cmdid, kCmdidFault},
        FaultCase{"put \"\"", CommandKind::Put, kPutFault}, FaultCase{"put a", CommandKind::Put, kPutFault},
        FaultCase{"put", CommandKind::Put, kPutFault}, FaultCase{"input \"\"", CommandKind::Input, kInputFault},
        FaultCase{"input \"\\x0000\"", CommandKind::Input, kInputFault},
        FaultCase{"Find \"\" 1 0 0 0 0 0", CommandKind::Find,
                  "【find】命令のエラー\r\n\r\n検索文字列の入力がされていません。"},
        FaultCase{"rep \"\" \"b\" 0 0 0", CommandKind::Rep,
                  "【rep】命令のエラー\r\n\r\n検索文字列の入力がされていません。"},
        FaultCase{"REPAL x \"b\" 0 0 0 0", CommandKind::Repal,
                  "【repal】命令のエラー\r\n\r\n検索文字列の入力がされていません。"}));

// A bad hex digit leaves EncodeMacro as an exception, not as `fault`, so callers have to handle
// both ways of failing.
TEST(EncodeMacro, BadHexDigitNamesTheLineAndTheLastBadDigit)
{
    try {
        EncodeMacro({"start", "put \"a\"", "input \"\\xZ0Y0\""});
        FAIL() << "no error";
    } catch (const EncodeHexDigitError& error) {
        EXPECT_EQ(error.line(), 2u);
        EXPECT_EQ(error.character(), "Y"); // digits are read from the last one back
        EXPECT_STREQ(error.what(), "'Y' は整数ではありません");
    }
}

// Here the same bad digit comes back as an ordinary fault that also carries the command kind, so a
// caller checking one line needs no try block for it.
TEST(CheckMacroLine, BadHexDigitIsAFaultWithTheMessageOfSaving)
{
    const std::optional<LineFault> fault = CheckMacroLine("input \"\\xZ0Y0\"");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, CommandKind::Input);
    EXPECT_EQ(fault->message, "'Y' は整数ではありません");
}

TEST(EncodeMacro, LinesPastTheMarkAreLeftOut)
{
    // Each line is a record of 100 units; after 650 of them the image holds
    // 65001 units, past the mark.
    Lines lines = {"start"};
    // The code, 98 characters and the closing 0 make the 100 units.
    const std::string line = "input \"" + std::string(98, 'a') + "\"";
    for (int i = 0; i < 700; ++i)
        lines.push_back(line);
    lines.push_back("cmdid 0"); // faulty, but never looked at
    const EncodeResult result = EncodeMacro(lines);
    EXPECT_FALSE(result.fault);
    ASSERT_TRUE(result.firstLeftOut);
    EXPECT_EQ(*result.firstLeftOut, 651u);
    EXPECT_EQ(result.image.size(), 65001u);
}

TEST(EncodeMacro, ALineStartingExactlyAtTheMarkIsStored)
{
    Lines lines = {"start"};
    for (int i = 0; i < 649; ++i)
        lines.push_back("input \"" + std::string(98, 'a') + "\"");
    // This record has 99 units: 1 + 649 * 100 + 99 = 65000. The next line begins exactly there and
    // is still stored, giving 65002 units, so the line after it, index 652, is left out. The mark
    // thus limits where a record may begin, not where it ends.
    lines.push_back("input \"" + std::string(97, 'a') + "\""); // image now holds 65000 units
    lines.push_back("put \"z\"");
    lines.push_back("put \"y\"");
    const EncodeResult result = EncodeMacro(lines);
    ASSERT_TRUE(result.firstLeftOut);
    EXPECT_EQ(*result.firstLeftOut, 652u);
    ASSERT_EQ(result.image.size(), 65002u);
    EXPECT_EQ(result.image.back(), u'z');
}

TEST(EncodeMacro, ARecordThatWouldOverrunTheBufferIsLeftOut)
{
    Lines lines = {"start"};
    for (int i = 0; i < 600; ++i)
        lines.push_back("input \"" + std::string(98, 'a') + "\""); // 60001 units
    // 60001 + 9999 = 70000 exactly: fits.
    lines.push_back("input \"" + std::string(9997, 'b') + "\"");
    EncodeResult result = EncodeMacro(lines);
    EXPECT_FALSE(result.firstLeftOut);
    EXPECT_EQ(result.image.size(), kImageCapacity);

    // One unit more would run past the buffer: left out with what follows.
    lines.back() = "input \"" + std::string(9998, 'b') + "\"";
    // This put would fit behind the 60001 units, but once a line is left out nothing after it is
    // stored. Otherwise the macro would run on with a gap in the middle. The long record is
    // dropped whole: no part of its 10000 units stays in the image.
    lines.push_back("put \"a\"");
    result = EncodeMacro(lines);
    ASSERT_TRUE(result.firstLeftOut);
    EXPECT_EQ(*result.firstLeftOut, 601u);
    EXPECT_EQ(result.image.size(), 60001u);
}

TEST(ImageBytes, LittleEndianAndOddLastByteIgnored)
{
    const Units units = {0x0002, 0x1234, 0xFFFF};
    const std::string bytes = ImageToBytes(units);
    EXPECT_EQ(bytes, std::string("\x02\x00\x34\x12\xFF\xFF", 6));
    EXPECT_EQ(BytesToImage(bytes), units);
    EXPECT_EQ(BytesToImage(bytes + '\x7F'), units);
    // A single byte holds no whole unit, so the result is empty.
    EXPECT_TRUE(BytesToImage(std::string_view("\x02", 1)).empty());
}

struct AlikeCase {
    const char* what;
    std::string a;
    std::string b;
    bool alike;
};

void PrintTo(const AlikeCase& c, std::ostream* os)
{
    *os << c.what;
}

class StoresAlikeTest : public ::testing::TestWithParam<AlikeCase> { };

// Both orders are compared because the answer must not depend on which line comes first.
TEST_P(StoresAlikeTest, ComparesWhatSavingStores)
{
    const AlikeCase& c = GetParam();
    EXPECT_EQ(StoresAlike(c.a, c.b), c.alike);
    EXPECT_EQ(StoresAlike(c.b, c.a), c.alike);
}

// Lines that saving refuses are alike when they fail the same way: "cmdid 0" and "cmdid " share a
// fault, and a bad digit Z matches across put and input. Spellings that end in equal units are
// alike too: the mode "01" is not taken as 1 but stored as 3, and extra words after the flags do
// not count. The `what` texts have no blanks because the lambda uses them as test names, where
// GoogleTest allows letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, StoresAlikeTest,
    ::testing::Values(AlikeCase{"spellingOnly", R"(Put "bc")", R"(put "b")", true},
                      AlikeCase{"flagSpelling", R"(find "a" 2 0 0 0 0 0 x)", R"(find "a" 0 0 0 0 0 0)", true},
                      AlikeCase{"hexOrPlain", R"(input "\x0041")", R"(input "A")", true},
                      AlikeCase{"putZeroIsNotAnEmptyEscape", R"(put "\x3042")", R"(put "\x")", false},
                      AlikeCase{"convModeOutsideTheRange", "conv 1 0 0 0 0 0 7", "conv 1 0 0 0 0 0 1", false},
                      AlikeCase{"convModeSpelledOtherwise", "conv 1 0 0 0 0 0 01", "conv 1 0 0 0 0 0 3", true},
                      AlikeCase{"sameFault", "cmdid 0", "cmdid ", true},
                      AlikeCase{"otherFault", "cmdid 0", R"(put "")", false},
                      AlikeCase{"faultOrRecord", R"(put "")", R"(put "a")", false},
                      AlikeCase{"sameBadDigit", R"(put "\xZ0")", R"(input "\xZ0")", true},
                      AlikeCase{"otherBadDigit", R"(put "\xZ0")", R"(put "\xY0")", false},
                      AlikeCase{"nothingStored", "start", "no such command", true}),
    [](const ::testing::TestParamInfo<AlikeCase>& param) { return std::string(param.param.what); });

// The put box keeps PutSpelling of the text it shows and writes the line
// `put "…"` from it: that line stores what the shown line stores.
TEST(PutSpelling, TheLineOfTheBoxStoresWhatTheShownLineStores)
{
    // The list mixes lines that store a character with lines that saving refuses, such as `put ""`
    // or a bad hex digit. It also has escapes cut short, quotes inside the text, characters beyond
    // the BMP and bytes that are not valid UTF-8.
    const std::string lines[] = {
        R"(put "a")",
        R"(put "ab")",
        R"(put "\x3042")",
        R"(put "\xDC00")",
        R"(put "\x0000")",
        R"(put "\x41bc")",
        R"(put "\x41")",
        R"(put "\x")",
        R"(put "\x41)",
        R"(put "\x3042zz" 1)",
        R"(put "\xZZ00")",
        R"(put "\x12"z")",
        R"(put "\x4"abcd")",
        R"(put "\x 0412")",
        R"(put "\t")",
        R"(put "\qb")",
        R"(put "\")",
        R"(put "\\")",
        R"(put """)",
        R"(put ""x")",
        R"(put a)",
        R"(put)",
        R"(put "")",
        "put \"\xF0\x9F\x98\x80z\"",
        "put \"\\x000\xF0\x9F\x98\x80\"",
        "put \"\\xZ\xF0\x9F\x98\x80\"",
        "put \"\x83z\"",
        "put \"\\x\x83\x83\x83\x83\"",
    };
    for (const std::string& line : lines) {
        // The token after the keyword is the quoted text. The list includes a bare `put`, so t[1]
        // must be readable even when nothing follows the keyword.
        const MacroTokens t = SplitMacroLine(line, 10);
        const std::string box(PutSpelling(UnquoteToken(t[1])));
        // For a refused line both sides must fail alike, so the box may not turn a faulty line
        // into one that stores something.
        EXPECT_TRUE(StoresAlike("put \"" + box + "\"", line)) << line << " -> " << box;
    }
    // Saving reads the whole text, so a bad digit after the first character
    // refuses the line, which the box's line would store: showing such a
    // line keeps it as it is.
    EXPECT_TRUE(CheckMacroLine(R"(put "a\xZZ")"));
    EXPECT_FALSE(StoresAlike(R"(put "a")", R"(put "a\xZZ")"));
}

} // namespace
} // namespace velquin
