/*
 * Runs real processes against one registry file to check that writes from several of them are
 * neither lost nor torn. Both tests store a value named Before, fork writers that open their own
 * store on the same path, reap them with waitpid, and then open a new store in the parent to see
 * what reached the file. One test counts missing values after two writers have finished; the other
 * kills an endless writer and checks that its values form an unbroken run and that the file still
 * takes writes.
 */
#include "platform/RegistryStore.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace velquin {
namespace {

constexpr int kWritesPerProcess = 500;
constexpr std::string_view kKey = "Software\\Velquin\\Stress";

// Writes kWritesPerProcess values named "<writer>-<n>"; the exit status tells
// whether every write succeeded.
[[noreturn]] void RunWriter(const std::filesystem::path& file, char writer)
{
    int status = 0;
    try {
        RegistryStore store(file);
        for (int n = 0; n < kWritesPerProcess; ++n)
            store.writeDword(kKey, std::string(1, writer) + "-" + std::to_string(n), static_cast<std::uint32_t>(n));
    } catch (...) {
        // No exception may leave the child, or it would unwind into the copy of the test runner
        // that fork made. It becomes exit status 1 for the parent to read.
        status = 1;
    }
    ::_exit(status);
}

TEST(RegistryStressTest, TwoProcessesWritingAtOnceLoseNothing)
{
    test::ScratchDir dir;
    const auto file = dir / "user.reg";
    RegistryStore(file).writeString("Software\\Velquin", "Before", "kept");

    pid_t writers[2];
    const char names[2] = {'a', 'b'};
    for (int i = 0; i < 2; ++i) {
        writers[i] = ::fork();
        ASSERT_GE(writers[i], 0);
        if (writers[i] == 0)
            RunWriter(file, names[i]);
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }

    RegistryStore store(file);
    int missing = 0;
    for (char writer : names)
        for (int n = 0; n < kWritesPerProcess; ++n) {
            auto value = store.readValue(kKey, std::string(1, writer) + "-" + std::to_string(n));
            // A DWORD is kept as four bytes, lowest first: n = 499 is 0x1F3, so F3 01 00 00 is
            // expected. The two high bytes stay 0 as long as n is below 65536.
            if (!value
                || value->data
                    != std::vector<std::uint8_t>{static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8),
                                                 0, 0})
                ++missing;
        }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(store.readString("Software\\Velquin", "Before"), "kept");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".user.reg.")) << "temporary file left behind";
}

TEST(RegistryStressTest, AWriterKilledMidWayLeavesAWholeFile)
{
    test::ScratchDir dir;
    const auto file = dir / "user.reg";
    RegistryStore(file).writeString("Software\\Velquin", "Before", "kept");

    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        RegistryStore store(file);
        for (int n = 0;; ++n)
            store.writeDword(kKey, "k-" + std::to_string(n), static_cast<std::uint32_t>(n));
    }
    ::usleep(300 * 1000);
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);

    // Every write is whole: values 0..k-1 are there, nothing after them.
    RegistryStore store(file);
    int present = 0;
    // Stops at the first gap, so present ends up as the length of the run k-0, k-1 and so on.
    while (store.readValue(kKey, "k-" + std::to_string(present)))
        ++present;
    EXPECT_GT(present, 0);
    EXPECT_FALSE(store.readValue(kKey, "k-" + std::to_string(present + 1)));
    EXPECT_EQ(store.readString("Software\\Velquin", "Before"), "kept");
    store.writeString("Software\\Velquin", "After", "written"); // the lock is free again
    EXPECT_EQ(store.readString("Software\\Velquin", "After"), "written");
}

} // namespace
} // namespace velquin
