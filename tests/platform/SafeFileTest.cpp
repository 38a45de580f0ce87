#include "platform/SafeFile.h"
#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

unsigned ModeOf(const fs::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Names in the folder other than the ones expected: leftovers of a write.
std::vector<std::string> Leftovers(const fs::path& folder, std::initializer_list<std::string_view> expected)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            names.push_back(name);
    }
    return names;
}

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST(SafeFileTest, CreatesANewFileWithTheUsualPermissions)
{
    TempDir dir;
    UmaskScope mask(022);
    const std::string bytes("EQ3\0\x02\0", 6);
    ReplaceFileContents(dir / "new.eq3", bytes);
    EXPECT_EQ(ReadFile(dir / "new.eq3"), bytes);
    EXPECT_EQ(ModeOf(dir / "new.eq3"), 0644u);
    EXPECT_THAT(Leftovers(dir.path(), {"new.eq3"}), ::testing::IsEmpty());
}

TEST(SafeFileTest, ReplacesAnExistingFileKeepingItsPermissionBits)
{
    for (unsigned mode : {0600u, 0640u, 0755u}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        WriteFile(dir / "a.eq3", "old contents that are longer");
        ::chmod((dir / "a.eq3").c_str(), mode);
        ReplaceFileContents(dir / "a.eq3", "new");
        EXPECT_EQ(ReadFile(dir / "a.eq3"), "new");
        EXPECT_EQ(ModeOf(dir / "a.eq3"), mode);
    }
}

TEST(SafeFileTest, FollowsSymbolicLinksAndReplacesTheirTarget)
{
    TempDir dir;
    fs::create_directories(dir / "real");
    WriteFile(dir / "real" / "a.eq3", "old");
    ::chmod((dir / "real" / "a.eq3").c_str(), 0600);
    fs::create_symlink("real/a.eq3", dir / "link1");       // relative
    fs::create_symlink(dir / "link1", dir / "link2");      // a chain

    ReplaceFileContents(dir / "link2", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link1"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2"));
    EXPECT_EQ(ReadFile(dir / "real" / "a.eq3"), "new");
    EXPECT_EQ(ModeOf(dir / "real" / "a.eq3"), 0600u);
    EXPECT_THAT(Leftovers(dir.path(), {"real", "link1", "link2"}), ::testing::IsEmpty());
    EXPECT_THAT(Leftovers(dir / "real", {"a.eq3"}), ::testing::IsEmpty());

    // A link to a file not there yet creates that file.
    fs::create_symlink("real/b.eq3", dir / "dangling");
    ReplaceFileContents(dir / "dangling", "b");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(ReadFile(dir / "real" / "b.eq3"), "b");
}

TEST(SafeFileTest, FailureNamesThePathAndLeavesNothingBehind)
{
    TempDir dir;
    const fs::path missingFolder = dir / "no" / "such" / "a.eq3";
    try {
        ReplaceFileContents(missingFolder, "x");
        FAIL() << "no error";
    } catch (const FileWriteError& error) {
        EXPECT_STREQ(error.what(), ("ファイル " + missingFolder.string() + " を作成できません").c_str());
        EXPECT_EQ(error.path(), missingFolder);
        EXPECT_FALSE(error.reason().empty());
    }

    fs::create_directories(dir / "folder");
    WriteFile(dir / "folder" / "inside", "kept");
    EXPECT_THROW(ReplaceFileContents(dir / "folder", "x"), FileWriteError);
    EXPECT_EQ(ReadFile(dir / "folder" / "inside"), "kept");
    EXPECT_THAT(Leftovers(dir.path(), {"folder"}), ::testing::IsEmpty());
}

TEST(SafeFileTest, AWriteThatFailsHalfwayLeavesTheOldFile)
{
    TempDir dir;
    const fs::path target = dir / "a.eq3";
    WriteFile(target, "old");

    // In a child process: a file size limit makes the write fail after 10 bytes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int status = 2;
        try {
            ReplaceFileContents(target, std::string(4096, 'n'));
        } catch (const FileWriteError&) {
            status = 0;
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed with FileWriteError";
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_THAT(Leftovers(dir.path(), {"a.eq3"}), ::testing::IsEmpty());
}

TEST(SafeFileTest, AFileTheUserMayNotWriteIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    TempDir dir;
    WriteFile(dir / "a.eq3", "old");
    ::chmod((dir / "a.eq3").c_str(), 0444);
    EXPECT_THROW(ReplaceFileContents(dir / "a.eq3", "new"), FileWriteError);
    EXPECT_EQ(ReadFile(dir / "a.eq3"), "old");
    EXPECT_EQ(ModeOf(dir / "a.eq3"), 0444u);
}

TEST(SafeFileTest, ReadWholeFile)
{
    TempDir dir;
    const std::string bytes("a\0b\r\n\xff", 6);
    WriteFile(dir / "f", bytes);
    EXPECT_EQ(ReadWholeFile(dir / "f"), bytes);

    std::error_code error;
    EXPECT_FALSE(ReadWholeFile(dir / "missing", &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(ReadWholeFile(dir.path(), &error)) << "a folder is no file";
    EXPECT_TRUE(error);
}

} // namespace
} // namespace velquin
