/*
 * Exercises reading and changing a registry kept as text in Wine's user.reg format, judging
 * results both by what a store reads back and by the exact bytes left on disk. Tests that need a
 * file make a scratch folder, put a file in it, hand its path to a RegistryStore and compare
 * afterwards; a second store on the same path stands in for another program. Two table-driven
 * groups work from parameters: one lists the edits a change may cause, the other the obstacles
 * that must make a write fail without a trace. The escaping and parsing tests call the text
 * functions and RegistryDocument directly, without a store. Times written into the file cannot be
 * predicted, so comparisons treat them as wildcards or take them from the result.
 */
#include "platform/RegistryStore.h"
#include "platform/RegistryDocument.h"
#include "support/ScratchDir.h"
#include "text/TextUnits.h"
#include "text/UnitBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin {
namespace {

using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;
using ::testing::HasSubstr;

// Key paths as callers pass them, with single backslashes. In the file each backslash is doubled,
// which is why the same path appears with four backslashes in the literals that search the file's
// text.
constexpr std::string_view kCommon = "Software\\EmSoft\\EmEditor v3\\Common";
constexpr std::string_view kPlugin = "Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\ExecuteTARDO";

// Builds the raw data of a text value: each unit low byte first, then a two-byte zero unless
// `terminate` is false. u"A" gives 41 00 00 00, or 41 00 without the terminator. A list of strings
// passes its inner zeros itself, and the terminator added here is then the one that closes the
// list.
std::vector<std::uint8_t> Utf16(std::u16string_view text, bool terminate = true)
{
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    if (terminate) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

// Gives each test its own copy of the sample file, so a test may change it freely. The members
// depend on their order: `file` is built from `dir` and `store` from `file`. The store is also
// constructed before SetUp writes the file, so these tests rely on it reading at the first call
// and not in its constructor.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        original = ReadFile(std::filesystem::path(VELQUIN_TEST_DATA) / "wine-user.reg");
        // A fatal failure in SetUp keeps the test body from running, so no test compares against
        // empty data when the sample could not be read.
        ASSERT_FALSE(original.empty());
        WriteFile(file, original);
    }

    ScratchDir dir;
    std::filesystem::path file = dir / "user.reg";
    std::string original;
    RegistryStore store{file};
};

// Compares type and raw bytes and not just text, so a value that lost its terminator or changed
// its type number is noticed even when it would look the same as a string.
TEST_F(RegistryStoreTest, ReadsEveryTypeAsWineWritesIt)
{
    struct Case {
        std::string_view key;
        std::string_view name;
        RegValue expected;
    };
    // The list in "History" gives its length, 18 units (twice eight characters and a zero),
    // because a view made from the bare literal would end at the first zero. Utf16 adds the
    // closing zero, so 19 units or 38 bytes are expected. "NoTerm" holds text without a terminator
    // and must come back without one, and "Empty" must be a present value with no bytes, not a
    // missing one.
    const Case cases[] = {
        {kCommon, "QuickMacro", {REG_BINARY, {0x02, 0, 0x01, 0, 0, 0x10, 0x02, 0, 0x61, 0}}},
        {kCommon, "Font", {REG_EXPAND_SZ, Utf16(u"%SystemRoot%\\Fonts\\msgothic.ttc")}},
        {kCommon, "History", {REG_MULTI_SZ, Utf16(std::u16string_view(u"C:\\a.txt\0C:\\b.txt\0", 18))}},
        {kCommon, "Sizes", {0xb, {1, 0, 0, 0, 0, 0, 0, 0}}},
        {kCommon, "Title", {REG_SZ, Utf16(u"EmEditor テスト \"v3\"")}},
        {kCommon, "", {REG_SZ, Utf16(u"default")}},
        {"Control Panel\\Desktop", "ActiveWndTrkTimeout", {REG_DWORD, {0, 0, 0, 0}}},
        {"Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\Other", "Keep", {REG_DWORD, {0x2a, 0, 0, 0}}},
        {"Software\\EmSoft\\EmEditor v3\\Config\\Default", "Empty", {REG_BINARY, {}}},
        {"Software\\EmSoft\\EmEditor v3\\Config\\Default", "NoTerm", {REG_SZ, {0x41, 0, 0x42, 0}}},
        {"Software\\EmSoft\\EmEditor v3\\Config\\Default",
         "Escapes",
         {REG_SZ, Utf16(u"tab\there\nline\\back\u00e91\\x")}},
    };
    // The trace names the value in a failure message, as the checks in the loop are the same for
    // all rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        auto value = store.readValue(c.key, c.name);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type, c.expected.type);
        EXPECT_EQ(value->data, c.expected.data);
    }

    // "Colors" is written over three lines of 23, 25 and 2 bytes. The indexes checked lie around
    // the joins: 22 is the last byte of the first line, 24 the second byte of the next, 48 the
    // first of the third.
    auto colors = store.readValue("Software\\EmSoft\\EmEditor v3\\Config\\Default", "Colors");
    ASSERT_TRUE(colors);
    // Fatal on purpose: the indexes below would run past the end of shorter data.
    ASSERT_EQ(colors->data.size(), 23u + 25u + 2u);
    EXPECT_EQ(colors->data[22], 0x00);
    EXPECT_EQ(colors->data[24], 0xff);
    EXPECT_EQ(colors->data[48], 0x01);
    EXPECT_EQ(colors->data.back(), 0x02);

    // A missing value in a present key and a present name asked for in a missing key both give an
    // empty result, not an error.
    EXPECT_FALSE(store.readValue(kCommon, "Missing"));
    EXPECT_FALSE(store.readValue("Software\\Nowhere", "QuickMacro"));
}

// Covers the step from raw data to UTF-8. A terminator is dropped if there is one and not demanded
// if there is none, so the bytes 41 00 42 00 read as "AB". Text of the expandable type is returned
// with its %SystemRoot% still in place, and a binary value gives no string even though its bytes
// could be taken for units.
TEST_F(RegistryStoreTest, ReadStringGivesUtf8AndNeedsNoTerminator)
{
    EXPECT_EQ(store.readString(kCommon, "Title"), "EmEditor テスト \"v3\"");
    EXPECT_EQ(store.readString(kPlugin, "Path"), "C:\\Program Files\\Velquin\\");
    EXPECT_EQ(store.readString("Software\\EmSoft\\EmEditor v3\\Config\\Default", "NoTerm"), "AB");
    EXPECT_EQ(store.readString(kCommon, "Font"), "%SystemRoot%\\Fonts\\msgothic.ttc");
    EXPECT_FALSE(store.readString(kCommon, "QuickMacro")) << "binary is not text";
    EXPECT_FALSE(store.readString(kCommon, "Missing"));
}

// Lookups must ignore the case of ASCII letters in keys and value names, for writing as much as
// for reading. A write that compared names exactly would add a second section for the same key,
// and later reads would depend on which one was taken.
TEST_F(RegistryStoreTest, KeyAndValueNamesIgnoreAsciiCase)
{
    EXPECT_TRUE(store.readValue("SOFTWARE\\emsoft\\EMEDITOR V3\\common", "quickmacro"));
    EXPECT_TRUE(store.keyExists("software\\EMSOFT"));
    // One leading and one trailing backslash do not change which key is meant.
    EXPECT_TRUE(store.keyExists("\\Software\\EmSoft\\"));

    store.writeString("software\\emsoft\\emeditorplugins\\quorvendal\\executetardo", "PATH", "/opt/velquin");
    EXPECT_EQ(store.readString(kPlugin, "Path"), "/opt/velquin");
    // Searches for the lower-case spelling passed to the write, in the file's doubled-backslash
    // form. Its absence shows that the value went into the existing section, whose own spelling
    // was kept.
    EXPECT_EQ(ReadFile(file).find("[software\\\\emsoft"), std::string::npos) << "no second section made";
}

// A key counts as present if it has a section or if a section lies below it. The comparison goes
// by whole path parts: "EmEditor" is not found through "EmEditor v3", nor "Commonwealth" through
// "Common", although one text begins with the other.
TEST_F(RegistryStoreTest, KeysExistThroughTheirSubkeys)
{
    EXPECT_TRUE(store.keyExists("Software"));
    EXPECT_TRUE(store.keyExists("Software\\EmSoft\\EmEditorPlugIns"));
    EXPECT_TRUE(store.keyExists(kCommon));
    EXPECT_FALSE(store.keyExists("Software\\EmSoft\\EmEditor"));
    EXPECT_FALSE(store.keyExists("Software\\EmSoft\\EmEditor v3\\Commonwealth"));
    // With false as the second argument openKey only reports whether the key is there. The byte
    // comparison at the end also covers the refused "Software\Absent", which must not have been
    // created.
    EXPECT_TRUE(store.openKey("Software\\EmSoft", false));
    EXPECT_FALSE(store.openKey("Software\\Absent", false));
    EXPECT_EQ(ReadFile(file), original) << "opening an existing key writes nothing";
}

// Every line of `before` except those replaced appears unchanged and in order.
void ExpectOnlyLinesChanged(const std::string& before, const std::string& after,
                            const std::vector<std::pair<std::string, std::string>>& replaced)
{
    // Applies the replacements one after the other to the text so far, each at the first place its
    // `from` occurs. A `from` must therefore be long enough to hit the intended line first, and an
    // earlier replacement must not create an earlier match for a later one.
    std::string expected = before;
    for (const auto& [from, to] : replaced) {
        const auto at = expected.find(from);
        // A fatal check in a helper leaves only the helper; the calling test goes on after it.
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    }
    EXPECT_EQ(after, expected);
}

// Replaces ten bytes by eight and expects three changed lines: the value, the key's header and its
// #time line.
TEST_F(RegistryStoreTest, WritingAValueChangesOnlyItsLinesAndItsKeysTime)
{
    const std::uint8_t macro[] = {0x02, 0x00, 0x03, 0x00, 0x41, 0x00, 0x00, 0x00};
    store.writeBinary(kCommon, "QuickMacro", macro);
    const std::string after = ReadFile(file);

    // The key's time lines carry the current time.
    const auto header = after.find("[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] ");
    // Must hold before the cuts below, since substr throws when its start lies past the end.
    ASSERT_NE(header, std::string::npos);
    const std::string headerLine = after.substr(header, after.find('\n', header) - header);
    // 22 characters are "#time=" (6), fifteen hex digits and the line end, so the line is taken
    // whole and compares with the old one, line end included.
    const std::string timeLine = after.substr(after.find('\n', header) + 1, 22);
    // The comparison at the end takes both time lines from the result itself and so would accept
    // times that never moved. The checks here are what proves that they did.
    EXPECT_NE(headerLine, "[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] 1700000002");
    EXPECT_THAT(timeLine, ::testing::StartsWith("#time="));
    EXPECT_NE(timeLine, "#time=1da1b2c3d4e5f61\n");

    // The new time lines are put into the original text in place of the old ones, after which the
    // rest must match byte for byte. The replaced QuickMacro text shows that the value stays at
    // its place in the section.
    ExpectOnlyLinesChanged(
        original, after,
        {{"[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] 1700000002", headerLine},
         {"#time=1da1b2c3d4e5f61\n", timeLine.substr(0, timeLine.find('\n') + 1)},
         {"\"QuickMacro\"=hex:02,00,01,00,00,10,02,00,61,00", "\"QuickMacro\"=hex:02,00,03,00,41,00,00,00"}});
}

// Deletes with a differently cased name and expects the key and its subkey gone, while the parent
// and the neighbouring "Other" remain.
TEST_F(RegistryStoreTest, DeleteKeyRemovesItsSubkeysOnly)
{
    // Gives the key a subkey with a section of its own. Since the expected text is made from the
    // original, the whole section added here has to vanish again, along with whatever blank line
    // was set before it.
    store.writeString(std::string(kPlugin) + "\\Sub", "v", "1");
    store.deleteKey("software\\emsoft\\emeditorplugins\\quorvendal\\executetardo");
    EXPECT_FALSE(store.keyExists(kPlugin));
    EXPECT_FALSE(store.keyExists(std::string(kPlugin) + "\\Sub"));
    EXPECT_TRUE(store.keyExists("Software\\EmSoft\\EmEditorPlugIns\\Quorvendal"));
    EXPECT_TRUE(store.readValue("Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\Other", "Keep"));

    // Removes the span from the key's header up to the next header. The closing bracket in the
    // search text pins it to the key itself, as a subkey's header goes on with a backslash at that
    // place.
    std::string expected = original;
    const auto from = expected.find("[Software\\\\EmSoft\\\\EmEditorPlugIns\\\\Quorvendal\\\\ExecuteTARDO]");
    const auto to = expected.find("[Software\\\\EmSoft\\\\EmEditorPlugIns\\\\Quorvendal\\\\Other]");
    expected.erase(from, to - from);
    EXPECT_EQ(ReadFile(file), expected);

    // Deleting a key that is not there is no error and leaves the bytes as they are.
    store.deleteKey("Software\\Absent");
    EXPECT_EQ(ReadFile(file), expected);
}

TEST_F(RegistryStoreTest, DeleteKeyKeepsAKeyAboveThatHeldNothingElse)
{
    // The parent has no section of its own: it exists through this key only.
    store.writeString("Software\\Lone\\Parent\\Child", "v", "1");
    // A fatal check of the starting point: if the parent did not exist through its child, the test
    // would say nothing about keeping it.
    ASSERT_TRUE(store.keyExists("Software\\Lone\\Parent"));
    store.deleteKey("Software\\Lone\\Parent\\Child");
    // After the child's section is gone nothing else in the file would name the parent, so a plain
    // removal of lines would take the parent away with it. The delete has to leave the levels
    // above the child in existence.
    EXPECT_FALSE(store.keyExists("Software\\Lone\\Parent\\Child"));
    EXPECT_TRUE(store.keyExists("Software\\Lone\\Parent"));
    EXPECT_TRUE(store.keyExists("Software\\Lone"));

    store.writeString("Software\\Lone\\Parent\\Child", "v", "1");
    store.deleteKey("Software\\Lone\\Parent\\Child\\");
    EXPECT_FALSE(store.keyExists("Software\\Lone\\Parent\\Child")) << "a trailing backslash names the same key";
    EXPECT_TRUE(store.keyExists("Software\\Lone\\Parent"));
}

// The result tells whether there was a value to delete, so the second call for the same name gives
// false. The last check looks at the text itself, since a value may be hidden from reads and still
// stand in the file.
TEST_F(RegistryStoreTest, DeleteValue)
{
    EXPECT_TRUE(store.deleteValue(kCommon, "Sizes"));
    EXPECT_FALSE(store.readValue(kCommon, "Sizes"));
    EXPECT_FALSE(store.deleteValue(kCommon, "Sizes"));
    EXPECT_EQ(ReadFile(file).find("\"Sizes\""), std::string::npos);
}

// Pairs values with the line they must be written as, then reads them back. Together the two
// checks show that the chosen notation loses neither type nor bytes.
TEST_F(RegistryStoreTest, ValuesKeepTheirTypeThroughAWrite)
{
    struct Case {
        RegValue value;
        std::string line;
    };
    // The readable notation is taken only when it can give back the same bytes. Terminated text is
    // quoted with its final zero left out, so the five units a 0 b 0 0 become "a\0b\0"; text
    // without a terminator falls back to hex(1). Four bytes 78 56 34 12 are the number 12345678
    // low byte first, while two bytes of the same type become hex(4). The type number is written
    // in hex, so 0x10 gives hex(10).
    const Case cases[] = {
        {{REG_SZ, Utf16(u"")}, "\"v\"=\"\"\n"},
        {{REG_EXPAND_SZ, Utf16(u"%HOME%")}, "\"v\"=str(2):\"%HOME%\"\n"},
        {{REG_MULTI_SZ, Utf16(std::u16string_view(u"a\0b\0", 4))}, "\"v\"=str(7):\"a\\0b\\0\"\n"},
        {{REG_SZ, Utf16(u"AB", false)}, "\"v\"=hex(1):41,00,42,00\n"},
        {{REG_DWORD, {0x78, 0x56, 0x34, 0x12}}, "\"v\"=dword:12345678\n"},
        {{REG_DWORD, {1, 2}}, "\"v\"=hex(4):01,02\n"},
        {{REG_NONE, {0xff}}, "\"v\"=hex(0):ff\n"},
        {{0x10, {}}, "\"v\"=hex(10):\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The same name is written each time, so from the second round on the type of an existing
        // value is changed as well as its data.
        store.writeValue("Software\\Types", "v", c.value);
        EXPECT_EQ(store.readValue("Software\\Types", "v"), c.value);
        // The line end put in front makes the match start at the beginning of a line, so a longer
        // name ending the same way cannot satisfy it.
        EXPECT_THAT(ReadFile(file), HasSubstr("\n" + c.line));
    }
}

TEST_F(RegistryStoreTest, LongBinaryValuesWrapAsWineDoes)
{
    // Distinct bytes 0 to 199, so one lost, doubled or swapped at a line break shows up in the
    // comparison.
    std::vector<std::uint8_t> bytes(200);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    store.writeBinary(kCommon, "QuickMacro", bytes);
    EXPECT_EQ(store.readValue(kCommon, "QuickMacro")->data, bytes);

    const std::string after = ReadFile(file);
    const auto start = after.find("\"QuickMacro\"=hex:");
    // Formats the value on its own to learn where the lines break, then checks below that the
    // store put exactly these lines into the file.
    const auto lines = FormatRegValue("QuickMacro", RegValue{REG_BINARY, bytes});
    // Fatal, as the checks on the first and the continuation lines need a value that really wraps.
    ASSERT_GT(lines.size(), 2u);
    // Twenty bytes fit: the name and "=hex:" take 17 characters, twenty "00," take 60 and the
    // backslash one, 78 in all. A further byte would make 81, over the 80 that the limit below
    // allows beside the line end.
    EXPECT_EQ(lines[0], "\"QuickMacro\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\\\n");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with("  ")) << lines[i];
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 81u);
    std::string joined;
    for (const std::string& line : lines)
        joined += line;
    EXPECT_EQ(after.substr(start, joined.size()), joined);
}

// Checks the escaped spelling of each text and then reads that spelling back, so writing and
// reading are held to the same rules by one table.
TEST(RegistryTextTest, EscapesAsWineWritesThem)
{
    struct Case {
        std::u16string units;
        std::string escaped;
    };
    // Numeric escapes have no end mark, so their length depends on what follows. A zero before x
    // is \0, but before the digit 7 it is padded to \000, since \07 would read as one character.
    // In the same way \xe9 is enough before g or a space, while before 1 or f it needs four
    // digits. Control characters without a letter are octal, 1F being \37. The literal for zero
    // and 7 is split because "\07" would be a single character in C++ too.
    const Case cases[] = {
        {u"plain", "plain"},
        {u"a\\b\"c", "a\\\\b\\\"c"},
        {u"\t\n\r\a\b\v\f\x1B", "\\t\\n\\r\\a\\b\\v\\f\\e"},
        {std::u16string(u"\0x", 2), "\\0x"},
        {std::u16string(u"\0"
                        u"7",
                        2),
         "\\0007"},
        {u"\x01\x1F", "\\1\\37"},
        {u"テスト", "\\x30c6\\x30b9\\x30c8"},
        {u"\u00e91", "\\x00e91"}, // a hex digit follows: four digits
        {u"\u00e9f", "\\x00e9f"},
        {u"\u00e9g", "\\xe9g"},
        {u"\u00e9 ", "\\xe9 "},
        {u"\U0001F600", "\\xd83d\\xde00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        // The second argument lists the characters that need a backslash in this place: the quote
        // inside quoted text, the brackets inside a key header as in the last check.
        EXPECT_EQ(EscapeRegText(c.units, "\""), c.escaped);
        std::string quoted = c.escaped + "\"";
        // The position goes in at the start of the text and must come out just behind the closing
        // quote, which is where a caller goes on reading the line.
        std::size_t pos = 0;
        EXPECT_EQ(UnescapeRegText(quoted, pos, '"'), c.units);
        EXPECT_EQ(pos, quoted.size());
    }
    EXPECT_EQ(EscapeRegText(u"[a]", "[]"), "\\[a\\]");
}

// Spellings that the writer here does not produce but the reader must accept. This table goes one
// way only, as writing such a text again would give another spelling.
TEST(RegistryTextTest, ReadsWhatOtherWritersProduce)
{
    struct Case {
        std::string escaped;
        std::u16string units;
    };
    // The first row is the reason for the writer's padding: \xe91 is one unit, 0E91, and not e9
    // followed by 1. \101 is octal for 65, the letter A. A byte FF cannot occur in UTF-8 and is
    // taken as the unit 00FF, so such a file still reads.
    const Case cases[] = {
        {"\\xe91", u"\u0e91"}, // at most four digits, all taken
        {"\\x30C6", u"テ"},    // upper-case digits
        {"\\x41\\x", u"Ax"},   // \x without digits
        {"テスト", u"テスト"}, // raw UTF-8
        {"\\q\\[", u"q["},     // unknown escapes stand for themselves
        {"\\101", u"A"},       // octal
        {"\xff", u"\u00ff"},   // a byte that is not UTF-8 keeps its value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        std::string quoted = c.escaped + "\"";
        std::size_t pos = 0;
        EXPECT_EQ(UnescapeRegText(quoted, pos, '"'), c.units);
    }
    // Text without a closing quote gives no result at all, not the part read so far. In the second
    // text the final quote stands behind a backslash and so belongs to the text. The position is
    // set back in between, as the failed call may have moved it.
    std::size_t pos = 0;
    EXPECT_FALSE(UnescapeRegText("no end", pos, '"'));
    pos = 0;
    EXPECT_FALSE(UnescapeRegText("escaped end\\\"", pos, '"'));
}

// Carries one string through the whole path from UTF-8 to units, to escaped text in the file and
// back. It mixes backslashes, quotes, a tab, characters above ASCII, one followed by a hex digit,
// and one that needs two units.
TEST_F(RegistryStoreTest, StringsRoundTripThroughTheFile)
{
    const std::string text = "C:\\Tools\\ベルクイン \"x\"\t\u00e9"
                             "1\U0001F600";
    store.writeString(kPlugin, "Path", text);
    EXPECT_EQ(store.readString(kPlugin, "Path"), text);
    // The file must hold pure ASCII escapes. The accented letter is written \x00e91 because of the
    // 1 behind it, and the last character becomes its two surrogates, d83d and de00.
    EXPECT_THAT(ReadFile(file),
                HasSubstr("\"Path\"=\"C:\\\\Tools\\\\\\x30d9\\x30eb\\x30af\\x30a4\\x30f3 \\\"x\\\"\\t\\x00e91"
                          "\\xd83d\\xde00\"\n"));
}

// A missing file is the normal state before the first write, not an error. Reads and openKey
// without creation must leave the disk untouched.
TEST(RegistryStoreFileTest, MissingFileIsAnEmptyRegistryUntilTheFirstWrite)
{
    ScratchDir dir;
    const auto file = dir / "sub" / "folder" / "user.reg";
    RegistryStore store(file);
    EXPECT_FALSE(store.keyExists("Software"));
    EXPECT_FALSE(store.readValue("Software", "x"));
    EXPECT_FALSE(store.openKey("Software", false));
    EXPECT_FALSE(std::filesystem::exists(file));

    // The two folders on the way do not exist either and have to be made by the write.
    store.writeDword("Software\\Test", "n", 5);
    // A new file starts with the format line and a blank line before its first section. The number
    // 5 is stored low byte first, as 5 0 0 0.
    const std::string content = ReadFile(file);
    EXPECT_TRUE(content.starts_with("WINE REGISTRY Version 2\n\n[Software\\\\Test] ")) << content;
    EXPECT_EQ(store.readValue("Software\\Test", "n"), (RegValue{REG_DWORD, {5, 0, 0, 0}}));
}

// A file of no bytes has no format line, yet it is treated like a missing one, while other content
// without that line is refused as a fault.
TEST(RegistryStoreFileTest, AnEmptyFileIsAnEmptyRegistry)
{
    ScratchDir dir;
    WriteFile(dir / "user.reg", "");
    RegistryStore store(dir / "user.reg");
    store.writeString("A", "b", "c");
    EXPECT_EQ(store.readString("a", "B"), "c");
}

// A file that cannot be understood must stay as it is, because writing it from a partial reading
// would lose the user's other settings. Reading and each way of changing it have to throw, and the
// bytes are compared at the end.
TEST(RegistryStoreFileTest, UnparseableFileIsReportedAndNeverOverwritten)
{
    struct Case {
        std::string_view content;
        std::string_view message;
    };
    const Case cases[] = {
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n", "1 行目"},
        {"WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=hex:0g\n", "4 行目"},
        {"WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=\"unterminated\n", "4 行目"},
        {"WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=hex:01,\\\n", "値の続き"},
        {"WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=unknown:1\n", "4 行目"},
        {"WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=dword:\n", "4 行目"},
        {"WINE REGISTRY Version 2\n\n[Software\\\\A 1\n", "3 行目"},
        {"WINE REGISTRY Version 2\n\"v\"=\"x\"\n", "2 行目"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.content));
        ScratchDir dir;
        const auto file = dir / "user.reg";
        WriteFile(file, c.content);
        RegistryStore store(file);
        try {
            store.readValue("Software\\A", "v");
            ADD_FAILURE() << "read did not fail";
        } catch (const RegistryError& error) {
            // The user has to learn which file is meant, so the path must be in the text as well
            // as in the error object.
            EXPECT_THAT(error.what(), HasSubstr(file.string()));
            EXPECT_THAT(error.what(), HasSubstr(std::string(c.message)));
            EXPECT_EQ(error.file(), file);
        }
        // The changes name the damaged key and also an unrelated one, "Software\B": a fault
        // anywhere blocks changes everywhere in the file.
        EXPECT_THROW(store.writeString("Software\\A", "v", "new"), RegistryError);
        EXPECT_THROW(store.openKey("Software\\B", true), RegistryError);
        EXPECT_THROW(store.deleteKey("Software\\A"), RegistryError);
        EXPECT_EQ(ReadFile(file), c.content);
    }
}

// `actual` is `expected` where each "<t>" of it stands for a time: a run of
// hex digits, as the key lines and #time lines of a write hold.
bool MatchesWithTimes(std::string_view actual, std::string_view expected)
{
    // Walks both texts from mark to mark. For "A] 17" against "A] <t>", each followed by a line
    // end, the piece "A] " is compared and dropped, the two digits are dropped against the mark,
    // and the rest is compared exactly.
    constexpr std::string_view kTime = "<t>";
    for (;;) {
        const std::size_t at = expected.find(kTime);
        if (at == std::string_view::npos)
            return actual == expected;
        // Also rejects an `actual` shorter than the piece, since substr then yields less. Only
        // because of this may remove_prefix below cut off `at` characters without running past the
        // end.
        if (actual.substr(0, at) != expected.substr(0, at))
            return false;
        actual.remove_prefix(at);
        expected.remove_prefix(at + kTime.size());
        // The run is taken as long as it goes, so the text after a mark must not begin with a hex
        // digit or it would be swallowed. No digits at all is a mismatch, and so is a run reaching
        // the end of the text: a mark cannot be the last thing in `expected`.
        const std::size_t digits = actual.find_first_not_of("0123456789abcdef");
        if (digits == 0 || digits == std::string_view::npos)
            return false;
        actual.remove_prefix(digits);
    }
}

// One change to a file, and the file's bytes afterwards: the file as it
// was with only the lines the change concerns edited, every other byte as
// it was.
struct ChangeCase {
    // Becomes part of the test's name, so it must be unique within the table and made of letters
    // and digits.
    const char* name;
    std::string_view before; // empty: the data file wine-user.reg
    // The change itself; it may also make checks of its own between calls on the store.
    std::function<void(RegistryStore&)> change;
    // Each replaces the first place of its `from` in what the file was;
    // "<t>" in a `to` stands for the time a write sets.
    std::vector<std::pair<std::string_view, std::string_view>> edits;

    // Found by GoogleTest when it prints the parameter; without it the bytes of the struct would
    // be dumped.
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class RegistryChangeTest : public ::testing::TestWithParam<ChangeCase> { };

// Builds the expected text from the file as it was and the listed edits, runs the change, and
// compares the result with it. An empty list of edits thus states that the file must stay as it is
// to the last byte, times included.
TEST_P(RegistryChangeTest, ChangesOnlyWhatItConcerns)
{
    const ChangeCase& c = GetParam();
    ScratchDir dir;
    const auto file = dir / "user.reg";
    const std::string before = c.before.empty() ? ReadFile(std::filesystem::path(VELQUIN_TEST_DATA) / "wine-user.reg")
                                                : std::string(c.before);
    ASSERT_FALSE(before.empty());
    WriteFile(file, before);
    std::string expected = before;
    // The edits are made in turn on the text so far, so one edit must not put the next one's
    // search text in front of the intended place. An edit with an empty `to` removes lines.
    for (const auto& [from, to] : c.edits) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    }
    RegistryStore store(file);
    c.change(store);
    const std::string after = ReadFile(file);
    EXPECT_TRUE(MatchesWithTimes(after, expected)) << "got:\n" << after << "\nexpected:\n" << expected;
}

constexpr std::string_view kDefaultKey = "Software\\EmSoft\\EmEditor v3\\Config\\Default";

// The cases fix where lines go and which blank lines and comments belong to whom. New values
// follow the key's last value, above a comment that leads the next key. Deleting a key leaves that
// comment alone. Deleting X also takes the sections x\Y and X\Z, whatever their case and place,
// but not [N] standing between them. The final lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Changes, RegistryChangeTest,
    ::testing::Values(
        ChangeCase{"WritingTheSameValueAgainLeavesTheFileAlone",
                   {},
                   [](RegistryStore& store) {
                       // The same ten bytes the sample already holds. As no edits are listed, the
                       // write must notice this and leave the key's time alone too.
                       store.writeBinary(kCommon, "QuickMacro",
                                         std::vector<std::uint8_t>{0x02, 0, 0x01, 0, 0, 0x10, 0x02, 0, 0x61, 0});
                   },
                   {}},
        ChangeCase{
            "ReplacingAContinuedValueReplacesAllItsLines",
            {},
            [](RegistryStore& store) {
                // Three lines of hex become one dword line. Were only the first line replaced, the
                // two continuation lines would be left behind as stray text.
                store.writeDword(kDefaultKey, "Colors", 7);
                // Reads another value of the key through the same store, which has to find it
                // correctly after the number of lines in the section has changed.
                EXPECT_EQ(store.readValue(kDefaultKey, "NoTerm")->data, (std::vector<std::uint8_t>{0x41, 0, 0x42, 0}));
            },
            {{"Default] 1700000003\n#time=1da1b2c3d4e5f62\n", "Default] <t>\n#time=<t>\n"},
             {"\"Colors\"=hex:00,00,00,00,ff,ff,ff,00,80,80,80,00,c0,c0,c0,00,00,00,ff,00,00,ff,00,\\\n"
              "  00,ff,00,00,00,00,00,00,00,11,22,33,44,55,66,77,88,99,aa,bb,cc,dd,ee,ff,00,\\\n"
              "  01,02\n",
              "\"Colors\"=dword:00000007\n"}}},
        ChangeCase{"ANewValueGoesAfterTheKeysLastValue",
                   {},
                   [](RegistryStore& store) { store.writeString(kPlugin, "Extra", "x"); },
                   {{"ExecuteTARDO] 1700000004\n#time=1da1b2c3d4e5f63\n", "ExecuteTARDO] <t>\n#time=<t>\n"},
                    {"\"Path\"=\"C:\\\\Program Files\\\\Velquin\\\\\"\n",
                     "\"Path\"=\"C:\\\\Program Files\\\\Velquin\\\\\"\n\"Extra\"=\"x\"\n"}}},
        ChangeCase{"ANewValueGoesAboveTheCommentOfTheNextKey",
                   {},
                   [](RegistryStore& store) { store.writeString(kCommon, "Extra", "x"); },
                   {{"Common] 1700000002\n#time=1da1b2c3d4e5f61\n", "Common] <t>\n#time=<t>\n"},
                    {"@=\"default\"\n", "@=\"default\"\n\"Extra\"=\"x\"\n"}}},
        ChangeCase{"DeletingAKeyKeepsTheCommentAboveTheNext",
                   {},
                   [](RegistryStore& store) { store.deleteKey(kCommon); },
                   {{"[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] 1700000002\n#time=1da1b2c3d4e5f61\n"
                     "\"Font\"=str(2):\"%SystemRoot%\\\\Fonts\\\\msgothic.ttc\"\n"
                     "\"History\"=str(7):\"C:\\\\a.txt\\0C:\\\\b.txt\\0\"\n"
                     "\"QuickMacro\"=hex:02,00,01,00,00,10,02,00,61,00\n"
                     "\"Sizes\"=hex(b):01,00,00,00,00,00,00,00\n"
                     "\"Title\"=\"EmEditor \\x30c6\\x30b9\\x30c8 \\\"v3\\\"\"\n"
                     "@=\"default\"\n\n",
                     ""}}},
        ChangeCase{"ANewKeyIsAppendedWithItsTimeOnce",
                   {},
                   [](RegistryStore& store) {
                       // In a lambda a fatal check ends the lambda only; the comparison of the
                       // file still follows.
                       ASSERT_TRUE(store.openKey("Software\\New\\Key", true));
                       // Taken after the first creation, so the second one is compared with a file
                       // that already holds the key and its time.
                       const std::string after = ReadFile(store.file());
                       EXPECT_TRUE(store.keyExists("software\\new\\key"));
                       EXPECT_TRUE(store.openKey("Software\\New\\Key", true));
                       EXPECT_EQ(ReadFile(store.file()), after) << "creating it again writes nothing";
                   },
                   {{"\"d:\"=\"cdrom\"\n", "\"d:\"=\"cdrom\"\n\n[Software\\\\New\\\\Key] <t>\n#time=<t>\n"}}},
        ChangeCase{"DeletingNeighbouringKeysKeepsTheNextOne",
                   "WINE REGISTRY Version 2\n\n[X] 1\n\"a\"=\"1\"\n\n\n\n[x\\\\Y] 1\n\"b\"=\"2\"\n"
                   "[N] 1\n\"c\"=\"3\"\n\n[X\\\\Z] 1\n\"d\"=\"4\"\n",
                   [](RegistryStore& store) { store.deleteKey("X"); },
                   {{"[X] 1\n\"a\"=\"1\"\n\n\n\n[x\\\\Y] 1\n\"b\"=\"2\"\n", ""}, {"\n[X\\\\Z] 1\n\"d\"=\"4\"\n", ""}}},
        ChangeCase{"DeletingTheFirstKeyKeepsTheCommentAboveTheNext",
                   "WINE REGISTRY Version 2\n[A] 1\n\"a\"=\"1\"\n\n; about B\n[B] 1\n\"b\"=\"2\"\n",
                   [](RegistryStore& store) { store.deleteKey("A"); },
                   {{"[A] 1\n\"a\"=\"1\"\n\n", ""}}},
        ChangeCase{"TheOlderStrSpellingOfTextIsReadAndKept",
                   "WINE REGISTRY Version 2\n\n[A] 1\n\"s\"=str:\"a\\\\b\"\n\"t\"=\"1\"\n",
                   [](RegistryStore& store) {
                       // "str:" is an older spelling for plain text and reads like a bare quoted
                       // string. Changing the neighbour "t" afterwards must not respell this line.
                       EXPECT_EQ(store.readValue("A", "s"), (RegValue{REG_SZ, Utf16(u"a\\b")}));
                       store.writeString("A", "t", "2");
                   },
                   {{"[A] 1\n", "[A] <t>\n"}, {"\"t\"=\"1\"", "\"t\"=\"2\""}}},
        ChangeCase{
            "UnknownLinesAndLineEndsAreKept",
            "WINE REGISTRY Version 2\r\n[Software\\\\A] 1\r\n#class=\"x\"\r\nsomething odd\r\n"
            "\"v\"=\"1\"\r\n\"w\"=\"2\"",
            [](RegistryStore& store) {
                // The last value has no line end in the file and must still be readable.
                EXPECT_EQ(store.readString("Software\\A", "w"), "2");
                // To add a line, the write first has to end the unfinished last line, with CR LF
                // as in the rest of the file. The unknown line and the #class line in the section
                // stay where they are.
                store.writeString("Software\\A", "n", "3");
            },
            {{"[Software\\\\A] 1\r\n", "[Software\\\\A] <t>\r\n"}, {"\"w\"=\"2\"", "\"w\"=\"2\"\r\n\"n\"=\"3\"\r\n"}}}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

// The line end is taken from the file as it stands. The three writes cover the ways lines come
// into being: a replaced line, a value that wraps, and a whole new section.
TEST(RegistryStoreFileTest, ACrLfFileKeepsCrLfInEveryLineWritten)
{
    ScratchDir dir;
    const auto file = dir / "user.reg";
    WriteFile(file, "WINE REGISTRY Version 2\r\n\r\n[Software\\\\A] 1\r\n\"v\"=\"1\"\r\n");
    RegistryStore store(file);
    store.writeString("Software\\A", "v", "changed");                           // a rewritten value
    store.writeBinary("Software\\A", "b", std::vector<std::uint8_t>(40, 0xAB)); // continued lines
    store.writeDword("Software\\B", "d", 7);                                    // a new key
    const std::string after = ReadFile(file);
    EXPECT_NE(after.find("\"v\"=\"changed\"\r\n"), std::string::npos) << after;
    // Counts line feeds that have no carriage return in front. One is enough to show that some
    // line was written with the wrong ending, whichever write made it.
    std::size_t bare = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] == '\n' && (i == 0 || after[i - 1] != '\r'))
            ++bare;
    EXPECT_EQ(bare, 0u) << after;
    EXPECT_EQ(store.readString("Software\\A", "v"), "changed");
    EXPECT_EQ(store.readValue("Software\\A", "b")->data, std::vector<std::uint8_t>(40, 0xAB));
    EXPECT_EQ(store.readValue("Software\\B", "d")->data, (std::vector<std::uint8_t>{7, 0, 0, 0}));
}

// A value may continue onto a blank line; that line stays the value's when
// a value is added after it or the key after it is deleted.
TEST(RegistryStoreFileTest, ABlankContinuationLineStaysWithItsValue)
{
    ScratchDir dir;
    const auto file = dir / "user.reg";
    // The value ends in a continuation mark, so the line holding one space belongs to it, and the
    // empty line after that is the separator before the next key.
    const std::string content = "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=hex:01,02,\\\n \n\n"
                                "[Software\\\\B] 1\n\"w\"=dword:00000001\n";
    WriteFile(file, content);
    RegistryStore store(file);
    // Tidying blank lines above the deleted key must stop at the separator. Taking the line with
    // the space as well would leave a value whose continuation is missing, and the file would no
    // longer parse.
    store.deleteKey("Software\\B");
    EXPECT_EQ(store.readValue("Software\\A", "v")->data, (std::vector<std::uint8_t>{1, 2}));
    // The new value has to go below the continuation line. Placed directly after the mark, it
    // would be read as the next part of the hex list.
    store.writeDword("Software\\A", "n", 3);
    EXPECT_EQ(store.readValue("Software\\A", "v")->data, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(store.readValue("Software\\A", "n")->data, (std::vector<std::uint8_t>{3, 0, 0, 0}));
    EXPECT_FALSE(store.keyExists("Software\\B"));
}

// A last line ending in a lone CR gets only the LF it lacks.
TEST(RegistryStoreFileTest, ALastLineEndingInALoneCrStaysReadable)
{
    ScratchDir dir;
    const auto file = dir / "user.reg";
    // The final line has its carriage return but not its line feed, as after a cut-off write.
    WriteFile(file, "WINE REGISTRY Version 2\r\n\r\n[Software\\\\A] 1\r\n\"v\"=hex:01,02\r");
    RegistryStore store(file);
    // Appending a section needs the last line ended first. Adding a full CR LF would leave two
    // carriage returns behind the hex list; only the line feed may be added.
    store.writeDword("Software\\B", "d", 7);
    store.writeDword("Software\\A", "w", 8);
    EXPECT_EQ(store.readValue("Software\\A", "v")->data, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(store.readValue("Software\\B", "d")->data, (std::vector<std::uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(store.readValue("Software\\A", "w")->data, (std::vector<std::uint8_t>{8, 0, 0, 0}));
}

// Opening a FIFO that has no writer for plain reading blocks, and /dev/zero never ends. The store
// has to look at the kind of file before reading its content, or this test would hang instead of
// failing.
TEST(RegistryStoreFileTest, AFileThatIsNoRegularFileIsReportedByName)
{
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.reg").c_str(), 0600), 0);
    for (const std::filesystem::path& file : {dir / "fifo.reg", std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(file.string());
        RegistryStore store(file);
        try {
            store.readValue("Software\\A", "v");
            FAIL() << "no error";
        } catch (const RegistryError& error) {
            // Compares the whole message, not a part: the path and the reason, that it is not a
            // regular file.
            EXPECT_EQ(std::string(error.what()),
                      "レジストリファイル " + file.string() + " を読み込めません（通常のファイルではありません）");
        }
    }
    // Writing refuses too, and makes nothing beside it.
    EXPECT_THROW(RegistryStore(dir / "fifo.reg").writeDword("Software\\A", "v", 1), RegistryError);
    // One entry, the FIFO itself: the refused write left no temporary file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// A Wine prefix may keep its registry behind a link. A write that put a new file at the link's own
// path would turn the link into a regular file and leave the real one stale.
TEST(RegistryStoreFileTest, WritesThroughASymlinkKeepingTheLinkAndMode)
{
    ScratchDir dir;
    const auto real = dir / "prefix" / "user.reg";
    std::filesystem::create_directories(real.parent_path());
    WriteFile(real, "WINE REGISTRY Version 2\n");
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, dir / "link.reg");

    RegistryStore store(dir / "link.reg");
    store.writeString("Software\\A", "v", "x");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.reg"));
    // Reads by the real path through a fresh store, which proves that the data reached the target
    // and not just something reachable by the link.
    EXPECT_EQ(RegistryStore(real).readString("Software\\A", "v"), "x");
    struct stat info { };
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type. The mode was set with chmod,
    // which the umask does not alter, so exactly 0640 has to survive the write.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(RegistryStoreFileTest, UnwritableFolderIsReportedAndTheFileKept)
{
    // Root passes over permission bits, so the write would succeed and the test would fail for no
    // fault of the store.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    ScratchDir dir;
    const auto file = dir / "user.reg";
    const std::string content = "WINE REGISTRY Version 2\n\n[A] 1\n\"v\"=\"old\"\n";
    WriteFile(file, content);
    ::chmod(dir.path().c_str(), 0555);
    // Only the folder has lost its write permission by now. The refusal expected below therefore
    // shows that a write depends on the folder and not on the file's mode alone.
    RegistryStore store(file);
    try {
        store.writeString("A", "v", "new");
        ADD_FAILURE() << "write did not fail";
    } catch (const RegistryError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file.string()));
    }
    ::chmod(dir.path().c_str(), 0755);
    // The folder's mode has been put back just before, because entries of a folder without write
    // permission cannot be removed when the scratch folder is cleaned up.
    EXPECT_EQ(ReadFile(file), content);
}

// Writes that fail whoever runs them, root too: each is reported by the
// file's name with the reason, and nothing is changed or left behind.
struct UnwritableCase {
    // Used in the test's name, with the same limits as for ChangeCase.
    const char* name;
    // Makes the obstacle in `dir` and gives the file the store is for.
    std::function<std::filesystem::path(const ScratchDir& dir)> make;
    // The message; {file} stands for the store's file, {dir} for the folder,
    // {proc} for the reason a new file in /proc is refused.
    std::string message;
    // The default leaves the process's limit as it is, because the test takes the smaller of this
    // and the limit in force.
    rlim_t fileSizeLimit = RLIM_INFINITY; // in effect for the write

    friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

// The contents of the scratch folder, each entry with what it holds.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder)
{
    // Entries are kept sorted by name, so two snapshots compare equal whatever order the system
    // lists them in. For a folder only the number of its entries is recorded, not what they hold.
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Asked first, because the other questions follow links: a link to a folder would count as
        // a folder, and one whose target is missing could not be read as a file.
        if (entry.is_symlink())
            contents[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            contents[name] = "folder of " + std::to_string(Contents(entry.path()).size());
        else
            contents[name] = ReadFile(entry.path());
    }
    return contents;
}

class UnwritableRegistryTest : public ::testing::TestWithParam<UnwritableCase> { };

// Sets up the obstacle, works out the message expected on this system, tries a write too large for
// the smallest limit in the table, and compares both the message and the folder's contents.
TEST_P(UnwritableRegistryTest, IsReportedAndNothingChanges)
{
    const UnwritableCase& c = GetParam();
    ScratchDir dir;
    const std::filesystem::path file = c.make(dir);
    // Taken after the obstacle is made, so what the case itself put there does not count as a
    // change.
    const auto before = Contents(dir.path());
    std::string message = c.message;
    // What the system says to a new file in /proc, unnamed and then named:
    // root and other users are told different reasons.
    std::string procReason;
    // Asks the running system for the reason instead of fixing it in the table, as it depends on
    // the user. The call is expected to fail, and errno is read right after it, before another
    // call can overwrite it.
    if (::open("/proc", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600) >= 0)
        FAIL() << "/proc took a new file";
    procReason = std::strerror(errno);
    // This error says only that the file system has no unnamed files, which is not yet the reason
    // a file is refused. The second attempt, with a name, brings that reason out; the process
    // number keeps the name from meeting an existing one.
    if (errno == EOPNOTSUPP) {
        if (::open(("/proc/velquin-probe-" + std::to_string(::getpid())).c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
            >= 0)
            FAIL() << "/proc took a new file";
        procReason = std::strerror(errno);
    }
    // Fills the marks into the message, repeating for each until none is left. So "{dir}/prefix"
    // becomes the scratch folder's path followed by "/prefix". A replacement that held its own
    // mark would keep the loop from ending.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"{file}", file.string()},
                                   std::pair<std::string, std::string>{"{dir}", dir.path().string()},
                                   std::pair<std::string, std::string>{"{proc}", procReason}})
        for (std::size_t at; (at = message.find(from)) != std::string::npos;)
            message.replace(at, from.size(), to);

    RegistryStore store(file);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    // Lowers the soft limit only, and never raises it. As the hard limit stays, the old value can
    // be set again without special rights.
    limited.rlim_cur = std::min(old.rlim_cur, c.fileSizeLimit);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Stays empty when nothing is thrown, and the comparison with the message then fails, so a
    // write that wrongly succeeds is caught without a separate check.
    std::optional<std::string> what;
    try {
        // 100000 characters are far beyond the limit of 4096 bytes. A write past that limit raises
        // SIGXFSZ, which by default ends the process, so the expected message can only arrive if
        // the signal is kept from taking effect.
        store.writeString(kCommon, "Large", std::string(100000, 'x'));
    } catch (const RegistryError& error) {
        what = error.what();
        EXPECT_EQ(error.file(), file);
    }
    // Put back before the checks, since the limit holds for the whole process and would affect
    // files written by later tests or by the test program itself.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_EQ(what, message);
    EXPECT_EQ(Contents(dir.path()), before);
}

// The cases fail at different stages: with a path that cannot exist, when the new file is made,
// while it is being filled, and, for a folder in the file's place, already when the registry is
// read. The last one therefore carries the message about reading although the call was a write.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, UnwritableRegistryTest,
    ::testing::Values(
        UnwritableCase{"AFolderOnTheWayIsAFile",
                       [](const ScratchDir& dir) {
                           WriteFile(dir / "prefix", "a file, not a folder");
                           return dir / "prefix" / "user.reg";
                       },
                       "レジストリファイル {file} に書き込めません（{dir}/prefix: Not a directory）"},
        // /proc takes no new files, named or unnamed, even from root.
        UnwritableCase{"TheFolderTakesNoNewFile",
                       [](const ScratchDir& dir) {
                           // The link's target does not exist, so reading finds an empty registry
                           // and the failure comes from making the file. The write follows the
                           // link into /proc, which is where the refusal has to come from.
                           std::filesystem::create_symlink("/proc/velquin-test-" + std::to_string(::getpid()) + ".reg",
                                                           dir / "user.reg");
                           return dir / "user.reg";
                       },
                       "レジストリファイル {file} に書き込めません（{proc}）"},
        UnwritableCase{"TheFileSizeLimitIsReached",
                       [](const ScratchDir& dir) {
                           // A small valid file with an old value, well under the limit, so it can
                           // be read and its survival can be checked.
                           WriteFile(dir / "user.reg", "WINE REGISTRY Version 2\n\n[A] 1\n\"v\"=\"old\"\n");
                           return dir / "user.reg";
                       },
                       "レジストリファイル {file} に書き込めません（ファイルの大きさの上限を超えます）", 4096},
        UnwritableCase{"AFolderInItsPlace",
                       [](const ScratchDir& dir) {
                           std::filesystem::create_directory(dir / "user.reg");
                           return dir / "user.reg";
                       },
                       "レジストリファイル {file} を読み込めません（通常のファイルではありません）"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& param) { return std::string(param.param.name); });

// A file over the limit (made sparse, so at once) is refused by name for
// reading and for writing, and never rewritten.
TEST(RegistryStoreFileTest, AFileOverItsSizeLimitIsRefusedAndKept)
{
    ScratchDir dir;
    const auto file = dir / "user.reg";
    WriteFile(file, "WINE REGISTRY Version 2\n");
    // One byte more than the largest size allowed, the nearest size that must be refused. Growing
    // a file this way writes no data, so the test needs neither the time nor the disk space.
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(kRegistryFileMaxSize + 1)), 0);
    struct stat before { };
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string message = "レジストリファイル " + file.string()
        + " を読み込めません（ファイルが大きすぎます。上限は 1024 MiB です）";
    RegistryStore store(file);
    // Reading, writing a value and creating a key all need the file's content first, so the three
    // must fail with the same message, the one about reading.
    for (const auto& call : std::vector<std::function<void()>>{[&] { store.readValue("Software\\A", "v"); },
                                                               [&] { store.writeDword("Software\\A", "v", 1); },
                                                               [&] { store.openKey("Software\\B", true); }}) {
        try {
            call();
            ADD_FAILURE() << "not refused";
        } catch (const RegistryError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
    // Together these tell both ways of rewriting apart: a new inode would mean that the file was
    // replaced, a new modification time or size that it was written in place.
    struct stat after { };
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// A file of two sections for one key (the later value wins), a key whose name
// needs decoding, and values of every kind.
constexpr std::string_view kLazyFile = "WINE REGISTRY Version 2\n"
                                       "\n"
                                       "[Software\\\\A] 1\n"
                                       "#time=1\n"
                                       "\"s\"=\"one\"\n"
                                       "\"Bin\"=hex:01,02,03,\\\n"
                                       "  04\n"
                                       "\"d\"=dword:00000007\n"
                                       "\n"
                                       "[Software\\\\\\x30e1\\\\B] 2\n"
                                       "\"m\"=str(7):\"x\\0y\"\n"
                                       "\n"
                                       "[software\\\\a] 3\n"
                                       "\"S\"=\"two\"\n"
                                       "@=\"default\"\n";

// Each value of kLazyFile: key, name and what it reads as.
std::vector<std::tuple<std::string, std::string, std::optional<RegValue>>> LazyValues(const RegistryStore& store)
{
    // Reads five values in a fixed order, so two lists can be compared index by index: 0 is "s", 1
    // "bin", 2 "d", 3 the default value and 4 "m". The names differ in case from the file on
    // purpose, and the bytes E3 83 A1 are the UTF-8 form of the character written \x30e1 there.
    std::vector<std::tuple<std::string, std::string, std::optional<RegValue>>> values;
    for (const auto& [key, name] : std::vector<std::pair<std::string, std::string>>{{"Software\\A", "s"},
                                                                                    {"Software\\A", "bin"},
                                                                                    {"Software\\A", "d"},
                                                                                    {"Software\\A", ""},
                                                                                    {"Software\\\xE3\x83\xA1\\B", "m"}})
        values.emplace_back(key, name, store.readValue(key, name));
    return values;
}

// One change and the value it is allowed to affect. The key and name are compared exactly with the
// spellings in LazyValues, so they must be written as there, even when the change itself uses
// another case: the deletion of "S" is listed as "s".
struct LazyChange {
    const char* name;
    std::function<void(RegistryStore&)> change;
    std::string key;   // the value it concerns
    std::string value; // empty: a whole key
};

// After one change every other value reads as before: through the store
// that made the change (which keeps the file parsed) and through a new one.
TEST(RegistryStoreFileTest, OtherValuesReadAsBeforeAfterAChange)
{
    // The changes make the text longer, shorter, or add to its end, and so shift the places of
    // later values in different ways. "new" and "Software\C" match nothing in the list, so for
    // these all five values must be unchanged.
    const LazyChange changes[] = {
        {"SetString", [](RegistryStore& s) { s.writeString("Software\\A", "s", "three"); }, "Software\\A", "s"},
        {"SetLongerBinary",
         [](RegistryStore& s) { s.writeBinary("Software\\A", "Bin", std::vector<std::uint8_t>(200, 0xAB)); },
         "Software\\A", "bin"},
        {"SetNew", [](RegistryStore& s) { s.writeDword("Software\\A", "new", 1); }, "Software\\A", "new"},
        {"DeleteValue", [](RegistryStore& s) { s.deleteValue("Software\\A", "S"); }, "Software\\A", "s"},
        {"DeleteKey", [](RegistryStore& s) { s.deleteKey("Software\\\xE3\x83\xA1\\B"); }, "Software\\\xE3\x83\xA1\\B",
         ""},
        {"NewKey", [](RegistryStore& s) { s.openKey("Software\\C", true); }, "Software\\C", ""},
    };
    for (const LazyChange& c : changes) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto file = dir / "user.reg";
        WriteFile(file, kLazyFile);
        RegistryStore store(file);
        // Reading first makes the store hold the parsed file when the change comes; a store that
        // had read nothing would leave its own bookkeeping untested.
        const auto before = LazyValues(store);
        // Both sections for the key hold this name, as "s" and "S". The later one wins, hence
        // "two" and not "one".
        EXPECT_EQ(std::get<2>(before[0]), (RegValue{REG_SZ, Utf16(u"two")}));
        EXPECT_EQ(std::get<2>(before[1]), (RegValue{REG_BINARY, {1, 2, 3, 4}}));
        EXPECT_EQ(std::get<2>(before[4]), (RegValue{REG_MULTI_SZ, Utf16(std::u16string_view(u"x\0y", 3))}));
        c.change(store);
        // Opened after the change, so it knows the file only from the text now on disk. A
        // difference between the two readers would mean that the first store's picture has drifted
        // from its file.
        const RegistryStore fresh(file);
        const RegistryStore* readers[] = {&store, &fresh};
        for (const RegistryStore* reader : readers) {
            const auto after = LazyValues(*reader);
            for (std::size_t i = 0; i < before.size(); ++i) {
                const auto& [key, name, value] = before[i];
                // An empty name stands for the whole key, so deleting a key excuses every value in
                // it, while a change to one value excuses that value alone.
                const bool concerned = key == c.key && (c.value.empty() || name == c.value);
                if (!concerned) {
                    EXPECT_EQ(std::get<2>(after[i]), value) << key << " " << name;
                }
            }
        }
    }
}

TEST(RegistryStoreFileTest, AStoreSeesWhatAnotherWriterChanged)
{
    ScratchDir dir;
    const auto file = dir / "user.reg";
    WriteFile(file, kLazyFile);
    RegistryStore store(file);
    // Makes the store hold a reading of the file, which the writes below then make stale.
    ASSERT_EQ(store.readString("Software\\A", "s"), "two");
    // Another writer: a store of its own, then the file written by hand with
    // the same size (the bytes, not the size or time, tell the change).
    RegistryStore(file).writeString("Software\\A", "s", "TWO");
    EXPECT_EQ(store.readString("Software\\A", "s"), "TWO");
    std::string content = ReadFile(file);
    // Five characters for five: the size stays the same and cannot give the change away.
    content.replace(content.find("\"TWO\""), 5, "\"owt\"");
    WriteFile(file, content);
    EXPECT_EQ(store.readString("Software\\A", "s"), "owt");
    // A write goes on from what the file holds now, not what was read.
    store.writeDword("Software\\A", "d", 9);
    // Searched without the value's name, since the section may spell it in either case. The text
    // from the other writer has to survive this store's own write to a different value.
    EXPECT_THAT(ReadFile(file), HasSubstr("=\"owt\"\n"));
    EXPECT_EQ(RegistryStore(file).readValue("Software\\A", "d"), (RegValue{REG_DWORD, {9, 0, 0, 0}}));
    // A file that was broken after a read is reported, not the old reading.
    WriteFile(file, std::string(kLazyFile) + "\"bad\"=hex:zz\n");
    // The damaged line stands at the end, far from the value asked for. Answering from the earlier
    // reading would hide the fault, and writing from it would overwrite the file.
    EXPECT_THROW(store.readValue("Software\\A", "s"), RegistryError);
    EXPECT_THROW(store.writeString("Software\\A", "s", "x"), RegistryError);
}

// Sets the file's modification time an hour back, as a user.reg last written
// by Wine long before; its change time stays now.
void MakeOld(const std::filesystem::path& file)
{
    struct stat status { };
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The access time is passed on as it was and the modification time moves back by 3600 seconds.
    // A caller cannot set the change time this way; the system sets it to the present.
    const struct timespec times[2] = {status.st_atim, {status.st_mtim.tv_sec - 3600, status.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// A store does not read an unchanged old file again; these are the changes
// that must still be seen without reading it: each leaves the file's size
// and modification time as they were.
TEST(RegistryStoreFileTest, AStoreSeesChangesThatKeepSizeAndModificationTime)
{
    ScratchDir dir;
    const auto file = dir / "user.reg";
    WriteFile(file, kLazyFile);
    // Done before the first read, so that the store sees an old file and takes its shortcut of not
    // reading again. With a fresh file the test would pass without touching that path.
    MakeOld(file);
    RegistryStore store(file);
    ASSERT_EQ(store.readString("Software\\A", "s"), "two");

    // Runs a change and then sets the former times again, leaving only the inode and the change
    // time as signs of it. Each use must also keep the length of the text, or the size would give
    // it away.
    const auto keepingTheTime = [&](const std::function<void()>& change) {
        struct stat before { };
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        change();
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    // Rewritten in place: the same inode, the same size; only the change
    // time tells.
    keepingTheTime([&] {
        std::string content = ReadFile(file);
        content.replace(content.find("\"two\""), 5, "\"TWO\"");
        WriteFile(file, content);
    });
    EXPECT_EQ(store.readString("Software\\A", "s"), "TWO");
    // Replaced by another file (a copy that kept its times): another inode.
    keepingTheTime([&] {
        std::string content = ReadFile(file);
        content.replace(content.find("\"TWO\""), 5, "\"owt\"");
        WriteFile(dir / "other.reg", content);
        // The rename puts the other file in place in one step. The times set afterwards are those
        // of the file it replaced, so size and modification time agree with what the store
        // remembers.
        std::filesystem::rename(dir / "other.reg", file);
    });
    EXPECT_EQ(store.readString("Software\\A", "s"), "owt");
    // A write goes on from that file.
    store.writeDword("Software\\A", "d", 9);
    EXPECT_THAT(ReadFile(file), HasSubstr("=\"owt\"\n"));
}

// Quoted names and texts end at the first quote behind an even run of
// backslashes, wherever it falls in the scan's sixteen-byte steps.
TEST(RegistryDocumentTest, QuotesEndBehindEvenRunsOfBackslashes)
{
    struct Case {
        std::string_view written; // between the quotes of a value, as in the file
        std::u16string_view reads;
    };
    // In the fourth row three backslashes precede the quote: two make one backslash and the third
    // escapes the quote, so the text goes on. The last row ends in a pair, directly before the
    // real closing quote, which must not be mistaken for an escaped one.
    const Case cases[] = {
        {"a\\\\b", u"a\\b"},
        {"\\\\", u"\\"},
        {"say \\\"hi\\\"", u"say \"hi\""},
        {"\\\\\\\"", u"\\\""},
        {"C:\\\\windows\\\\system32\\\\drivers\\\\etc\\\\", u"C:\\windows\\system32\\drivers\\etc\\"},
    };
    for (const Case& c : cases) {
        // Twenty lengths of padding move each backslash and quote through all sixteen offsets of a
        // step, including runs split between two steps.
        for (std::size_t pad = 0; pad < 20; ++pad) {
            const std::string padding(pad, 'p');
            SCOPED_TRACE(std::string(c.written) + " after " + std::to_string(pad));
            // The same text serves as name and as data, so one parse covers finding the end of
            // both.
            const std::string name = padding + std::string(c.written);
            const RegistryDocument doc = RegistryDocument::parse("WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\""
                                                                 + name + "\"=\"" + name + "\"\n");
            // The padding is plain ASCII and can be widened character by character. The lookup
            // below needs the name as UTF-8, the stored data needs the units with a terminator, so
            // both are made from this one string.
            std::u16string units(padding.begin(), padding.end());
            units += c.reads;
            const std::string utf8 = UnitsToUtf8(units);
            const std::optional<RegValue> value = doc.value("Software\\A", utf8);
            ASSERT_TRUE(value.has_value());
            units.push_back(u'\0');
            RegValue expected{REG_SZ, {}};
            AppendUnitBytes(expected.data, units);
            EXPECT_EQ(*value, expected);
        }
    }
    // A quote behind an odd run is no end: the text goes on to the line's end.
    EXPECT_THROW(
        RegistryDocument::parse(std::string_view("WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=\"x\\\"\n")),
        RegistryParseError);
}

// A hex list is checked byte for byte however it is read: a wrong byte at
// any place of a long line is found (on its line), capitals are hex digits.
TEST(RegistryDocumentTest, EveryByteOfALongHexListIsChecked)
{
    // 25 bytes from a0 to aF and round again, then ff: 26 bytes in 77 characters. Used on two
    // lines this gives the 52 bytes checked below, and index 11 is "aB", a small and a capital
    // digit together.
    std::string list;
    for (int i = 0; i < 25; ++i)
        list += "a" + std::string(1, "0123456789ABCDEF"[i % 16]) + ",";
    list += "ff";
    const std::string head = "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=hex:";
    const RegistryDocument doc = RegistryDocument::parse(head + list + ",\\\n  " + list + "\n");
    const std::optional<RegValue> value = doc.value("Software\\A", "v");
    ASSERT_TRUE(value.has_value());
    ASSERT_EQ(value->data.size(), 52u);
    EXPECT_EQ(value->data[11], 0xAB);
    for (std::size_t at = 0; at < list.size(); ++at) {
        // The wrong characters are near misses: g and G come right after the last hex letters, the
        // full stop is close to the comma, and 80 has its high bit set, which a signed comparison
        // could misjudge. They are tried in place of commas as well as digits.
        for (const char wrong : {'g', ';', '\x80', 'G', '.'}) {
            std::string broken = list;
            broken[at] = wrong;
            SCOPED_TRACE(broken);
            try {
                RegistryDocument::parse(head + list + ",\\\n  " + broken + "\n");
                ADD_FAILURE() << "accepted";
            } catch (const RegistryParseError& error) {
                EXPECT_EQ(error.line(), 5u);
            }
        }
    }
}

TEST(RegistryDocumentTest, KeysAreFoundHoweverTheirNameIsWritten)
{
    struct Case {
        std::string_view header; // as written in the file
        std::string_view asked;
        bool same;   // value() finds it
        bool exists; // keyExists
    };
    // value() needs a section for exactly the key asked for, while keyExists() is also satisfied
    // by one below it. Backslashes at either end of a name are ignored, even several, but a
    // doubled one inside makes another key: it is found only when asked for with the same
    // doubling. Names are compared after decoding, so So\x66tware is Software.
    const Case cases[] = {
        {"Software\\\\A", "software\\a", true, true},
        {"\\\\Software\\\\A\\\\", "Software\\A", true, true},
        {"Software\\\\A\\\\B", "Software\\A", false, true},
        {"Software\\\\AB", "Software\\A", false, false},
        {"Software\\\\A\\\\\\\\", "Software\\A", true, true},
        {"Software\\\\\\x30e1", "software\\\xE3\x83\xA1", true, true},
        {"Software\\\\\\x30e1\\\\X", "software\\\xE3\x83\xA1", false, true},
        {"So\\x66tware\\\\A", "Software\\A", true, true},
        {"Software\\\\A", "Software\\A\\B", false, false},
        {"SOFTWARE\\\\a", "software\\A", true, true},
        {"Software\\\\\\\\A", "Software\\A", false, false},
        {"Software\\\\\\\\A", "Software\\\\A", true, true},
        {"Software\\\\B", "Software\\A", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " / " + std::string(c.asked));
        const RegistryDocument doc = RegistryDocument::parse("WINE REGISTRY Version 2\n\n[" + std::string(c.header)
                                                             + "] 1\n\"v\"=dword:00000001\n");
        EXPECT_EQ(doc.value(c.asked, "v").has_value(), c.same);
        EXPECT_EQ(doc.keyExists(c.asked), c.exists);
    }
}

} // namespace
} // namespace velquin

namespace velquin {
namespace {

// A file of many megabytes is read and checked in parts at once; what it
// reads as, and where a fault is reported, must not depend on that.
class LargeRegistryFileTest : public ::testing::Test {
protected:
    static constexpr int kKeys = 60000; // about 9 MB

    // Gives eight lines for key k: a blank one, the header, the time, "Text", three lines of "Bin"
    // and "Number". The last byte of "Bin" depends on whether k is odd and "Number" on its last
    // digit, so a value taken from the wrong key can be told. The tests below count on this order
    // of lines.
    static std::string keyLines(int k)
    {
        std::string lines = "\n[Software\\\\Large\\\\K" + std::to_string(k) + "] 1700000000\n#time=1d9a0b0c0d0e0f0\n";
        lines += "\"Text\"=\"C:\\\\windows\\\\K" + std::to_string(k) + " \\\"q\\\"\"\n";
        lines += "\"Bin\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,\\\n";
        lines += "  18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,2f,30,\\\n";
        lines += "  " + std::string(k % 2 ? "31" : "32") + "\n";
        // Pads the single digit to the eight that a dword is written with, so 7 becomes 00000007.
        lines += "\"Number\"=dword:" + std::string(8 - std::to_string(k % 10).size(), '0') + std::to_string(k % 10)
            + "\n";
        return lines;
    }

    // The file, and the number of the first line of each key.
    static std::pair<std::string, std::vector<std::size_t>> file()
    {
        std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\n\n#arch=win64\n";
        std::vector<std::size_t> lines;
        std::size_t line = 5;
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = keyLines(k);
            lines.push_back(line + 1); // after its blank line
            line += static_cast<std::size_t>(std::count(key.begin(), key.end(), '\n'));
            text += key;
        }
        return {text, lines};
    }
};

TEST_F(LargeRegistryFileTest, ReadsEveryKeyAsTheWholeFileSays)
{
    const auto [text, lines] = file();
    // Guards the purpose of the test: a text that shrank below this size might be read in one
    // piece and prove nothing about parts.
    ASSERT_GT(text.size(), std::size_t{8} << 20);
    const RegistryDocument doc = RegistryDocument::parse(text);
    // Checks a sample, since looking up all keys would take long. The odd step makes k alternate
    // between odd and even and changes its last digit, so the differing bytes are exercised.
    for (int k = 0; k < kKeys; k += 997) {
        const std::string key = "software\\large\\k" + std::to_string(k);
        SCOPED_TRACE(key);
        const std::optional<RegValue> number = doc.value(key, "Number");
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(number->data[0], k % 10);
        const std::optional<RegValue> bin = doc.value(key, "Bin");
        ASSERT_TRUE(bin.has_value());
        // 24, 25 and 1 bytes on the three lines. Index 49 is the single byte of the last line, the
        // one that differs between keys.
        ASSERT_EQ(bin->data.size(), 50u);
        EXPECT_EQ(bin->data[49], k % 2 ? 0x31 : 0x32);
        EXPECT_TRUE(doc.value(key, "Text").has_value());
    }
    EXPECT_TRUE(doc.keyExists("Software\\Large"));
    // The numbers end at kKeys - 1, so this is the first name that is not there, though shorter
    // numbers are prefixes of it.
    EXPECT_FALSE(doc.keyExists("Software\\Large\\K" + std::to_string(kKeys)));
    EXPECT_EQ(doc.text(), text);
}

TEST_F(LargeRegistryFileTest, AFaultAnywhereIsReportedOnItsLine)
{
    const auto [text, lines] = file();
    // The first and last keys, and some at common fractions of the file, so that the fault falls
    // into different parts and near places where parts may meet.
    for (const int k : {0, 1, kKeys / 4, kKeys / 3, kKeys / 2, 2 * kKeys / 3, kKeys - 1}) {
        SCOPED_TRACE(k);
        // The dword of key k made unreadable: its sixth line.
        std::string broken = text;
        // The closing bracket keeps K1 from matching K10 and also passes over the "Text" value,
        // where the number is followed by a space.
        const std::size_t at = broken.find("\"Number\"=dword:", broken.find("\\\\K" + std::to_string(k) + "]"));
        // Replaces the 15 characters up to the colon and adds zz, so the old digits now follow two
        // characters that are not hex.
        broken.replace(at, 15, "\"Number\"=dword:zz");
        try {
            RegistryDocument::parse(broken);
            ADD_FAILURE() << "accepted";
        } catch (const RegistryParseError& error) {
            EXPECT_EQ(error.line(), lines[static_cast<std::size_t>(k)] + 6);
        }
    }
}

// A hex list continued onto the next key's line is a fault, wherever the
// file is cut into parts: no part may take that line for the start of a key.
TEST_F(LargeRegistryFileTest, AListContinuedOntoAKeyLineIsAFault)
{
    const auto [text, lines] = file();
    // Stops at the last key but one, since the fault needs a further key whose header can be taken
    // for the continuation.
    for (const int k : {1, kKeys / 4, kKeys / 3, kKeys / 2, 2 * kKeys / 3, kKeys - 2}) {
        SCOPED_TRACE(k);
        std::string broken = text;
        const std::size_t key = broken.find("\\\\K" + std::to_string(k) + "]");
        const std::size_t last = broken.find("\"Number\"", key);
        const std::size_t end = broken.find('\n', last);
        // Cuts the value with its line end and puts in a line without one. The line end that was
        // the blank line now closes it, so the next header follows directly on the continuation
        // mark.
        broken.replace(last, end + 1 - last, "\"Number\"=hex:01,\\"); // and the blank line after it
        try {
            RegistryDocument::parse(broken);
            ADD_FAILURE() << "accepted";
        } catch (const RegistryParseError& error) {
            EXPECT_EQ(error.line(), lines[static_cast<std::size_t>(k)] + 7) << "the next key's line";
        }
    }
}

} // namespace
} // namespace velquin
