/*
 * Checks where the config folder, the settings file and the registry file are looked for, by
 * setting environment variables for one scope at a time and asking for the paths anew.
 */
#include "platform/ConfigPaths.h"
#include "platform/RegistryLocation.h"
#include "support/EnvScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace velquin {
namespace {

// Sets (or with nullptr unsets) an environment variable for one scope.
using test::EnvScope;

TEST(ConfigPathsTest, FollowTheXdgConfigFolder)
{
    EnvScope home("HOME", "/home/user");
    // Unset, so that a value from the tester's own shell cannot outrank the config folder.
    EnvScope registry("VELQUIN_REGISTRY", nullptr);
    EnvScope prefix("WINEPREFIX", nullptr);
    {
        EnvScope xdg("XDG_CONFIG_HOME", "/xdg");
        EXPECT_EQ(ConfigDir(), "/xdg/velquin");
        EXPECT_EQ(ChooseRegistryLocation().file, "/xdg/velquin/user.reg");
        EXPECT_EQ(SettingsFilePath(), "/xdg/velquin/Tardo.ini");
    }
    // A relative value counts as none, like an empty one. The cast gives the list one element
    // type, which a bare nullptr would prevent.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        EnvScope xdg("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(ConfigDir(), "/home/user/.config/velquin");
    }
}

TEST(ConfigPathsTest, VelquinRegistryNamesAnotherFile)
{
    EnvScope xdg("XDG_CONFIG_HOME", "/xdg");
    {
        EnvScope registry("VELQUIN_REGISTRY", "/prefix/user.reg");
        EXPECT_EQ(ChooseRegistryLocation().file, "/prefix/user.reg");
        EXPECT_EQ(SettingsFilePath(), "/xdg/velquin/Tardo.ini") << "settings stay in the config folder";
    }
    EnvScope empty("VELQUIN_REGISTRY", "");
    EXPECT_EQ(ChooseRegistryLocation().file, "/xdg/velquin/user.reg");
}

} // namespace
} // namespace velquin
