/*
 * Checks reading, peeking at and writing the quick macro kept in a text registry file. The tests
 * put file text on disk, run the calls through a RegistryStore on that path, then compare the
 * units returned, the error raised or the bytes left behind. Reading may create a missing key,
 * while peeking takes a const store and must leave the disk alone.
 */
#include "storage/RecordedMacro.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;

// SetUp only forms the path, so a test that writes nothing starts with no registry file at all.
class RecordedMacroTest : public ::testing::Test {
protected:
    void SetUp() override { m_file = m_dir / "user.reg"; }

    void writeFile(std::string_view content)
    {
        // Binary mode keeps line ends as given, which the whole-file comparisons rely on. The
        // stream closes on return, before a store reads the file.
        std::ofstream out(m_file, std::ios::binary);
        out << content;
    }
    std::string readFile() const
    {
        std::ifstream in(m_file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // A registry file whose Common key holds `valueLine`.
    void writeCommon(std::string_view valueLine)
    {
        // Backslashes in a key name are doubled in the file and doubled again in the literal.
        // `valueLine` may itself contain newlines, which gives the key several values.
        writeFile("WINE REGISTRY Version 2\n\n[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] 1700000000\n"
                  + std::string(valueLine) + "\n");
    }

    test::ScratchDir m_dir;
    fs::path m_file;
};

// An exception of another type is not caught here and fails the calling test.
void ExpectError(RegistryStore& store, RecordedMacroError::Kind kind, const char* message)
{
    try {
        ReadRecordedMacro(store);
        ADD_FAILURE() << "no error";
    } catch (const RecordedMacroError& error) {
        EXPECT_EQ(error.kind(), kind);
        EXPECT_STREQ(error.what(), message);
    }
}

TEST_F(RecordedMacroTest, NothingRecordedCreatesTheKeyAndSaysSo)
{
    RegistryStore store(m_file);
    ExpectError(store, RecordedMacroError::Kind::NotRecorded, "クイックマクロが記録されていません。");
    EXPECT_TRUE(store.keyExists(kQuickMacroKey)) << "reading opens the key with create";
    EXPECT_THAT(readFile(), ::testing::HasSubstr("[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] "));

    const std::string before = readFile();
    ExpectError(store, RecordedMacroError::Kind::NotRecorded, "クイックマクロが記録されていません。");
    EXPECT_EQ(readFile(), before) << "an existing key is not written again";
}

TEST_F(RecordedMacroTest, PeekingNeverWrites)
{
    // One store stays in use while the file changes beneath it, so the later expectations hold
    // only if each peek sees the current file.
    const RegistryStore store(m_file);
    EXPECT_THROW(PeekRecordedMacro(store), RecordedMacroError);
    EXPECT_FALSE(fs::exists(m_file)) << "no file is created";

    writeFile("WINE REGISTRY Version 2\n\n[Software\\\\Other] 1\n");
    const std::string before = readFile();
    EXPECT_THROW(PeekRecordedMacro(store), RecordedMacroError);
    EXPECT_EQ(readFile(), before) << "the key is not created";

    writeCommon("\"QuickMacro\"=hex:02,00,02,00,61,00");
    EXPECT_EQ(PeekRecordedMacro(store), (std::vector<std::uint16_t>{2, 2, 0x61}));
    writeCommon("\"QuickMacro\"=dword:00000001");
    EXPECT_THROW(PeekRecordedMacro(store), RecordedMacroError) << "the same type rules as reading";
}

TEST_F(RecordedMacroTest, ReadsTheValueAsLittleEndianUnits)
{
    writeCommon("\"QuickMacro\"=hex:02,00,01,00,00,10,02,00,61,00");
    RegistryStore store(m_file);
    EXPECT_EQ(ReadRecordedMacro(store), (std::vector<std::uint16_t>{2, 1, 0x1000, 2, 0x61}));

    // The lower-case name must still match, and the bytes 42,30 give 0x3042.
    writeCommon("\"quickmacro\"=hex:02,00,42,30,ff"); // odd size: the last byte is not a unit
    EXPECT_EQ(ReadRecordedMacro(store), (std::vector<std::uint16_t>{2, 0x3042}));
}

TEST_F(RecordedMacroTest, TextAndNumberTypesAreRefusedOthersReadAsBytes)
{
    struct Case {
        std::string_view line;
        bool refused;
        std::vector<std::uint16_t> units;
    };
    // The type decides, not the content. In the str(7) case 'a', the written \0 and the closing
    // zero make three units. The eight bytes of hex(b) make four units, and an empty value reads
    // as no units instead of counting as not recorded.
    const Case cases[] = {
        {"\"QuickMacro\"=\"text\"", true, {}},
        {"\"QuickMacro\"=str(2):\"%PATH%\"", true, {}},
        {"\"QuickMacro\"=dword:00000002", true, {}},
        {"\"QuickMacro\"=hex(1):02,00", true, {}}, // text, whatever its bytes
        {"\"QuickMacro\"=hex(4):02,00", true, {}},
        {"\"QuickMacro\"=hex(0):02,00,03,00", false, {2, 3}},
        {"\"QuickMacro\"=str(7):\"a\\0\"", false, {'a', 0, 0}},
        {"\"QuickMacro\"=hex(b):02,00,00,00,00,00,00,00", false, {2, 0, 0, 0}},
        {"\"QuickMacro\"=hex:", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        writeCommon(c.line);
        RegistryStore store(m_file);
        if (c.refused)
            ExpectError(store, RecordedMacroError::Kind::WrongType, "'QuickMacro' のデータ型が不正です");
        else
            EXPECT_EQ(ReadRecordedMacro(store), c.units);
    }
}

TEST_F(RecordedMacroTest, WritesABinaryValueCreatingTheKey)
{
    RegistryStore store(m_file);
    const std::uint16_t image[] = {2, 1, 0x1000, 2, 0x61};
    WriteRecordedMacro(store, image);
    // The result is checked as a stored value, as file text and by reading it back; 0x1000 must
    // appear as 00,10.
    EXPECT_EQ(store.readValue(kQuickMacroKey, kQuickMacroValue),
              (RegValue{REG_BINARY, {0x02, 0x00, 0x01, 0x00, 0x00, 0x10, 0x02, 0x00, 0x61, 0x00}}));
    EXPECT_THAT(readFile(), ::testing::HasSubstr("\n\"QuickMacro\"=hex:02,00,01,00,00,10,02,00,61,00\n"));
    EXPECT_EQ(ReadRecordedMacro(store), std::vector<std::uint16_t>(std::begin(image), std::end(image)));
}

TEST_F(RecordedMacroTest, WritingReplacesAValueOfAnyType)
{
    // Two values share the key: the write must replace the first despite its text type and leave
    // its neighbour as it was.
    writeCommon("\"QuickMacro\"=\"text\"\n\"Other\"=dword:00000001");
    RegistryStore store(m_file);
    const std::uint16_t image[] = {2};
    WriteRecordedMacro(store, image);
    EXPECT_EQ(ReadRecordedMacro(store), std::vector<std::uint16_t>{2});
    EXPECT_EQ(store.readValue(kQuickMacroKey, "Other"), (RegValue{REG_DWORD, {1, 0, 0, 0}}));
}

TEST_F(RecordedMacroTest, AnUnusableRegistryFileIsReportedAndKept)
{
    // The first line differs from the header used elsewhere in these tests. Both calls must throw,
    // and the write must do so before it touches the file.
    const std::string content = "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n";
    writeFile(content);
    RegistryStore store(m_file);
    try {
        ReadRecordedMacro(store);
        ADD_FAILURE() << "no error";
    } catch (const RegistryError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(m_file.string()));
    }
    const std::uint16_t image[] = {2};
    EXPECT_THROW(WriteRecordedMacro(store, image), RegistryError);
    EXPECT_EQ(readFile(), content);
}

} // namespace
} // namespace velquin
