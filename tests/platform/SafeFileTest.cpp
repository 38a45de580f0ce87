/*
 * Checks that replacing a file either puts the whole new contents in place or leaves the old file,
 * and that reading one whole is limited to regular files of a given size. Tests that touch files
 * work in scratch folders: they prepare files, call the function under test, and compare bytes,
 * permission bits or the names left in the folder, so that a forgotten temporary shows. Size
 * limits, dead pids and held locks are made with forked children, so that the test process itself
 * is not affected. The stamp tests check when a file can be taken as unchanged since it was read.
 */
#include "platform/SafeFile.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;

// Gives the permission bits with setuid, setgid and sticky, but without the file type. stat
// follows links, so a link gives the mode of its target. A file that cannot be examined gives 0,
// which is none of the modes expected here.
unsigned ModeOf(const fs::path& file)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Names in the folder other than the ones expected: leftovers of a write.
std::vector<std::string> Leftovers(const fs::path& folder, std::initializer_list<std::string_view> expected)
{
    std::vector<std::string> names;
    // The iterator lists dot files but not the entries for the folder itself and its parent, so a
    // temporary with a hidden name such as .a.eq3.tmp-12-x is found. The order of the names is
    // unspecified.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            names.push_back(name);
    }
    return names;
}

// Sets the umask for the life of the object and puts the former one back, also when a failed
// assertion leaves the test early. The umask belongs to the whole process, so without this later
// tests would run under the changed one.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST(SafeFileTest, CreatesANewFileWithTheUsualPermissions)
{
    ScratchDir dir;
    // Under this mask a file created with mode 0666 becomes 0644, whatever mask the test runner
    // was started with.
    UmaskScope mask(022);
    // The explicit length keeps the zero bytes; made from the literal alone, the string would end
    // after EQ3.
    const std::string bytes("EQ3\0\x02\0", 6);
    ReplaceFileContents(dir / "new.eq3", bytes);
    EXPECT_EQ(ReadFile(dir / "new.eq3"), bytes);
    EXPECT_EQ(ModeOf(dir / "new.eq3"), 0644u);
    EXPECT_THAT(Leftovers(dir.path(), {"new.eq3"}), ::testing::IsEmpty());
}

TEST(SafeFileTest, ReplacesAnExistingFileKeepingItsPermissionBits)
{
    // None of these is 0644, the usual result of creating a file under umask 022, so a replacement
    // that took default permissions would show.
    for (unsigned mode : {0600u, 0640u, 0755u}) {
        SCOPED_TRACE(mode);
        ScratchDir dir;
        WriteFile(dir / "a.eq3", "old contents that are longer");
        ::chmod((dir / "a.eq3").c_str(), mode);
        ReplaceFileContents(dir / "a.eq3", "new");
        EXPECT_EQ(ReadFile(dir / "a.eq3"), "new");
        EXPECT_EQ(ModeOf(dir / "a.eq3"), mode);
    }
}

TEST(SafeFileTest, FollowsSymbolicLinksAndReplacesTheirTarget)
{
    ScratchDir dir;
    fs::create_directories(dir / "real");
    WriteFile(dir / "real" / "a.eq3", "old");
    ::chmod((dir / "real" / "a.eq3").c_str(), 0600);
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory, so this names the file made above.
    fs::create_symlink("real/a.eq3", dir / "link1");  // relative
    fs::create_symlink(dir / "link1", dir / "link2"); // a chain

    ReplaceFileContents(dir / "link2", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link1"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2"));
    EXPECT_EQ(ReadFile(dir / "real" / "a.eq3"), "new");
    EXPECT_EQ(ModeOf(dir / "real" / "a.eq3"), 0600u);
    // Both folders are searched, since a temporary could lie beside the link or beside the real
    // file.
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
    ScratchDir dir;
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
    ScratchDir dir;
    const fs::path target = dir / "a.eq3";
    WriteFile(target, "old");

    // In a child process: a file size limit makes the write fail after 10 bytes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends a process by default. With the
        // signal ignored, the write fails with EFBIG and the error path can run.
        std::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit become 10 bytes. A lowered hard limit cannot be raised
        // again without privilege, so this must stay in the child.
        rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Exit status 0 means the expected FileWriteError, 1 another exception, and 2 that the
        // write returned as if it had succeeded.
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
    ScratchDir dir;
    WriteFile(dir / "a.eq3", "old");
    ::chmod((dir / "a.eq3").c_str(), 0444);
    // Renaming over a file needs write permission on the folder, not on the file. The rename alone
    // would therefore go through here, and the refusal has to come from looking at the target's
    // own permissions.
    EXPECT_THROW(ReplaceFileContents(dir / "a.eq3", "new"), FileWriteError);
    EXPECT_EQ(ReadFile(dir / "a.eq3"), "old");
    EXPECT_EQ(ModeOf(dir / "a.eq3"), 0444u);
}

TEST(SafeFileTest, ReadWholeFileReadsRegularFilesUpToItsLimit)
{
    ScratchDir dir;
    // The zero, CR LF and 0xFF bytes show that nothing is converted or cut off as text; the length
    // of 6 counts the zero after the a.
    const std::string bytes("a\0b\r\n\xff", 6);
    WriteFile(dir / "f", bytes);
    std::error_code error;
    // The limit is inclusive: these 6 bytes pass a limit of 6 and are refused at 5.
    EXPECT_EQ(ReadWholeFile(dir / "f", 6, &error), bytes);
    EXPECT_FALSE(error);
    EXPECT_EQ(ReadWholeFile(dir / "f", &error), bytes) << "the default limit";
    EXPECT_FALSE(ReadWholeFile(dir / "f", 5, &error)) << "one byte beyond the limit";
    EXPECT_EQ(error, ReadRefusal::TooLarge);
    WriteFile(dir / "empty", "");
    // An empty file gives a result holding no bytes, which is not the same as a refusal, even with
    // a limit of 0.
    EXPECT_EQ(ReadWholeFile(dir / "empty", 0, &error), "");

    fs::create_symlink("f", dir / "link");
    EXPECT_EQ(ReadWholeFile(dir / "link", 6, &error), bytes) << "a link to a file is read";
}

// One kind of path that must be refused. The cases are built when the tests are registered, before
// a scratch folder exists, so make is a function that creates the object once the test runs and
// returns its path.
struct UnreadableCase {
    const char* what;
    std::function<fs::path(const ScratchDir&)> make;
    // A ReadRefusal converts to std::error_code, so the reader's own refusals and the system's
    // errors fit the same field.
    std::error_code expected;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnreadableCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.what;
}

class ReadWholeFileRefuses : public ::testing::TestWithParam<UnreadableCase> { };

// None of these may block, grow without bound or throw.
TEST_P(ReadWholeFileRefuses, AnythingButARegularFile)
{
    ScratchDir dir;
    const fs::path file = GetParam().make(dir);
    std::error_code error;
    // Opening a fifo for reading normally waits for a writer, and /dev/zero never comes to an end,
    // so the kind of file has to be settled before its contents are read.
    EXPECT_FALSE(ReadWholeFile(file, kRegistryFileMaxSize, &error));
    EXPECT_EQ(error, GetParam().expected) << error.message();
    EXPECT_FALSE(error.message().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadWholeFileRefuses,
                         ::testing::Values(UnreadableCase{"missing", [](const ScratchDir& d) { return d / "none"; },
                                                          std::make_error_code(std::errc::no_such_file_or_directory)},
                                           UnreadableCase{"folder", [](const ScratchDir& d) { return d.path(); },
                                                          ReadRefusal::NotRegularFile},
                                           UnreadableCase{"fifo",
                                                          [](const ScratchDir& d) {
                                                              ::mkfifo((d / "fifo").c_str(), 0600);
                                                              return d / "fifo";
                                                          },
                                                          ReadRefusal::NotRegularFile},
                                           UnreadableCase{"device",
                                                          [](const ScratchDir&) { return fs::path("/dev/zero"); },
                                                          ReadRefusal::NotRegularFile},
                                           UnreadableCase{"linkToDevice",
                                                          [](const ScratchDir& d) {
                                                              fs::create_symlink("/dev/zero", d / "zero");
                                                              return d / "zero";
                                                          },
                                                          ReadRefusal::NotRegularFile}),
                         [](const auto& param) { return std::string(param.param.what); });

// A temporary as a writer killed between naming it and renaming it leaves.
fs::path LeaveTemporary(const ScratchDir& dir, std::string_view target, pid_t pid)
{
    // For target a.eq3 and pid 4711 the name is .a.eq3.tmp-4711-AbCdEf12. The suffix is fixed, so
    // a second call with the same target and pid names the same file.
    const fs::path file = dir / ("." + std::string(target) + ".tmp-" + std::to_string(pid) + "-AbCdEf12");
    WriteFile(file, "half");
    return file;
}

// Gives the pid of a child that has ended and been reaped. The wait is needed: until then the
// child is a zombie that still holds its pid and would look alive to kill with signal 0.
pid_t DeadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(SafeFileTest, TheNextWriteRemovesTemporariesOfDeadWritersOnly)
{
    ScratchDir dir;
    WriteFile(dir / "a.eq3", "old");
    const pid_t dead = DeadPid();
    const fs::path stale = LeaveTemporary(dir, "a.eq3", dead);
    const fs::path otherTarget = LeaveTemporary(dir, "b.eq3", dead);
    const fs::path ours = LeaveTemporary(dir, "a.eq3", ::getpid());    // a live writer: this process
    const fs::path parent = LeaveTemporary(dir, "a.eq3", ::getppid()); // a live writer elsewhere
    // Only the start of this name fits the pattern: notapid is no number and no suffix follows it,
    // so the file must not be taken for a temporary.
    WriteFile(dir / ".a.eq3.tmp-notapid", "user's own file");

    ReplaceFileContents(dir / "a.eq3", "new");
    EXPECT_EQ(ReadFile(dir / "a.eq3"), "new");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(otherTarget)) << "another target's temporaries are its own business";
    EXPECT_TRUE(fs::exists(ours));
    EXPECT_TRUE(fs::exists(parent));
    EXPECT_TRUE(fs::exists(dir / ".a.eq3.tmp-notapid"));
}

TEST(SafeFileTest, ATemporaryLockedByItsWriterIsKeptEvenWhenItsPidIsGone)
{
    // A writer in another pid namespace: its pid means nothing here, its
    // lock does.
    ScratchDir dir;
    const fs::path live = LeaveTemporary(dir, "a.eq3", DeadPid());
    // An flock belongs to the open file description, which fork shares between parent and child.
    // The parent closes its copy below, so the lock lasts just as long as the holder does.
    const int fd = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::flock(fd, LOCK_EX);
        ::pause();
        ::_exit(0);
    }
    ::close(fd);
    // Wait until the holder has its lock.
    for (int i = 0; i < 500; ++i) {
        // The probe needs an open of its own: a descriptor sharing the holder's description would
        // not conflict with its lock.
        const int probe = ::open(live.c_str(), O_RDONLY);
        // LOCK_NB makes a conflict fail at once instead of waiting. If the probe gets the lock,
        // the holder was not ready yet, and closing the probe releases it again. With 500 rounds
        // of 2 ms the wait lasts about a second at most.
        const bool locked = ::flock(probe, LOCK_EX | LOCK_NB) != 0;
        ::close(probe);
        if (locked)
            break;
        ::usleep(2000);
    }
    RemoveStaleTemporaries(dir / "a.eq3");
    EXPECT_TRUE(fs::exists(live));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // Once the holder is killed and reaped its descriptor is closed and the lock gone, so the same
    // call that kept the file now removes it.
    RemoveStaleTemporaries(dir / "a.eq3");
    EXPECT_FALSE(fs::exists(live));
}

// Where the file system has no unnamed files (O_TMPFILE), the temporary is
// named from the start: the file is still written whole, keeps its mode,
// and neither a write nor a failed one leaves the temporary behind.
// Writes 4096 bytes over `target` in a child process whose files may hold
// only 10 bytes, with SIGXFSZ at its default, which would end the child
// silently. The write must fail with the size-limit message and leave the
// old file and nothing else.
void ExpectAWriteOverTheFileSizeLimitRefused(const fs::path& target)
{
    const std::string old = ReadFile(target);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An ignored signal stays ignored across fork and exec, so the runner may have passed that
        // on. Setting the default makes sure that only the code under test keeps the signal from
        // ending the child.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int status = 2;
        try {
            ReplaceFileContents(target, std::string(4096, 'n'));
        } catch (const FileWriteError& error) {
            // Status 3 tells a FileWriteError with another reason from the expected one; 1 is
            // another exception and 2 a write that reported no error.
            status = error.reason() == "ファイルの大きさの上限を超えます" ? 0 : 3;
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_THAT(Leftovers(target.parent_path(), {target.filename().string()}), ::testing::IsEmpty());
}

// Switches unnamed temporaries off for its tests, so that the named way is tested on file systems
// that do have O_TMPFILE. The setting outlives a single test, so TearDown must switch it on again
// for those that follow.
class NamedTemporaryTest : public ::testing::Test {
protected:
    void SetUp() override { SetUnnamedTemporariesForTesting(false); }
    void TearDown() override { SetUnnamedTemporariesForTesting(true); }
};

TEST_F(NamedTemporaryTest, WritesTheWholeFileAndLeavesNothingBehind)
{
    ScratchDir dir;
    std::string bytes(300000, '\0');
    // i * 7 alone would repeat every 256 bytes. Adding i / 256 shifts each block by one against
    // the block before, so byte 0 is 0 and byte 256 is 1, and a neighbouring block written twice
    // or left out shows.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 256);
    ReplaceFileContents(dir / "new.eq3", bytes);
    EXPECT_EQ(ReadFile(dir / "new.eq3"), bytes);

    WriteFile(dir / "old.eq3", "old");
    ::chmod((dir / "old.eq3").c_str(), 0640);
    ReplaceFileContents(dir / "old.eq3", "replaced");
    EXPECT_EQ(ReadFile(dir / "old.eq3"), "replaced");
    EXPECT_EQ(ModeOf(dir / "old.eq3"), 0640u);
    EXPECT_THAT(Leftovers(dir.path(), {"new.eq3", "old.eq3"}), ::testing::IsEmpty());
}

TEST_F(NamedTemporaryTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    ScratchDir dir;
    WriteFile(dir / "a.eq3", "old");
    ExpectAWriteOverTheFileSizeLimitRefused(dir / "a.eq3");
}

TEST(SafeFileTest, TemporaryNames)
{
    // After .tmp- a temporary needs a pid of digits, a dash and a suffix that is not empty, and
    // the part before must be the target's name. The refused names lack the suffix, lack the pid,
    // have a letter in the pid, belong to another target, or are the target itself.
    EXPECT_TRUE(IsTemporaryOf(".a.eq3.tmp-12-x", "a.eq3"));
    EXPECT_FALSE(IsTemporaryOf(".a.eq3.tmp-12-", "a.eq3"));
    EXPECT_FALSE(IsTemporaryOf(".a.eq3.tmp--x", "a.eq3"));
    EXPECT_FALSE(IsTemporaryOf(".a.eq3.tmp-1a-x", "a.eq3"));
    EXPECT_FALSE(IsTemporaryOf(".b.eq3.tmp-12-x", "a.eq3"));
    EXPECT_FALSE(IsTemporaryOf("a.eq3", "a.eq3"));
}

TEST(SafeFileTest, AFileSizeLimitIsAMessageNotASignal)
{
    ScratchDir dir;
    WriteFile(dir / "a.eq3", "old");
    // The same check as in NamedTemporaryTest, but without switching unnamed temporaries off.
    ExpectAWriteOverTheFileSizeLimitRefused(dir / "a.eq3");
}

} // namespace
} // namespace velquin

namespace velquin {
namespace {

// A change can stay hidden only when both times are close to the read or after it: one second
// before counts as close, three seconds do not. A later write moves both times, so if either one
// lies well in the past the stamp will differ afterwards.
TEST(FileStampTest, OnlyAFileChangedWithinATickOfItsReadMayHideALaterChange)
{
    constexpr std::int64_t second = 1'000'000'000;
    const std::int64_t readAt = 1'700'000'000 * second;
    struct Case {
        std::int64_t modified;
        std::int64_t changed;
        bool mayHide;
    };
    const Case cases[] = {
        {readAt - 3600 * second, readAt - 3600 * second, false}, // long unchanged
        {readAt - 3600 * second, readAt, false},                 // times set back: a write would change them
        {readAt, readAt - 3600 * second, false},
        {readAt - second, readAt - second, true}, // changed just before the read
        {readAt - 3 * second, readAt - 3 * second, false},
        {readAt + 60 * second, readAt + 60 * second, true}, // in the future
    };
    for (const Case& c : cases) {
        FileStamp stamp;
        stamp.modified = c.modified;
        stamp.changed = c.changed;
        EXPECT_EQ(StampMayHideChanges(stamp, readAt), c.mayHide) << c.modified << " " << c.changed;
    }
}

// A file of many megabytes is read in parts at once; byte for byte the same.
TEST(SafeFileTest, ALargeFileIsReadWhole)
{
    test::ScratchDir dir;
    const auto file = dir / "large";
    // The shift binds before the or, and 12345 is below 1 << 20, so the size is 9 MiB plus 12345,
    // or 9449529 bytes. Being odd, it is no whole number of parts of any even size, so the last
    // part is a short one.
    std::string bytes(std::size_t{9} << 20 | 12345, '\0');
    std::uint32_t state = 1;
    // A linear congruential generator with a fixed start gives the same bytes on every run. The
    // top eight bits are taken because the low bits of such a generator repeat after a few steps.
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    test::WriteFile(file, bytes);
    EXPECT_EQ(ReadWholeFile(file, bytes.size()), bytes);
    EXPECT_FALSE(ReadWholeFile(file, bytes.size() - 1)) << "one byte beyond the limit";
}

TEST(FileStampTest, ReadWholeFileGivesTheStampOfWhatItRead)
{
    test::ScratchDir dir;
    const auto file = dir / "f";
    test::WriteFile(file, "content");
    FileStamp stamp;
    ASSERT_TRUE(ReadWholeFile(file, 100, nullptr, &stamp, 4096));
    EXPECT_EQ(StampOfFile(file), stamp);
    EXPECT_EQ(stamp.size, 7);
    test::WriteFile(dir / "g", "content");
    // Contents and size equal those of the first file, so the stamps must differ by something else
    // than these.
    EXPECT_NE(StampOfFile(dir / "g"), stamp) << "another file";
    EXPECT_FALSE(StampOfFile(dir / "missing"));
}

} // namespace
} // namespace velquin
