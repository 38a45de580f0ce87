// Which registry file holds the recorded macro, and why.

#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "support/EnvScope.h"
#include "support/FakeWine.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>

namespace velquin {
namespace {

namespace fs = std::filesystem;

using test::EnvScope;

// Four backslashes in the source are two in the file, where a backslash in a key name is itself
// escaped, so the key is Software\EmSoft\EmEditor v3\Common. It has no values: the key's presence
// alone is what the search goes by.
constexpr std::string_view kWithHostKey =
    "WINE REGISTRY Version 2\n\n[Software\\\\EmSoft\\\\EmEditor v3\\\\Common] 1\n";
// A well-formed registry file that merely lacks the host's key, so a prefix holding it is passed
// over for its content and not because it cannot be read.
constexpr std::string_view kWithoutHostKey = "WINE REGISTRY Version 2\n\n[Software\\\\Wine] 1\n";

// A fake prefix below HOME: user.reg (with the host's key or not) beside
// system.reg; `age` seconds old.
struct FakePrefix {
    const char* folder; // below HOME
    // Decides the text of user.reg only; system.reg is written without the key in either case.
    bool hostKey;
    // Taken off the current time, so the larger number is the older file. It matters only where
    // several prefixes hold the key.
    int age;
};

// One arrangement of prefixes, variables and settings with the choice it must lead to. Paths are
// relative because the scratch home is known only when the test runs. A nullptr means the variable
// is unset, no Tardo.ini is written, or no prefix is expected, depending on the field.
struct ChoiceCase {
    const char* name;
    std::vector<FakePrefix> prefixes;
    const char* velquinRegistry; // below HOME, or nullptr
    const char* winePrefix;      // below HOME, or nullptr
    const char* remembered;      // WinePrefix in Tardo.ini, below HOME, or nullptr
    const char* file;            // expected, below HOME
    const char* prefix;          // expected prefix below HOME, or nullptr
    // Only a part of the reason is compared, enough to tell which rule made the choice and not
    // just that the path came out right.
    const char* reasonHas;

    // googletest finds this by the argument's type and prints the name; otherwise it would dump
    // the struct's bytes in its messages.
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class RegistryChoiceTest : public ::testing::TestWithParam<ChoiceCase> { };

// Lays out the fake home first, then sets the environment, then chooses once. The choice reads
// both files and variables, so all of them must be in place before the call.
TEST_P(RegistryChoiceTest, PicksInOrder)
{
    const ChoiceCase& c = GetParam();
    test::ScratchDir home;
    const fs::path h = home.path();
    // Read once for all prefixes, so that their ages differ by exactly the seconds in the table,
    // however long the files take to write.
    const auto now = fs::file_time_type::clock::now();
    for (const FakePrefix& p : c.prefixes) {
        fs::create_directories(h / p.folder);
        // Makes the folder count as a Wine prefix. It never holds the host's key, so a prefix can
        // be picked for the key only through its user.reg.
        test::WriteFile(h / p.folder / "system.reg", kWithoutHostKey);
        test::WriteFile(h / p.folder / "user.reg", p.hostKey ? kWithHostKey : kWithoutHostKey);
        // Must follow the write, which would set the time back to the present.
        fs::last_write_time(h / p.folder / "user.reg", now - std::chrono::seconds(p.age));
    }
    const fs::path config = h / "xdg";
    fs::create_directories(config / "velquin");
    // The other entry beside WinePrefix shows that the value is picked out by its name.
    if (c.remembered)
        test::WriteFile(config / "velquin" / "Tardo.ini",
                        "[Data]\nDialogPath=/m/\nWinePrefix=" + (h / c.remembered).string() + "\n");

    // HOME points into the scratch folder, which keeps the tester's real Wine prefixes out of the
    // search. These scopes last to the end of the test.
    EnvScope homeVar("HOME", h.string());
    EnvScope xdg("XDG_CONFIG_HOME", config.string());
    // nullopt removes the variable, so a value inherited from the shell cannot decide a case that
    // is meant to have none.
    EnvScope named("VELQUIN_REGISTRY",
                   c.velquinRegistry ? std::optional<std::string>((h / c.velquinRegistry).string()) : std::nullopt);
    EnvScope prefix("WINEPREFIX",
                    c.winePrefix ? std::optional<std::string>((h / c.winePrefix).string()) : std::nullopt);

    const RegistryLocation location = ChooseRegistryLocation();
    EXPECT_EQ(location.file, h / c.file);
    // A registry file can be chosen without belonging to a prefix. That must show as nullopt and
    // not as some folder, as for other/user.reg, which has no system.reg beside it.
    if (c.prefix)
        EXPECT_EQ(location.winePrefix, h / c.prefix);
    else
        EXPECT_EQ(location.winePrefix, std::nullopt);
    EXPECT_NE(location.reason.find(c.reasonHas), std::string::npos) << location.reason;
}

// Most cases leave a lower-ranked choice available, so that passing proves the order:
// VELQUIN_REGISTRY, WINEPREFIX, the remembered prefix, the search below HOME, then the own file.
// WINEPREFIX wins even without the key, whereas the remembered prefix needs it. With several hits
// the newest user.reg wins: of the ages 300, 10 and 100 seconds it is the one of 10, in
// .wine-emeditor. The name .winery shows that beginning with ".wine" is not enough for the search.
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
                             // The name becomes the end of the test's full name, so it must be
                             // unique within the suite and hold only letters, digits and
                             // underscores.
                             return std::string(param.param.name);
                         });

// A name that leads nowhere the host could be is refused, naming it, and
// nothing is made there.
struct UnusableCase {
    const char* name;
    const char* velquinRegistry; // below the scratch folder, or nullptr
    const char* winePrefix;      // below the scratch folder, or nullptr
    const char* make;            // a folder to make first, or nullptr
    // Needs `make` to be set as well, since the file's path is built from both.
    const char* made;            // a file to make in it, or nullptr
    const char* message;         // "" when the location may be used; @ is the scratch folder

    // Keeps failure messages to the case's name, as for ChoiceCase.
    friend void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }
};

class UnusableLocationTest : public ::testing::TestWithParam<UnusableCase> { };

// Choosing never throws here: the complaint travels in `unusable`, and building a store from such
// a location succeeds too. Only the store's calls refuse, each with that same text, so a caller
// can show the location before anything fails.
TEST_P(UnusableLocationTest, IsRefusedNamingIt)
{
    const UnusableCase& c = GetParam();
    test::ScratchDir dir;
    // Made before the choice, because whether the folder exists and what it holds decides the
    // message.
    if (c.make)
        fs::create_directories(dir / c.make);
    if (c.made)
        test::WriteFile(dir / c.make / c.made, "WINE REGISTRY Version 2\n");
    EnvScope home("HOME", dir.path().string());
    EnvScope xdg("XDG_CONFIG_HOME", (dir / "xdg").string());
    EnvScope named("VELQUIN_REGISTRY",
                   c.velquinRegistry ? std::optional<std::string>((dir / c.velquinRegistry).string()) : std::nullopt);
    EnvScope prefix("WINEPREFIX",
                    c.winePrefix ? std::optional<std::string>((dir / c.winePrefix).string()) : std::nullopt);
    // Puts the scratch path in for each @, searching again until none is left. A message may hold
    // several: the one for a missing folder names both the file and its folder. An empty message
    // stays empty and marks a usable location.
    std::string expected = c.message;
    for (std::size_t at; (at = expected.find('@')) != std::string::npos;)
        expected.replace(at, 1, dir.path().string());

    const RegistryLocation location = ChooseRegistryLocation();
    EXPECT_EQ(location.unusable, expected);
    // The state is taken before a store exists, so that a change made by its constructor would
    // show as well as one made by a call.
    const bool existed = fs::exists(location.file);
    const std::string before = test::ReadFile(location.file);
    RegistryStore store(location);
    // A usable location must really take a write. A second store, built from the path alone, reads
    // it back, so the value has to come by way of the file. The DWORD 1 is stored lowest byte
    // first, hence {1, 0, 0, 0}.
    if (expected.empty()) {
        store.writeDword("Software\\A", "v", 1);
        EXPECT_EQ(RegistryStore(location.file).readValue("Software\\A", "v"), (RegValue{REG_DWORD, {1, 0, 0, 0}}));
        return;
    }
    // Reading and opening must be refused like writing; otherwise a mistyped name would look like
    // an empty registry. Each call has its own try, so one that gets through does not hide the
    // others.
    for (int call = 0; call < 3; ++call) {
        try {
            if (call == 0)
                store.writeDword("Software\\A", "v", 1);
            else if (call == 1)
                store.openKey("Software\\A", true);
            else
                store.readValue("Software\\A", "v");
            // Reached only when the call returned instead of throwing.
            ADD_FAILURE() << "call " << call << " was not refused";
        } catch (const RegistryError& error) {
            EXPECT_EQ(error.what(), expected);
        }
    }
    // Covers both kinds of refusal: a file that was missing stays missing, and the user.reg made
    // for WinePrefixWithOnlyAUserReg keeps its content.
    EXPECT_EQ(fs::exists(location.file), existed);
    EXPECT_EQ(test::ReadFile(location.file), before) << "nothing is written";
    // In the refused cases the folder in `make`, if set, is the very one that would hold the
    // registry file. So it exists afterwards only if the test made it.
    EXPECT_EQ(fs::exists(location.file.parent_path()), c.make != nullptr) << "no folder is made";
}

// Either system.reg or dosdevices is enough to make a folder a prefix, but user.reg alone is not.
// VELQUIN_REGISTRY asks for less: the folder must exist, while the file may be new, as own.reg is.
// The refused names are compared with their whole message, so a change of wording has to be made
// here too.
INSTANTIATE_TEST_SUITE_P(
    Names, UnusableLocationTest,
    ::testing::Values(
        UnusableCase{"WinePrefixMissing", nullptr, "wine-typo", nullptr, nullptr,
                     "環境変数 WINEPREFIX の Wine 環境 @/wine-typo がありません。名前を確かめてください。"
                     "レジストリは何も変えていません。"},
        UnusableCase{"WinePrefixNotAPrefix", nullptr, "plain", "plain", nullptr,
                     "環境変数 WINEPREFIX のフォルダー @/plain は Wine 環境ではありません（system.reg も dosdevices "
                     "もありません）。名前を確かめてください。レジストリは何も変えていません。"},
        UnusableCase{"WinePrefixWithOnlyAUserReg", nullptr, "plain", "plain", "user.reg",
                     "環境変数 WINEPREFIX のフォルダー @/plain は Wine 環境ではありません（system.reg も dosdevices "
                     "もありません）。名前を確かめてください。レジストリは何も変えていません。"},
        UnusableCase{"WinePrefixWithSystemReg", nullptr, "p", "p", "system.reg", ""},
        UnusableCase{"WinePrefixWithDosdevices", nullptr, "p", "p/dosdevices", nullptr, ""},
        UnusableCase{"VelquinRegistryInAMissingFolder", "typo/user.reg", nullptr, nullptr, nullptr,
                     "環境変数 VELQUIN_REGISTRY のファイル @/typo/user.reg のフォルダー @/typo がありません。"
                     "名前を確かめてください。レジストリは何も変えていません。"},
        UnusableCase{"VelquinRegistryNewInAnExistingFolder", "there/own.reg", nullptr, "there", nullptr, ""}),
    [](const ::testing::TestParamInfo<UnusableCase>& param) { return std::string(param.param.name); });

// A first recording lives only in the running server for up to half a
// minute: the search asks the server of a prefix whose file lacks the key.
TEST(RegistryLocationTest, TheSearchAsksARunningServer)
{
    // Both registry files lack the key and stay unchanged throughout. Whatever changes between the
    // three choices below comes from the server and its answer, not from the disk.
    test::ScratchDir dir;
    const fs::path prefix = dir / "home" / ".wine";
    fs::create_directories(prefix);
    test::WriteFile(prefix / "system.reg", kWithoutHostKey);
    test::WriteFile(prefix / "user.reg", kWithoutHostKey);
    fs::create_directories(dir / "tmp");
    test::WriteFakeWine(dir / "wine");
    EnvScope home("HOME", (dir / "home").string());
    EnvScope xdg("XDG_CONFIG_HOME", (dir / "xdg").string());
    EnvScope named("VELQUIN_REGISTRY", nullptr);
    EnvScope winePrefix("WINEPREFIX", nullptr);
    // Deliberately another folder than the one the fake server gets, so that the log can tell
    // whose TMPDIR the query used.
    EnvScope tmp("TMPDIR", (dir / "tmp").string());
    EnvScope wine("VELQUIN_WINE", (dir / "wine").string());
    EnvScope log("FAKE_WINE_LOG", (dir / "log").string());

    EXPECT_EQ(ChooseRegistryLocation().file, dir / "xdg" / "velquin" / "user.reg") << "no server: the files only";
    // The chosen file would be the same if Wine had been asked in vain; only the empty log shows
    // that it was not.
    EXPECT_TRUE(test::FileLines(dir / "log").empty()) << "no Wine asked";

    test::FakeWineServer server(prefix, dir / "other-tmp");
    // Fatal, because the next expectation also holds with no server and would then pass without
    // testing anything.
    ASSERT_TRUE(server.running());
    {
        SCOPED_TRACE("the server lacks the key too");
        EXPECT_EQ(ChooseRegistryLocation().file, dir / "xdg" / "velquin" / "user.reg");
    }
    // From here on the fake wine reports the key, so the same prefix is now chosen although its
    // user.reg still lacks it.
    EnvScope hasKey("FAKE_WINE_HAS_KEY", "1");
    const RegistryLocation location = ChooseRegistryLocation();
    EXPECT_EQ(location.file, prefix / "user.reg");
    EXPECT_EQ(location.winePrefix, prefix);
    EXPECT_EQ(location.reason, "EmEditor のキーがある Wine 環境");
    // A log line is the TMPDIR, a bar and the arguments. The last line is taken because the choice
    // before this one could already have logged a query.
    const std::string asked = (dir / "other-tmp").string() + "|reg query HKCU\\Software\\EmSoft\\EmEditor v3";
    EXPECT_EQ(test::FileLines(dir / "log").back(), asked) << "asked with the server's TMPDIR";
}

// A missing file, a malformed one and a folder all give false and no exception. The good file at
// the end shows that the answer is not simply false for everything.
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

// Takes one settings file through three states of WINEPREFIX: unset, relative and absolute. Only
// the last one is stored, but the call reports true each time, so true does not mean that
// something was written.
TEST(RegistryLocationTest, TheWinePrefixIsRememberedBesideTheOtherSettings)
{
    test::ScratchDir dir;
    const fs::path ini = dir / "Tardo.ini";
    test::WriteFile(ini, "[Data]\nDialogPath=/m/\nDeleteMessage=0\n");
    {
        EnvScope prefix("WINEPREFIX", std::nullopt);
        EXPECT_TRUE(RememberWinePrefix(ini));
        // Compared whole, since with the variable unset the file must not be rewritten even in
        // another layout.
        EXPECT_EQ(test::ReadFile(ini), "[Data]\nDialogPath=/m/\nDeleteMessage=0\n") << "nothing to remember";
    }
    {
        // A relative path would mean another folder once the program starts elsewhere, so it is
        // not kept.
        EnvScope prefix("WINEPREFIX", "relative/prefix");
        EXPECT_TRUE(RememberWinePrefix(ini));
        EXPECT_EQ(ReadRememberedPrefix(ini), std::nullopt);
    }
    // Stays set to the end of the test and so also supplies the value for the second file below.
    EnvScope prefix("WINEPREFIX", "/home/u/.wine-emeditor");
    EXPECT_TRUE(RememberWinePrefix(ini));
    EXPECT_EQ(ReadRememberedPrefix(ini), fs::path("/home/u/.wine-emeditor"));
    const std::string content = test::ReadFile(ini);
    // The older entries must survive the added one. Each is looked for separately, which leaves
    // their order and the layout open.
    EXPECT_NE(content.find("DialogPath=/m/"), std::string::npos) << content;
    EXPECT_NE(content.find("DeleteMessage=0"), std::string::npos) << content;
    EXPECT_NE(content.find("WinePrefix=/home/u/.wine-emeditor"), std::string::npos) << content;

    // In a folder that does not exist yet, as on the first start.
    EXPECT_TRUE(RememberWinePrefix(dir / "new" / "Tardo.ini"));
    // Reading the value back proves that the missing folder was made along with the file.
    EXPECT_EQ(ReadRememberedPrefix(dir / "new" / "Tardo.ini"), fs::path("/home/u/.wine-emeditor"));
}

} // namespace
} // namespace velquin
