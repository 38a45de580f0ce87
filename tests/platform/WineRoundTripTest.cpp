// Wine's own registry tool and our store read and write the same user.reg.

#include "platform/RegistryDocument.h"
#include "platform/RegistryStore.h"
#include "support/ScratchDir.h"
#include "support/ScratchWine.h"
#include "text/TextUnits.h"
#include "text/UnitBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr std::string_view kCommon = "Software\\EmSoft\\EmEditor v3\\Common";
constexpr std::string_view kPlugin = "Software\\EmSoft\\EmEditorPlugIns\\Quorvendal\\ExecuteTARDO";

std::string Utf16LeFileToUtf8(const std::string& bytes)
{
    auto units = UnitsFromBytes<std::u16string>(bytes);
    if (!units.empty() && units.front() == u'\xFEFF')
        units.erase(0, 1);
    return UnitsToUtf8(units);
}

// The file's lines with the sections of `changed` keys reduced to the lines
// we did not write: their header and #time lines and the `values` dropped.
std::vector<std::string> LinesOutsideChanges(const std::string& content, const std::vector<std::string>& changed,
                                             const std::vector<std::string>& values)
{
    std::vector<std::string> kept;
    bool inChanged = false;
    bool inValue = false;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        end = end == std::string::npos ? content.size() : end + 1;
        const std::string line = content.substr(pos, end - pos);
        pos = end;
        if (inValue) {
            inValue = line.size() >= 2 && line[line.size() - 2] == '\\';
            continue;
        }
        if (line.starts_with('[')) {
            inChanged = false;
            for (const std::string& header : changed)
                inChanged = inChanged || line.starts_with(header);
            if (inChanged)
                continue;
        }
        if (inChanged) {
            if (line.starts_with("#time="))
                continue;
            bool isChangedValue = false;
            for (const std::string& value : values)
                isChangedValue = isChangedValue || line.starts_with(value);
            if (isChangedValue) {
                inValue = line.size() >= 2 && line[line.size() - 2] == '\\';
                continue;
            }
        }
        kept.push_back(line);
    }
    return kept;
}

class WineRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_wine.installed())
            GTEST_SKIP() << "Wine (wine and wineserver) is not installed; `make test` installs it";
        m_prefix = m_wine.prefix();
    }

    test::ProgramRun Wine(std::vector<std::string> args, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        return m_wine.wine(std::move(args), limit);
    }

    // Waits until the server has written the registry to disk and ended.
    void WaitForServer() { ASSERT_TRUE(m_wine.waitForServer()) << "wineserver -w"; }

    test::ScratchDir m_dir;
    // Its destructor stops the prefix's server and waits for it, so that
    // nothing writes into the folder while it is removed.
    test::ScratchWine m_wine{m_dir.path()};
    fs::path m_prefix;
};

// One prefix for both directions: creating it takes Wine up to a minute.
TEST_F(WineRoundTripTest, RegToolAndStoreShareTheFile)
{
    const fs::path userReg = m_prefix / "user.reg";
    const std::string wineCommon = "HKCU\\" + std::string(kCommon);
    const std::string winePlugin = "HKCU\\" + std::string(kPlugin);

    // Wine writes, we read. The first call creates the prefix.
    test::ProgramRun add = Wine(
        {"reg", "add", wineCommon, "/v", "QuickMacro", "/t", "REG_BINARY", "/d", "02000100001002006100", "/f"},
        std::chrono::seconds(240));
    ASSERT_EQ(add.status, 0) << add.output;
    add = Wine({"reg", "add", winePlugin, "/v", "Path", "/t", "REG_SZ", "/d", "C:\\ツール\\Velquin", "/f"});
    ASSERT_EQ(add.status, 0) << add.output;
    WaitForServer();

    {
        RegistryStore store(userReg);
        EXPECT_EQ(store.readValue(kCommon, "QuickMacro"),
                  (RegValue{REG_BINARY, {0x02, 0x00, 0x01, 0x00, 0x00, 0x10, 0x02, 0x00, 0x61, 0x00}}));
        EXPECT_EQ(store.readString(kPlugin, "Path"), "C:\\ツール\\Velquin");
    }

    // We write while the server is down, Wine reads.
    const std::string before = test::ReadFile(userReg);
    std::vector<std::uint8_t> macro{0x02, 0x00};
    for (int i = 0; i < 60; ++i) {
        macro.insert(macro.end(), {0x02, 0x00, static_cast<std::uint8_t>('a' + i % 26), 0x00});
    }
    {
        RegistryStore store(userReg);
        store.writeBinary(kCommon, "QuickMacro", macro);
        store.writeString(kPlugin, "Path", "D:\\ベルクイン\\bin\\");
        store.writeDword("Software\\VelquinTest\\New", "Count", 7);
    }
    const std::string after = test::ReadFile(userReg);
    const std::vector<std::string> changedKeys{"[Software\\\\EmSoft\\\\EmEditor v3\\\\Common]",
                                               "[Software\\\\EmSoft\\\\EmEditorPlugIns\\\\Quorvendal\\\\ExecuteTARDO]"};
    const std::vector<std::string> changedValues{"\"QuickMacro\"=", "\"Path\"="};
    std::vector<std::string> expected = LinesOutsideChanges(before, changedKeys, changedValues);
    std::vector<std::string> actual = LinesOutsideChanges(after, changedKeys, changedValues);
    ASSERT_GE(actual.size(), expected.size() + 4);
    EXPECT_EQ(actual[expected.size()], "\n");
    EXPECT_TRUE(actual[expected.size() + 1].starts_with("[Software\\\\VelquinTest\\\\New] "));
    actual.resize(expected.size());
    EXPECT_EQ(actual, expected) << "every line we did not write stays as it was";

    test::ProgramRun query = Wine({"reg", "query", wineCommon, "/v", "QuickMacro"});
    ASSERT_EQ(query.status, 0) << query.output;
    std::string hex;
    for (std::uint8_t byte : macro) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        hex += digits;
    }
    EXPECT_THAT(query.output, HasSubstr("REG_BINARY    " + hex + "\r\n"));

    query = Wine({"reg", "query", "HKCU\\Software\\VelquinTest\\New", "/v", "Count"});
    EXPECT_THAT(query.output, HasSubstr("REG_DWORD    0x7"));

    // reg export writes UTF-16, so the Japanese text arrives whole.
    const fs::path exported = m_dir / "plugin.reg";
    test::ProgramRun exportRun = Wine({"reg", "export", winePlugin, "Z:" + exported.string(), "/y"});
    ASSERT_EQ(exportRun.status, 0) << exportRun.output;
    EXPECT_THAT(Utf16LeFileToUtf8(test::ReadFile(exported)), HasSubstr("\"Path\"=\"D:\\\\ベルクイン\\\\bin\\\\\""));
    WaitForServer();

    // Whatever the server wrote back on its way out, the values are still ours.
    RegistryStore store(userReg);
    EXPECT_EQ(store.readValue(kCommon, "QuickMacro")->data, macro);
    EXPECT_EQ(store.readString(kPlugin, "Path"), "D:\\ベルクイン\\bin\\");
}

} // namespace
} // namespace velquin
