// The program path rules and the test for a present program.
#include "plugin/ProgramPath.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin {
namespace {

TEST(ProgramPath, FolderThenSlashThenProgram)
{
    struct Case {
        std::string folder;
        std::string path;
    };
    // A slash is added only if the folder does not already end in one. Nothing else is tidied: a
    // double slash stays, a relative folder stays relative, and blanks or shell characters are
    // copied as they are.
    const Case cases[] = {
        {"", "/tardo"}, // no folder stored: the program at the root
        {"/", "/tardo"},
        {"/opt/velquin", "/opt/velquin/tardo"},
        {"/opt/velquin/", "/opt/velquin/tardo"},
        {"/opt/velquin//", "/opt/velquin//tardo"},
        {"bin", "bin/tardo"},
        {"/home/利用者/ツール", "/home/利用者/ツール/tardo"},
        {"/a b;$(x)", "/a b;$(x)/tardo"},
    };
    for (const Case& c : cases) {
        std::array<char, kProgramPathSize> buffer{};
        EXPECT_TRUE(buildProgramPath(c.folder, buffer)) << c.folder;
        EXPECT_EQ(std::string(buffer.data()), c.path) << c.folder;
    }
}

TEST(ProgramPath, NeverCutsAPathThatDoesNotFit)
{
    // The limits follow from the buffer: 1017 + 6 = 1023 just fits and 1018 + 6 does not. With a
    // trailing slash only "tardo" is added, so 1018 + 5 = 1023 fits and 1019 + 5 does not.
    struct Case {
        std::size_t folderLength;
        bool trailingSlash;
        bool fits;
    };
    // The buffer holds 1023 bytes and the zero; "/tardo" takes 6.
    const Case cases[] = {
        {1017, false, true},  {1018, false, false}, {1018, true, true},
        {1019, true, false},  {1023, false, false}, {1023, true, false},
        {1024, false, false}, {5000, true, false},
    };
    for (const Case& c : cases) {
        std::string folder(c.folderLength, 'd');
        // Replaces the last letter, so the folder keeps the length given in the table.
        if (c.trailingSlash)
            folder.back() = '/';
        std::array<char, kProgramPathSize> buffer;
        // Filled with something other than zeros, so the empty string expected after a refusal
        // must have been written by the call.
        buffer.fill('#');
        EXPECT_EQ(buildProgramPath(folder, buffer), c.fits) << c.folderLength;
        const std::string path(buffer.data());
        if (c.fits) {
            // Both fitting cases fill the buffer to its last usable byte.
            EXPECT_EQ(path.size(), 1023u);
            EXPECT_EQ(path.substr(path.size() - 6), "/tardo");
        } else {
            EXPECT_EQ(path, "") << c.folderLength;
        }
    }
}

TEST(ProgramPresent, OnlyAFileWithContent)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string program = folder + "/tardo";
    const std::string empty = folder + "/empty";
    const std::string pipe = folder + "/pipe";
    // Written without execute permission: one readable byte is enough to count as present.
    std::ofstream(program) << "x";
    std::ofstream{empty};
    // The pipe has no writer, so an ordinary blocking open for reading would wait here forever.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    EXPECT_TRUE(programPresent(program.c_str()));
    EXPECT_FALSE(programPresent(empty.c_str())); // a zero-length program counts as missing
    EXPECT_FALSE(programPresent((folder + "/missing").c_str()));
    EXPECT_FALSE(programPresent(folder.c_str())); // a folder opens for reading too
    EXPECT_FALSE(programPresent(pipe.c_str()));   // and does not block
    EXPECT_FALSE(programPresent(""));
    EXPECT_FALSE(programPresent(nullptr));

    // The file still has its content, but one that cannot be read counts as missing.
    ASSERT_EQ(::chmod(program.c_str(), 0), 0);
    if (::geteuid() != 0) { // root reads every file
        EXPECT_FALSE(programPresent(program.c_str()));
    }
}

} // namespace
} // namespace velquin
