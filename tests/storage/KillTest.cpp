// Saves killed with SIGKILL at random moments: the file is always the old
// or the new one, whole, and the next save leaves no temporary behind.
#include "platform/RegistryDocument.h"
#include "platform/SafeFile.h"
#include "storage/Eq3File.h"
#include "storage/ImageCodec.h"
#include "storage/RecordedMacro.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScratchDir;

constexpr int kKills = 40;

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `save(i)` for i = 0, 1, 2 … in a child until it is killed after a
// random while of up to a few saves; `check` then looks at what the kill
// left.
template <typename Save, typename Check>
void KillRepeatedly(Save save, Check check)
{
    const auto start = std::chrono::steady_clock::now();
    save(0);
    const auto once = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> delay(0, std::min<long>(3 * once.count() + 500, 100000));
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned i = 0;; ++i)
                save(i);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";
        SCOPED_TRACE("kill " + std::to_string(kill));
        check();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

std::vector<std::uint16_t> Image(std::uint16_t fill, std::size_t size)
{
    std::vector<std::uint16_t> image(size, fill);
    image.front() = kImageMarker;
    return image;
}

TEST(KillTest, AKilledEq3SaveLeavesTheOldOrTheNewFileAndNoLitter)
{
    ScratchDir dir;
    const fs::path target = dir / "big.eq3";
    // Two files of the largest size, told apart by every byte.
    const std::string versions[] = {Eq3FileBytes(Image(0x4141, 32765)), Eq3FileBytes(Image(0x4242, 32765))};
    ReplaceFileContents(target, versions[0]);
    KillRepeatedly([&](unsigned i) { ReplaceFileContents(target, versions[i % 2]); },
                   [&] {
                       const std::string now = ReadFile(target);
                       ASSERT_TRUE(now == versions[0] || now == versions[1]) << "size " << now.size();
                       ReplaceFileContents(target, versions[0]);
                       EXPECT_THAT(NamesIn(dir.path()), ::testing::ElementsAre("big.eq3"));
                   });
}

TEST(KillTest, AKilledRegistryWriteLeavesTheOldOrTheNewFileAndNoLitter)
{
    ScratchDir dir;
    const fs::path file = dir / "user.reg";
    // A registry of half a megabyte, so that a write takes a while.
    std::string content = "WINE REGISTRY Version 2\n";
    for (int key = 0; key < 4000; ++key)
        content += "\n[Software\\\\Filler\\\\Key" + std::to_string(key) + "] 1700000000\n\"Value\"=\""
            + std::string(100, 'x') + "\"\n";
    test::WriteFile(file, content);
    RegistryStore store(file);
    const std::vector<std::uint16_t> images[] = {Image(0x61, 3000), Image(0x62, 3000)};
    WriteRecordedMacro(store, images[0]);

    KillRepeatedly([&](unsigned i) { WriteRecordedMacro(store, images[i % 2]); },
                   [&] {
                       const std::vector<std::uint16_t> now = ReadRecordedMacro(store);
                       ASSERT_TRUE(now == images[0] || now == images[1]);
                       EXPECT_EQ(store.readString("Software\\Filler\\Key3999", "Value"), std::string(100, 'x'));
                       WriteRecordedMacro(store, images[0]);
                       EXPECT_THAT(NamesIn(dir.path()), ::testing::ElementsAre("user.reg"));
                   });
}

} // namespace
} // namespace velquin
