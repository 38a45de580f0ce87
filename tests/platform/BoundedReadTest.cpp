#include "platform/BoundedRead.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace velquin {
namespace {

using test::ScratchDir;
using test::WriteFile;

TEST(BoundedRead, ReadsARegularFileUpToTheLimit)
{
    const ScratchDir dir;
    std::string bytes = "stale";
    WriteFile(dir / "a", "12345");
    EXPECT_EQ(ReadBoundedFile(dir / "a", 5, bytes).status, BoundedReadStatus::Ok);
    EXPECT_EQ(bytes, "12345");

    WriteFile(dir / "empty", "");
    EXPECT_EQ(ReadBoundedFile(dir / "empty", 5, bytes).status, BoundedReadStatus::Ok);
    EXPECT_EQ(bytes, "");

    std::filesystem::create_symlink("a", dir / "link");
    EXPECT_EQ(ReadBoundedFile(dir / "link", 5, bytes).status, BoundedReadStatus::Ok);
    EXPECT_EQ(bytes, "12345");
}

TEST(BoundedRead, RefusesWhatIsNoRegularFileOrTooLarge)
{
    const ScratchDir dir;
    WriteFile(dir / "a", "123456");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0); // nobody writes: a blocking open would hang
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::filesystem::path path;
        BoundedReadStatus status;
    };
    const Case cases[] = {
        {dir / "a", BoundedReadStatus::TooLarge},        {dir / "fifo", BoundedReadStatus::NotRegular},
        {dir / "folder", BoundedReadStatus::NotRegular}, {"/dev/zero", BoundedReadStatus::NotRegular},
        {dir / "missing", BoundedReadStatus::Missing},   {dir / "a" / "below-a-file", BoundedReadStatus::Missing},
    };
    for (const Case& c : cases) {
        std::string bytes = "stale";
        EXPECT_EQ(ReadBoundedFile(c.path, 5, bytes).status, c.status) << c.path;
        EXPECT_EQ(bytes, "") << c.path;
    }
}

// A file that holds more than its size said when it was looked at (a file
// of /proc says 0, as a file that grows between the look and the read
// would): read whole while the whole fits the limit, refused beyond it,
// never cut at the size first seen.
TEST(BoundedRead, AFileLongerThanItsSizeSaidIsReadWholeOrRefused)
{
    const std::filesystem::path file = "/proc/self/cmdline";
    struct stat status { };
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    ASSERT_EQ(status.st_size, 0) << "the kernel gives /proc files a size now";
    const std::string whole = test::ReadFile(file);
    ASSERT_GT(whole.size(), 1u);

    std::string bytes;
    EXPECT_EQ(ReadBoundedFile(file, whole.size(), bytes).status, BoundedReadStatus::Ok);
    EXPECT_EQ(bytes, whole);
    EXPECT_EQ(ReadBoundedFile(file, std::size_t{1} << 20, bytes).status, BoundedReadStatus::Ok);
    EXPECT_EQ(bytes, whole);
    EXPECT_EQ(ReadBoundedFile(file, whole.size() - 1, bytes).status, BoundedReadStatus::TooLarge);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ReadBoundedFile(file, 0, bytes).status, BoundedReadStatus::TooLarge);
    EXPECT_EQ(bytes, "");
}

} // namespace
} // namespace velquin
