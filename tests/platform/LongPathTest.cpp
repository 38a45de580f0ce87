/*
 * Runs ExpandLongPath over a real folder tree to show how a typed path takes the spelling found on
 * disk. SetUp builds the tree anew for each test, and the table cases put its root before both the
 * typed and the expected path, so only the part below the root is under test. Paths are otherwise
 * kept as written: dots, doubled slashes and missing names survive.
 */
#include "platform/LongPath.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;
using test::WriteFile;

class LongPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "Macros" / "Sub Folder");
        WriteFile(dir / "Macros" / "Test.eq3", "EQ3");
        WriteFile(dir / "Macros" / "Sub Folder" / "マクロ.EQ3", "EQ3");
        // Two names that differ only in case need a file system that tells them apart; elsewhere
        // both calls would name one folder.
        fs::create_directories(dir / "Twin");
        fs::create_directories(dir / "twin");
        root = dir.path().string();
    }

    ScratchDir dir;
    std::string root;
};

TEST_F(LongPathTest, ComponentsTakeTheNamesTheirFoldersList)
{
    struct Case {
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {"/Macros/Test.eq3", "/Macros/Test.eq3"}, // exact
        {"/macros/TEST.EQ3", "/Macros/Test.eq3"}, // the one match without regard to case
        {"/MACROS/sub folder/マクロ.eq3", "/Macros/Sub Folder/マクロ.EQ3"},
        {"/macros/", "/Macros/"}, // trailing slash kept
        {"/macros//", "/Macros//"},
        {"/macros/missing/test.eq3", "/Macros/missing/test.eq3"}, // the rest as typed
        {"/Twin", "/Twin"},                                       // exact wins over the others
        {"/TWIN", "/TWIN"},                                       // two matches: no single name
        {"/macros/./test.eq3", "/Macros/./Test.eq3"},
        {"/macros/../macros/test.eq3", "/Macros/../Macros/Test.eq3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ExpandLongPath(root + c.typed), root + c.expected);
    }
}

TEST_F(LongPathTest, EmptyRootAndMissingPaths)
{
    EXPECT_EQ(ExpandLongPath(""), "");
    EXPECT_EQ(ExpandLongPath("/"), "/");
    EXPECT_EQ(ExpandLongPath("/no-such-velquin-folder/A.eq3"), "/no-such-velquin-folder/A.eq3");
}

TEST_F(LongPathTest, RelativePathsAreMadeAbsolute)
{
    // The working folder belongs to the whole process, so it is put back before the results are
    // compared.
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    const std::string expanded = ExpandLongPath("macros/test.eq3");
    const std::string dot = ExpandLongPath("./Macros/");
    fs::current_path(previous);
    EXPECT_EQ(expanded, root + "/Macros/Test.eq3");
    // The folder is put in front and nothing is tidied, so the "./" stays in the middle.
    EXPECT_EQ(dot, root + "/./Macros/");
}

} // namespace
} // namespace velquin
