/*
 * Checks how an image of 16-bit units becomes the bytes of an .eq3 file, and how such a file is
 * read back or refused. The reading tests put bytes into a ScratchDir, call ReadEq3File and
 * compare its refusal message, where an empty message stands for success. A table covers names,
 * headers and odd sizes. Separate tests cover the size limit and paths that need special setup,
 * such as a folder, a fifo or a dangling link.
 */
#include "storage/Eq3File.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace velquin {
namespace {

using test::ScratchDir;

const std::string kMissing = "このファイルは存在しません。";
const std::string kUnusable = "このファイルは開けません。";

// The explicit length 6 keeps the zero bytes, at which a plain C string would end. The last two
// bytes are the unit 2, low byte first, so `rest` begins with the second unit of the image.
std::string header(const std::string& rest = {})
{
    return std::string("EQ3\0\x02\x00", 6) + rest;
}

TEST(Eq3FileBytes, HeaderThenImageLowByteFirst)
{
    const std::vector<std::uint16_t> image = {2, 1, 4096, 2, 0x61};
    EXPECT_EQ(Eq3FileBytes(image), std::string("EQ3\0\x02\x00\x01\x00\x00\x10\x02\x00\x61\x00", 14));
    EXPECT_EQ(Eq3FileBytes(std::vector<std::uint16_t>{2}), std::string("EQ3\0\x02\x00", 6));
}

struct FileCase {
    const char* what;
    std::string name;
    std::string bytes;
    std::string refusal;              // "" when the file opens
    std::vector<std::uint16_t> image; // when it opens
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReadEq3FileTest : public ::testing::TestWithParam<FileCase> { };

TEST_P(ReadEq3FileTest, ChecksAndReads)
{
    const ScratchDir folder;
    const FileCase& c = GetParam();
    const auto result = ReadEq3File(folder.write(c.name, c.bytes));
    EXPECT_EQ(result.refusal, c.refusal);
    EXPECT_EQ(result.ok(), c.refusal.empty());
    EXPECT_EQ(result.image, c.image);
}

// The image is read from the fifth byte on, so the header's 02 00 comes back as the leading 2, and
// 02 07 as 0x0702. Five bytes pass the header check but hold no whole unit, hence an accepted file
// with an empty image.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadEq3FileTest,
    ::testing::Values(
        FileCase{"example", "a.eq3", header(std::string("\x01\x00\x00\x10", 4)), "", {2, 1, 4096}},
        FileCase{"extension in any case", "macro.Eq3", header(), "", {2}},
        FileCase{"upper case extension", "MACRO.EQ3", header(), "", {2}},
        FileCase{"dot file name", ".eq3", header(), "", {2}},
        FileCase{"sixth byte not looked at", "a.eq3", std::string("EQ3\0\x02\x07", 6), "", {0x0702}},
        FileCase{"odd size ignores the last byte", "a.eq3", header(std::string("\x02\x00\x61", 3)), "", {2, 2}},
        FileCase{"other extension after eq3", "macro.eq3.bak", header(), kUnusable, {}},
        FileCase{"no extension", "macro", header(), kUnusable, {}},
        FileCase{"v2 extension", "macro.eqm", header(), kUnusable, {}},
        FileCase{"empty file", "a.eq3", "", kUnusable, {}},
        FileCase{"header without marker", "a.eq3", std::string("EQ3\0", 4), kUnusable, {}},
        FileCase{"five bytes, no sixth", "a.eq3", std::string("EQ3\0\x02", 5), "", {}},
        FileCase{"fifth byte 1", "a.eq3", std::string("EQ3\0\x01\x00", 6), kUnusable, {}},
        FileCase{"v2 header", "a.eq3", std::string("QMD\0\x01\x00", 6), kUnusable, {}},
        FileCase{"lower case letters", "a.eq3", std::string("eq3\0\x02\x00", 6), kUnusable, {}}),
    test::CaseName());

TEST(ReadEq3File, SizeLimitIs65535Bytes)
{
    const ScratchDir folder;
    // 6 + 65529 bytes make 65535. Less the first four, 65531 bytes remain: 32765 units and one
    // last byte that is dropped.
    std::string bytes = header(std::string(65535 - 6, '\x01'));
    auto result = ReadEq3File(folder.write("big.eq3", bytes));
    ASSERT_TRUE(result.ok()) << result.refusal;
    EXPECT_EQ(result.image.size(), (65535u - 4u) / 2u);

    bytes += '\x01';
    result = ReadEq3File(folder.write("big.eq3", bytes));
    EXPECT_EQ(result.refusal, kUnusable);
    EXPECT_TRUE(result.image.empty());
}

TEST(ReadEq3File, MissingAndUnusualFiles)
{
    const ScratchDir folder;
    EXPECT_EQ(ReadEq3File(folder.path() / "none.eq3").refusal, kMissing);
    EXPECT_EQ(ReadEq3File(folder.path() / "none" / "a.eq3").refusal, kMissing);

    std::filesystem::create_directory(folder.path() / "dir.eq3");
    EXPECT_EQ(ReadEq3File(folder.path() / "dir.eq3").refusal, kUnusable);

    // A fifo must be refused at once, not waited on.
    const auto fifo = folder.path() / "pipe.eq3";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadEq3File(fifo).refusal, kUnusable);

    // The link itself exists but its target does not, which counts as missing rather than
    // unusable.
    std::filesystem::create_symlink(folder.path() / "gone.eq3", folder.path() / "dangling.eq3");
    EXPECT_EQ(ReadEq3File(folder.path() / "dangling.eq3").refusal, kMissing);
}

TEST(ReadEq3File, UnreadableFileIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const ScratchDir folder;
    const auto file = folder.write("locked.eq3", header());
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(ReadEq3File(file).refusal, kUnusable);
}

} // namespace
} // namespace velquin
