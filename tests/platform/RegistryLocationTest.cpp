// Which registry file holds the recorded macro, and why.

#include "platform/RegistryLocation.h"
#include "support/EnvScope.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>

namespace velquin {
namespace {

namespace fs = std::filesystem;

using test::EnvScope;

constexpr std::string_view kWithHostKey =
    "WINE REGISTRY Version 2\n\n[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] 1\n";
constexpr std::string_view kWithoutHostKey = "WINE REGISTRY Version 2\n\n[Software\\\\Wine] 1\n";

// A fake prefix below HOME: user.reg (with the host's key or not) beside
// system.reg; `age` seconds old.
struct FakePrefix {
    const char* folder; // below HOME
    bool hostKey;
    int age;
};

struct ChoiceCase {
    const char* name;
    std::vector<FakePrefix> prefixes;
    const char* velquinRegistry; // below HOME, or nullptr
    const char* winePrefix;      // below HOME, or nullptr
    const char* remembered;      // WinePrefix in Tardo.ini, below HOME, or nullptr
    const char* file;            // expected, below HOME
    const char* prefix;          // expected prefix below HOME, or nullptr
    const char* reasonHas;

    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class RegistryChoiceTest : public ::testing::TestWithParam<ChoiceCase> { };

TEST_P(RegistryChoiceTest, PicksInOrder)
{
    const ChoiceCase& c = GetParam();
    test::ScratchDir home;
    const fs::path h = home.path();
    const auto now = fs::file_time_type::clock::now();
    for (const FakePrefix& p : c.prefixes) {
        fs::create_directories(h / p.folder);
        test::WriteFile(h / p.folder / "system.reg", kWithoutHostKey);
        test::WriteFile(h / p.folder / "user.reg", p.hostKey ? kWithHostKey : kWithoutHostKey);
        fs::last_write_time(h / p.folder / "user.reg", now - std::chrono::seconds(p.age));
    }
    const fs::path config = h / "xdg";
    fs::create_directories(config / "velquin");
    if (c.remembered)
        test::WriteFile(config / "velquin" / "Tardo.ini",
                        "[Data]\nDialogPath=/m/\nWinePrefix=" + (h / c.remembered).string() + "\n");

    EnvScope homeVar("HOME", h.string());
    EnvScope xdg("XDG_CONFIG_HOME", config.string());
    EnvScope named("VELQUIN_REGISTRY",
                   c.velquinRegistry ? std::optional<std::string>((h / c.velquinRegistry).string()) : std::nullopt);
    EnvScope prefix("WINEPREFIX",
                    c.winePrefix ? std::optional<std::string>((h / c.winePrefix).string()) : std::nullopt);

    const RegistryLocation location = ChooseRegistryLocation();
    EXPECT_EQ(location.file, h / c.file);
    if (c.prefix)
        EXPECT_EQ(location.winePrefix, h / c.prefix);
    else
        EXPECT_EQ(location.winePrefix, std::nullopt);
    EXPECT_NE(location.reason.find(c.reasonHas), std::string::npos) << location.reason;
}

INSTANTIATE_TEST_SUITE_P(Order, RegistryChoiceTest,
                         ::testing::Values(ChoiceCase{"NothingGivesOurOwnFile",
                                                      {{".wine", false, 0}},
                                                      nullptr,
                                                      nullptr,
                                                      nullptr,
                                                      "xdg/velquin/user.reg",
                                                      nullptr,
                                                      "Velquin 自身のファイル"},
                                           ChoiceCase{"VelquinRegistryFirst",
                                                      {{".wine", true, 0}},
                                                      "other/user.reg",
                                                      ".wine",
                                                      ".wine",
                                                      "other/user.reg",
                                                      nullptr,
                                                      "VELQUIN_REGISTRY"},
                                           ChoiceCase{"VelquinRegistryNamingAPrefixFile",
                                                      {{"p", false, 0}},
                                                      "p/user.reg",
                                                      nullptr,
                                                      nullptr,
                                                      "p/user.reg",
                                                      "p",
                                                      "VELQUIN_REGISTRY"},
                                           ChoiceCase{"WinePrefixEvenWithoutTheKey",
                                                      {{".wine", true, 0}, {"host", false, 0}},
                                                      nullptr,
                                                      "host",
                                                      ".wine",
                                                      "host/user.reg",
                                                      "host",
                                                      "WINEPREFIX"},
                                           ChoiceCase{"RememberedPrefixHoldingTheKey",
                                                      {{".wine", true, 0}, {"host", true, 100}},
                                                      nullptr,
                                                      nullptr,
                                                      "host",
                                                      "host/user.reg",
                                                      "host",
                                                      "Tardo.ini"},
                                           ChoiceCase{"RememberedPrefixWithoutTheKeyIsPassedBy",
                                                      {{".wine-emeditor", true, 0}, {"host", false, 0}},
                                                      nullptr,
                                                      nullptr,
                                                      "host",
                                                      ".wine-emeditor/user.reg",
                                                      ".wine-emeditor",
                                                      "EmEditor のキーがある"},
                                           ChoiceCase{"DefaultPrefixWithTheKey",
                                                      {{".wine", true, 0}},
                                                      nullptr,
                                                      nullptr,
                                                      nullptr,
                                                      ".wine/user.reg",
                                                      ".wine",
                                                      "EmEditor のキーがある"},
                                           ChoiceCase{"OwnPrefixOfTheHost",
                                                      {{".wine", false, 0}, {".wine-emeditor", true, 0}},
                                                      nullptr,
                                                      nullptr,
                                                      nullptr,
                                                      ".wine-emeditor/user.reg",
                                                      ".wine-emeditor",
                                                      "EmEditor のキーがある"},
                                           ChoiceCase{"WinetricksPlace",
                                                      {{".local/share/wineprefixes/ee", true, 0}},
                                                      nullptr,
                                                      nullptr,
                                                      nullptr,
                                                      ".local/share/wineprefixes/ee/user.reg",
                                                      ".local/share/wineprefixes/ee",
                                                      "EmEditor のキーがある"},
                                           ChoiceCase{"MostRecentlyChangedOfSeveral",
                                                      {{".wine", true, 300},
                                                       {".wine-emeditor", true, 10},
                                                       {".local/share/wineprefixes/x", true, 100}},
                                                      nullptr,
                                                      nullptr,
                                                      nullptr,
                                                      ".wine-emeditor/user.reg",
                                                      ".wine-emeditor",
                                                      "3 個のうち最も新しく"},
                                           ChoiceCase{"FolderNamedLikeAPrefixButNotWine",
                                                      {{".winery", true, 0}},
                                                      nullptr,
                                                      nullptr,
                                                      nullptr,
                                                      "xdg/velquin/user.reg",
                                                      nullptr,
                                                      "Velquin 自身のファイル"}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(RegistryLocationTest, AnUnreadableRegistryFileHoldsNoKey)
{
    test::ScratchDir dir;
    EXPECT_FALSE(HoldsHostKey(dir / "missing.reg"));
    test::WriteFile(dir / "bad.reg", "not a registry\n");
    EXPECT_FALSE(HoldsHostKey(dir / "bad.reg"));
    fs::create_directories(dir / "folder.reg");
    EXPECT_FALSE(HoldsHostKey(dir / "folder.reg"));
    test::WriteFile(dir / "good.reg", kWithHostKey);
    EXPECT_TRUE(HoldsHostKey(dir / "good.reg"));
}

TEST(RegistryLocationTest, TheWinePrefixIsRememberedBesideTheOtherSettings)
{
    test::ScratchDir dir;
    const fs::path ini = dir / "Tardo.ini";
    test::WriteFile(ini, "[Data]\nDialogPath=/m/\nDeleteMessage=0\n");
    {
        EnvScope prefix("WINEPREFIX", std::nullopt);
        EXPECT_TRUE(RememberWinePrefix(ini));
        EXPECT_EQ(test::ReadFile(ini), "[Data]\nDialogPath=/m/\nDeleteMessage=0\n") << "nothing to remember";
    }
    {
        EnvScope prefix("WINEPREFIX", "relative/prefix");
        EXPECT_TRUE(RememberWinePrefix(ini));
        EXPECT_EQ(ReadRememberedPrefix(ini), std::nullopt);
    }
    EnvScope prefix("WINEPREFIX", "/home/u/.wine-emeditor");
    EXPECT_TRUE(RememberWinePrefix(ini));
    EXPECT_EQ(ReadRememberedPrefix(ini), fs::path("/home/u/.wine-emeditor"));
    const std::string content = test::ReadFile(ini);
    EXPECT_NE(content.find("DialogPath=/m/"), std::string::npos) << content;
    EXPECT_NE(content.find("DeleteMessage=0"), std::string::npos) << content;
    EXPECT_NE(content.find("WinePrefix=/home/u/.wine-emeditor"), std::string::npos) << content;

    // In a folder that does not exist yet, as on the first start.
    EXPECT_TRUE(RememberWinePrefix(dir / "new" / "Tardo.ini"));
    EXPECT_EQ(ReadRememberedPrefix(dir / "new" / "Tardo.ini"), fs::path("/home/u/.wine-emeditor"));
}

} // namespace
} // namespace velquin
