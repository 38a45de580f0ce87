/*
 * Checks the import of v2 macro files: the table of v2 command numbers, the decoding of byte
 * images into macro lines, the checks made on a file, and the conversion of CP932 text to UTF-8.
 * ReadV2File strips the four leading bytes and hands on an image that still starts with its marker
 * byte, which is the form DecodeV2Image takes. Refusals come back as message text in the result,
 * while damaged records still decode to whatever lines they allow.
 */
#include "storage/V2Import.h"

#include "model/CmdIdTable.h"
#include "storage/Cp932.h"

#include "TestSupport.h"
#include "support/WholeMacro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace velquin {
namespace {

using test::ScratchDir;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// Refusals are compared word for word. A missing file has its own message; the other refusals
// tested here share the second one.
const std::string kMissing = "このファイルは存在しません。";
const std::string kUnusable = "このファイルは開けません。";

TEST(V2CmdIdTable, Has153UniqueRowsInRisingOrderAllNamedInTheCommandTable)
{
    const auto rows = V2CmdIdEntries();
    ASSERT_EQ(rows.size(), 153u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            // Strictly rising numbers also rule out duplicates; names need the set, whose insert
            // reports a repeat through `second`.
            EXPECT_LT(rows[i - 1].number, rows[i].number);
        }
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
        const auto& entries = CmdIdEntries();
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const CmdIdEntry& e) {
            return e.name == rows[i].name;
        })) << rows[i].name;
    }
    EXPECT_EQ(rows.front().number, 32769);
    EXPECT_EQ(rows.back().number, 59393);
}

// The host's v2 command table as it is documented: runs of consecutive
// numbers, the names in the order of their numbers.
struct V2Run {
    // The name at index i has number first + i. A new run starts wherever numbers are skipped: the
    // first covers 32769 to 32831, and the next begins at 32833 because 32832 has no row.
    std::uint16_t first;
    std::vector<std::string_view> names;
};

// clang-format off
const V2Run kRuns[] = {
    {32769, {"EEID_FILE_CLOSE_OPEN", "EEID_FILE_SAVE_ALL", "EEID_FILE_RELOAD", "EEID_FILE_SAVE_EXIT", "EEID_APP_QUIT",
             "EEID_SAVE_EXIT_ALL", "EEID_EXIT_ALL", "EEID_EDIT_COPY_PREFIX", "EEID_EDIT_COPY_LINK", "EEID_LINK_OPEN",
             "EEID_INSERT_DATE", "EEID_INSERT_CR_WRAP", "EEID_DELETE_CR_WRAP", "EEID_INSERT", "EEID_READ_ONLY",
             "EEID_TAG_JUMP", "EEID_MAKE_UPPER", "EEID_MAKE_LOWER", "EEID_INSERT_CR", "EEID_INSERT_LF", "EEID_DELETE",
             "EEID_DOWN", "EEID_UP", "EEID_RIGHT", "EEID_LEFT", "EEID_PAGEDOWN", "EEID_PAGEUP", "EEID_HOME", "EEID_END",
             "EEID_TOP", "EEID_BOTTOM", "EEID_SHIFT_RIGHT", "EEID_SHIFT_LEFT", "EEID_SHIFT_UP", "EEID_SHIFT_DOWN",
             "EEID_SHIFT_PAGEUP", "EEID_SHIFT_PAGEDOWN", "EEID_SHIFT_HOME", "EEID_SHIFT_END", "EEID_SHIFT_TOP",
             "EEID_SHIFT_BOTTOM", "EEID_TAB", "EEID_SHIFT_TAB", "EEID_BACK", "EEID_ESCAPE", "EEID_DELETE_RIGHT_LINE",
             "EEID_DELETE_LINE", "EEID_EDIT_CUT_LINE", "EEID_RIGHT_WORD", "EEID_LEFT_WORD", "EEID_SHIFT_RIGHT_WORD",
             "EEID_SHIFT_LEFT_WORD", "EEID_SCROLL_UP", "EEID_SCROLL_DOWN", "EEID_EDIT_REPEAT_BACK",
             "EEID_ERASE_FIND_HILITE", "EEID_WRAP_NONE", "EEID_WRAP_BY_CHAR", "EEID_WRAP_BY_WINDOW",
             "EEID_CUSTOMIZE_TOOLBAR", "EEID_FILE_ASSOCIATE", "EEID_CUSTOMIZE", "EEID_CONFIG"}},
    {32833, {"EEID_COMMON_SETTINGS", "EEID_ZEN_TO_HAN", "EEID_HAN_TO_ZEN", "EEID_WATCH_CHAR_CODE", "EEID_JUMP",
             "EEID_GREP", "EEID_WINDOW_MINIMIZE_ALL", "EEID_NEXT_WINDOW", "EEID_PREV_WINDOW", "EEID_CONVERT",
             "EEID_TRAY_ICON_EXIT", "EEID_INSERT_DATE_TIME", "EEID_FILE_INSERT", "EEID_FONT", "EEID_SELECT_CHAR",
             "EEID_SELECT_BOX", "EEID_SELECT_LINE", "EEID_FIND_NEXT_WORD", "EEID_FIND_PREV_WORD", "EEID_DELETE_WORD",
             "EEID_LINE_OPEN_ABOVE", "EEID_LINE_OPEN_BELOW", "EEID_TOGGLE_IME", "EEID_WEB_HOME",
             "EEID_EDIT_COPY_DESELECT", "EEID_EDIT_COPY_PREFIX_DESELECT", "EEID_LOGICAL_HOME", "EEID_LOGICAL_END",
             "EEID_SHIFT_LOGICAL_HOME", "EEID_SHIFT_LOGICAL_END", "EEID_PROPERTY_MARGIN", "EEID_PROPERTY_FILE",
             "EEID_PROPERTY_BACKUP", "EEID_PROPERTY_AUTO_SAVE", "EEID_PROPERTY_ASSOCIATE", "EEID_PROPERTY_KINSOKU",
             "EEID_PROPERTY_FACE", "EEID_PROPERTY_HILITE", "EEID_PROPERTY_SHOW", "EEID_PROPERTY_MARK",
             "EEID_PROPERTY_PRINT", "EEID_PROPERTY_LINK", "EEID_PROPERTY_KEYBOARD", "EEID_HELP_REGIST",
             "EEID_NEW_TRAY_ICON", "EEID_FILE_NEW_PASTE", "EEID_RECONVERT", "EEID_WINDOW_ALWAYS_TOP"}},
    {32882, {"EEID_QUICK_MACRO_RECORD", "EEID_QUICK_MACRO_RUN", "EEID_EDIT_COPY_LINE", "EEID_FILE_SAVE_ANSI",
             "EEID_FILE_SAVE_JIS", "EEID_FILE_SAVE_EUC", "EEID_FILE_RELOAD_ANSI", "EEID_FILE_RELOAD_JIS",
             "EEID_FILE_RELOAD_EUC", "EEID_SAVE_AS_CRLF", "EEID_SAVE_AS_CR", "EEID_SAVE_AS_LF"}},
    {32895, {"EEID_CUSTOMIZE_PLUG_INS", "EEID_PASTE_PREFIX", "EEID_PASTE_RETURN", "EEID_PASTE_PREFIX_RETURN"}},
    {57600, {"EEID_FILE_NEW", "EEID_FILE_OPEN"}},
    {57603, {"EEID_FILE_SAVE", "EEID_FILE_SAVE_AS"}},
    {57607, {"EEID_FILE_PRINT", "EEID_FILE_PRINT_DIRECT"}},
    {57634, {"EEID_EDIT_COPY", "EEID_EDIT_CUT", "EEID_EDIT_FIND", "EEID_EDIT_PASTE"}},
    {57640, {"EEID_EDIT_REPEAT", "EEID_EDIT_REPLACE", "EEID_EDIT_SELECT_ALL", "EEID_EDIT_UNDO", "EEID_EDIT_REDO"}},
    {57650, {"EEID_WINDOW_CASCADE", "EEID_WINDOW_TILE_HORZ", "EEID_WINDOW_TILE_VERT", "EEID_WINDOW_SPLIT"}},
    {57664, {"EEID_APP_ABOUT", "EEID_APP_EXIT"}},
    {57667, {"EEID_HELP_FINDER"}},
    {57680, {"EEID_NEXT_PANE", "EEID_PREV_PANE"}},
    {59392, {"EEID_VIEW_TOOLBAR", "EEID_VIEW_STATUS_BAR"}},
};
// clang-format on

TEST(V2CmdIdTable, EveryRowHasTheNumberAndNameOfTheHostsTable)
{
    // Expands the runs into one flat list, so the table is compared row by row and a failure names
    // the row and number that differ.
    std::vector<V2CmdIdEntry> expected;
    for (const V2Run& run : kRuns)
        for (std::size_t i = 0; i < run.names.size(); ++i)
            expected.push_back({static_cast<std::uint16_t>(run.first + i), run.names[i]});
    const auto rows = V2CmdIdEntries();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, expected[i].number) << "row " << i;
        EXPECT_EQ(rows[i].name, expected[i].name) << "row " << i << ", number " << expected[i].number;
    }
}

TEST(V2CmdIdToText, NamesOrDecimal)
{
    EXPECT_EQ(V2CmdIdToText(32769), "EEID_FILE_CLOSE_OPEN");
    EXPECT_EQ(V2CmdIdToText(32770), "EEID_FILE_SAVE_ALL");
    // These three calls straddle a gap: 32831 and 32833 have names, while 32832 falls back to its
    // decimal text.
    EXPECT_EQ(V2CmdIdToText(32831), "EEID_CONFIG");
    EXPECT_EQ(V2CmdIdToText(32832), "32832");
    EXPECT_EQ(V2CmdIdToText(32833), "EEID_COMMON_SETTINGS");
    EXPECT_EQ(V2CmdIdToText(32896), "EEID_PASTE_PREFIX");
    EXPECT_EQ(V2CmdIdToText(57667), "EEID_HELP_FINDER");
    EXPECT_EQ(V2CmdIdToText(59392), "EEID_VIEW_TOOLBAR");
    EXPECT_EQ(V2CmdIdToText(59393), "EEID_VIEW_STATUS_BAR");
    EXPECT_EQ(V2CmdIdToText(0), "0");
    EXPECT_EQ(V2CmdIdToText(4096), "4096");
    EXPECT_EQ(V2CmdIdToText(65535), "65535");
}

struct V2Case {
    const char* what;
    // Each record is a type byte followed by its operands. Command numbers take two bytes, low
    // byte first, and texts end at a zero byte.
    Bytes records; // after the marker byte
    Lines lines;
};

void PrintTo(const V2Case& c, std::ostream* os)
{
    *os << c.what;
}

class DecodeV2ImageTest : public ::testing::TestWithParam<V2Case> { };

TEST_P(DecodeV2ImageTest, ProducesTheLines)
{
    // The cases leave out the marker, so it is put in front here.
    Bytes image = {1};
    image.insert(image.end(), GetParam().records.begin(), GetParam().records.end());
    EXPECT_EQ(DecodeV2Image(image), test::WithStart(GetParam().lines));
}

// Bytes 27 80 make 0x8027 = 32807, which is EEID_SHIFT_END. In 83 5C the second byte equals a
// backslash, yet it belongs to one character and must not be escaped. V2 stores fewer flags than
// the line shows, so find reads three and the other three become 0; a flag byte of 7 becomes 1.
// Conv modes 5 and FF both give 3, so large modes are capped, not masked. An unknown type skips
// one byte, after which decoding goes on.
INSTANTIATE_TEST_SUITE_P(
    Records, DecodeV2ImageTest,
    ::testing::Values(
        V2Case{"cmdid", {0x01, 0x27, 0x80}, {"cmdid EEID_SHIFT_END"}},
        V2Case{"cmdid low byte 0x80", {0x01, 0x80, 0x80}, {"cmdid EEID_PASTE_PREFIX"}},
        V2Case{"cmdid without row", {0x01, 0x40, 0x80}, {"cmdid 32832"}},
        V2Case{"cmdid view toolbar", {0x01, 0x00, 0xE8}, {"cmdid EEID_VIEW_TOOLBAR"}},
        V2Case{"identical cmdids not merged",
               {0x01, 0x27, 0x80, 0x01, 0x27, 0x80},
               {"cmdid EEID_SHIFT_END", "cmdid EEID_SHIFT_END"}},
        V2Case{"put", {0x02, 0x41}, {"put \"A\""}}, V2Case{"put quote", {0x02, 0x22}, {"put \"\\\"\""}},
        V2Case{"put half-width katakana", {0x02, 0xB1}, {"put \"ｱ\""}},
        V2Case{"put lead byte alone", {0x02, 0x83}, {"put \"\xEF\xBF\xBD\""}},
        V2Case{"put zero byte", {0x02, 0x00}, {"put \"\\x0000\""}},
        V2Case{"input escapes", {0x03, 'a', '"', '\\', '\t', '\r', '\n', 0x00}, {"input \"a\\\"\\\\\\t\\r\\n\""}},
        V2Case{"input Shift-JIS", {0x03, 0x83, 0x5C, 0x82, 0xA0, 0x00}, {"input \"ソあ\""}},
        V2Case{"input invalid Shift-JIS",
               {0x03, 'a', 0x80, 'b', 0x00},
               {"input \"a\xEF\xBF\xBD"
                "b\""}},
        V2Case{"empty input", {0x03, 0x00}, {"input \"\""}},
        V2Case{"find", {0x04, 'a', 'b', 0x00, 0x01, 0x00, 0x01}, {"find \"ab\" 1 0 1 0 0 0"}},
        V2Case{"find flag byte 7 is on", {0x04, 'a', 0x00, 0x00, 0x07, 0x00}, {"find \"a\" 0 1 0 0 0 0"}},
        V2Case{"rep", {0x05, 'a', 0x00, 'b', 0x00, 0x01, 0x01}, {"rep \"a\" \"b\" 1 1 0"}},
        V2Case{"repal", {0x06, 'a', 0x00, 0x00, 0x01, 0x00, 0x01}, {"repal \"a\" \"\" 1 0 1 0"}},
        V2Case{"conv", {0x07, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x05}, {"conv 1 1 0 0 0 0 3"}},
        V2Case{
            "conv first byte not read", {0x07, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02}, {"conv 0 0 0 0 0 1 2"}},
        V2Case{"conv mode FF", {0x07, 0x00, 0, 0, 0, 0, 0, 0, 0xFF}, {"conv 0 0 0 0 0 0 3"}},
        V2Case{"unknown types skipped", {0x00, 0x02, 0x41, 0x09, 0x02, 0x42}, {"put \"A\"", "put \"B\""}},
        V2Case{"marker alone", {}, {}}),
    test::CaseName());

// Images that stop in the middle of a record. A cmdid or put without its full operand yields no
// line, as half a number has no meaning. Records with texts or flags keep what was read: an
// unfinished text ends with the image, missing texts are empty and missing flags and modes are 0.
// A lead byte at the very end becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Truncated, DecodeV2ImageTest,
    ::testing::Values(V2Case{"type byte last", {0x01}, {}}, V2Case{"cmdid with one number byte", {0x01, 0x27}, {}},
                      V2Case{"put without character", {0x02}, {}},
                      V2Case{"input without terminator", {0x03, 'a', 'b'}, {"input \"ab\""}},
                      V2Case{"input lead byte at the end", {0x03, 'a', 0x83}, {"input \"a\xEF\xBF\xBD\""}},
                      V2Case{"find without flags", {0x04, 'a', 0x00, 0x01}, {"find \"a\" 1 0 0 0 0 0"}},
                      V2Case{"rep without replacement", {0x05, 'a'}, {"rep \"a\" \"\" 0 0 0"}},
                      V2Case{"conv cut short", {0x07, 0x00, 0x01}, {"conv 1 0 0 0 0 0 0"}}),
    test::CaseName());

TEST(DecodeV2Image, MarkerByteIsNotRead)
{
    // A marker of 2 decodes just as 1 does, because the marker is judged when the file is read,
    // not here. Even an empty image gives the start line.
    EXPECT_EQ(DecodeV2Image(Bytes{0x02, 0x02, 0x41}), test::WithStart({"put \"A\""}));
    EXPECT_EQ(DecodeV2Image(Bytes{}), test::WithStart({}));
}

struct V2FileCase {
    const char* what;
    std::string name;
    // Held as a string with an explicit length, because the header contains a zero byte. An empty
    // `refusal` means the file must be accepted.
    std::string bytes;
    std::string refusal;
};

void PrintTo(const V2FileCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReadV2FileTest : public ::testing::TestWithParam<V2FileCase> { };

TEST_P(ReadV2FileTest, Checks)
{
    // Each case gets its own folder, so equal file names such as a.eqm do not meet.
    const ScratchDir folder;
    const auto result = ReadV2File(folder.write(GetParam().name, GetParam().bytes));
    EXPECT_EQ(result.refusal, GetParam().refusal);
    if (result.ok()) {
        // The image is the file without its first four bytes. For the five-byte file that leaves
        // only the marker byte 1.
        EXPECT_EQ(std::string(result.image.begin(), result.image.end()), GetParam().bytes.substr(4));
    }
}

// The length 5 is needed: without it the string would end at the zero after QMD.
const std::string kV2Header("QMD\0\x01", 5);

// Five bytes are the least that is accepted: the four leading ones and the marker. The extension
// is matched without regard to case. A marker of 2 is refused here, although DecodeV2Image would
// ignore it.
INSTANTIATE_TEST_SUITE_P(Files, ReadV2FileTest,
                         ::testing::Values(V2FileCase{"five bytes", "a.eqm", kV2Header, ""},
                                           V2FileCase{"upper case name", "MACRO.EQM", kV2Header + "\x02\x41", ""},
                                           V2FileCase{"mixed case", "macro.eQm", kV2Header, ""},
                                           V2FileCase{"wrong extension", "macro.txt", kV2Header, kUnusable},
                                           V2FileCase{"v3 extension", "macro.eq3", kV2Header, kUnusable},
                                           V2FileCase{"empty", "a.eqm", "", kUnusable},
                                           V2FileCase{"four bytes", "a.eqm", kV2Header.substr(0, 4), kUnusable},
                                           V2FileCase{"marker 2", "a.eqm", std::string("QMD\0\x02", 5), kUnusable},
                                           V2FileCase{"v3 letters", "a.eqm", std::string("EQ3\0\x01", 5), kUnusable}),
                         test::CaseName());

TEST(ReadV2File, SizeLimitAndMissingFile)
{
    const ScratchDir folder;
    // Exactly 65535 bytes, the largest size accepted. Less the four leading bytes, the image has
    // 65531. Its zeros are unknown types, each skipped as a single byte, so no command line
    // results.
    std::string bytes = kV2Header + std::string(65535 - 5, '\x00');
    auto result = ReadV2File(folder.write("big.eqm", bytes));
    ASSERT_TRUE(result.ok()) << result.refusal;
    EXPECT_EQ(result.image.size(), 65531u);
    EXPECT_EQ(DecodeV2Image(result.image), test::WithStart({}));

    // One byte more, 65536 in all, is refused.
    result = ReadV2File(folder.write("big.eqm", bytes + '\x00'));
    EXPECT_EQ(result.refusal, kUnusable);

    // The extension is valid, so only the absence of the file can cause this refusal.
    EXPECT_EQ(ReadV2File(folder.path() / "none.eqm").refusal, kMissing);
}

TEST(Cp932ToUtf8, ConvertsAndReplacesInvalidSequences)
{
    // The bytes 5C and 7E stay backslash and tilde; they do not turn into a yen sign or an
    // overline.
    EXPECT_EQ(Cp932ToUtf8("abc\\~"), "abc\\~");
    // Two characters of two bytes each; 5C is a trail byte here, not a backslash.
    EXPECT_EQ(Cp932ToUtf8("\x83\x5C\x81\x40"), "ソ\u3000");
    EXPECT_EQ(Cp932ToUtf8("\x87\x40"), "①"); // an NEC special character of CP932
    EXPECT_EQ(Cp932ToUtf8("\xB1"), "ｱ");
    // The literal is split because a following a would be taken as another hex digit of the
    // escape. Only the bad byte is replaced, and the a after it survives.
    EXPECT_EQ(Cp932ToUtf8("\x80"
                          "a"),
              "\xEF\xBF\xBD"
              "a");
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Cp932ToUtf8(""), "");
    // Many conversions through one decoder, one of them long.
    Cp932Decoder decoder;
    // A thousand two-byte characters give 2000 bytes of input and 3000 bytes of UTF-8, so the
    // output outgrows the input.
    std::string longText;
    for (int i = 0; i < 1000; ++i)
        longText += "\x82\xA0";
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "あ";
    EXPECT_EQ(decoder.toUtf8(longText), expected);
    // A short text after the long one must come out alone, with nothing left over from the earlier
    // call.
    EXPECT_EQ(decoder.toUtf8("\x82\xA2"), "い");
}

} // namespace
} // namespace velquin
