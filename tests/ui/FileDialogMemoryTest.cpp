// The folders and names the three macro-file dialogs start with after each
// file command.
#include "ui/FileDialogMemory.h"
#include "ui/WindowLanguage.h"

#include <gtest/gtest.h>

namespace velquin {
namespace {

// The start folder and proposed name of one dialog. A folder is written with its trailing slash;
// an empty string stands for none.
struct Expected {
    QString folder;
    QString fileName;
};

void expectRequest(const FileDialogRequest& request, const Expected& expected, const char* which)
{
    // Failures are reported at the lines of this helper, so the trace adds which dialog was being
    // checked.
    SCOPED_TRACE(which);
    EXPECT_EQ(request.folder, expected.folder);
    EXPECT_EQ(request.fileName, expected.fileName);
}

TEST(FileDialogMemoryTest, FiltersSuffixAndOverwriteQuestion)
{
    FileDialogMemory memory;
    const FileDialogRequest open1 = memory.open1Request();
    const FileDialogRequest open2 = memory.open2Request();
    const FileDialogRequest save1 = memory.save1Request();

    EXPECT_EQ(open1.filter, QStringLiteral("クイックマクロデータ (*.eq3)"));
    EXPECT_EQ(save1.filter, QStringLiteral("クイックマクロデータ(*.eq3)"));
    EXPECT_EQ(open2.filter, QStringLiteral("EmEditor v2 形式のクイックマクロデータ (*.eqm)"));
    EXPECT_EQ(save1.defaultSuffix, QStringLiteral("eq3"));
    EXPECT_TRUE(save1.confirmOverwrite);
    EXPECT_TRUE(open1.defaultSuffix.isEmpty());
    EXPECT_FALSE(open1.confirmOverwrite);
    EXPECT_FALSE(open2.confirmOverwrite);
}

// In English the two *.eq3 filters read alike (the Japanese ones differ by
// the blank the host's dialogs have).
TEST(FileDialogMemoryTest, EnglishFiltersOfOpeningAndSavingReadAlike)
{
    // Switches the language for the rest of this test. The destructor puts Japanese back, which
    // the filter checks of the test above depend on whatever order the tests run in.
    struct English {
        English() { ApplyLanguage(Language::English); }
        ~English() { ApplyLanguage(Language::Japanese); }
    } english;
    FileDialogMemory memory;
    EXPECT_EQ(memory.open1Request().filter, QStringLiteral("Quick macro data (*.eq3)"));
    EXPECT_EQ(memory.save1Request().filter, QStringLiteral("Quick macro data (*.eq3)"));
}

TEST(FileDialogMemoryTest, StartsInStoredFolderWithoutNames)
{
    FileDialogMemory memory;
    memory.startIn(QStringLiteral("/home/u/macros/"));
    expectRequest(memory.open1Request(), {"/home/u/macros/", ""}, "Open1");
    expectRequest(memory.open2Request(), {"/home/u/macros/", ""}, "Open2");
    expectRequest(memory.save1Request(), {"/home/u/macros/", ""}, "Save1");

    // An empty folder replaces the stored one, so the earlier start folder does not linger.
    memory.startIn(QString());
    expectRequest(memory.save1Request(), {"", ""}, "Save1 with no stored folder");
}

TEST(FileDialogMemoryTest, OpeningOffersTheSameFileToTheNextSave)
{
    FileDialogMemory memory;
    memory.startIn(QStringLiteral("/start/"));
    // This gives both Open1 and Save1 the name kept.eq3 in /old/. Without it, the check that Open1
    // keeps its name would have nothing to keep.
    memory.rememberSavedFile(QStringLiteral("/old/kept.eq3")); // gives Open1 a name
    memory.rememberOpenedFile(QStringLiteral("/m/a.eq3"));

    expectRequest(memory.save1Request(), {"/m/", "a.eq3"}, "Save1");
    // Folder and name are remembered apart: opening /m/a.eq3 moves the folder of all three dialogs
    // to /m/ but replaces only Save1's name. Open1 therefore proposes kept.eq3 in /m/, a pair that
    // was never used together.
    expectRequest(memory.open1Request(), {"/m/", "kept.eq3"}, "Open1 keeps its name");
    expectRequest(memory.open2Request(), {"/m/", ""}, "Open2");
}

TEST(FileDialogMemoryTest, SavingProposesTheFileToOpen1AndClearsOpen2)
{
    FileDialogMemory memory;
    // Open2 holds old.eqm after this, so the empty name expected below proves that saving clears
    // it.
    memory.rememberImportedFile(QStringLiteral("/v2/old.eqm")); // gives Open2 a name
    memory.rememberSavedFile(QStringLiteral("/out/new.eq3"));

    expectRequest(memory.save1Request(), {"/out/", "new.eq3"}, "Save1");
    expectRequest(memory.open1Request(), {"/out/", "new.eq3"}, "Open1");
    expectRequest(memory.open2Request(), {"/out/", ""}, "Open2");
}

TEST(FileDialogMemoryTest, ImportingNeverOffersTheEqmNameForSaving)
{
    FileDialogMemory memory;
    // Opening and then saving leave b.eq3 as the name in both Save1 and Open1. The import that
    // follows must empty both, not just leave its own name out of them.
    memory.rememberOpenedFile(QStringLiteral("/m/a.eq3"));
    memory.rememberSavedFile(QStringLiteral("/m/b.eq3"));
    memory.rememberImportedFile(QStringLiteral("/v2/マクロ.eqm"));

    expectRequest(memory.save1Request(), {"/v2/", ""}, "Save1");
    expectRequest(memory.open1Request(), {"/v2/", ""}, "Open1");
    expectRequest(memory.open2Request(), {"/v2/", "マクロ.eqm"}, "Open2");
}

TEST(FileDialogMemoryTest, FolderAndNameOfAPath)
{
    // The folder keeps its final slash, so folder and name joined give the path again: "/a/b/" and
    // "c.eq3".
    EXPECT_EQ(FileDialogMemory::folderOf(QStringLiteral("/a/b/c.eq3")), QStringLiteral("/a/b/"));
    EXPECT_EQ(FileDialogMemory::nameOf(QStringLiteral("/a/b/c.eq3")), QStringLiteral("c.eq3"));
    EXPECT_EQ(FileDialogMemory::folderOf(QStringLiteral("/c.eq3")), QStringLiteral("/"));
    // A path without a slash is all name and has no folder; one that ends in a slash, as in the
    // last check, is all folder and has no name.
    EXPECT_EQ(FileDialogMemory::folderOf(QStringLiteral("c.eq3")), QString());
    EXPECT_EQ(FileDialogMemory::nameOf(QStringLiteral("c.eq3")), QStringLiteral("c.eq3"));
    EXPECT_EQ(FileDialogMemory::nameOf(QStringLiteral("/a/b/")), QString());
}

} // namespace
} // namespace velquin
