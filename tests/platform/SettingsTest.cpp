/*
 * Checks how the settings file is read into a Settings value, written back and changed while
 * others write it too. The tests put raw INI text into a scratch folder, call the reader or a
 * writer, and compare the values read or the bytes on disk, because a writer has to keep the
 * comments, sections and keys it does not know. Reading falls back to defaults and can report a
 * problem and whether the file may be rewritten. Writers refuse a file that would not survive a
 * rewrite and leave it as it was.
 */
#include "platform/Settings.h"
#include "platform/SafeFile.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velquin {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;
using ::testing::HasSubstr;

TEST(SettingsTest, MissingFileSectionOrKeyGivesTheDefaults)
{
    ScratchDir dir;
    // The fields are, in order, the dialog path, DeleteMessage, InsStrEscChk and the recent files.
    // The two flags have different defaults, 1 and 0.
    const Settings defaults{"", 1, 0, {}};
    EXPECT_EQ(ReadSettings(dir / "Tardo.ini"), defaults);
    WriteFile(dir / "Tardo.ini", "[Other]\nDeleteMessage=0\n");
    EXPECT_EQ(ReadSettings(dir / "Tardo.ini"), defaults);
    WriteFile(dir / "Tardo.ini", "[Data]\n");
    EXPECT_EQ(ReadSettings(dir / "Tardo.ini"), defaults);
}

TEST(SettingsTest, FlagsReadAsZeroOrOne)
{
    struct Case {
        std::string_view file;
        int deleteMessage;
        int insStrEscChk;
    };
    // A missing key takes its default, as InsStrEscChk does in the last case. A key that is there
    // reads as 0 only when its text is a number equal to 0, such as 00 or a 0 with blanks around
    // it; other text gives 1, even for InsStrEscChk, whose default is 0.
    const Case cases[] = {
        {"[Data]\nDeleteMessage=0\nInsStrEscChk=1\n", 0, 1},
        {"[Data]\nDeleteMessage=1\nInsStrEscChk=0\n", 1, 0},
        {"[Data]\nDeleteMessage=7\nInsStrEscChk=2\n", 1, 1}, // out of range
        {"[Data]\nDeleteMessage=x\nInsStrEscChk=x\n", 1, 1}, // no number: 1, not the default
        {"[Data]\nDeleteMessage=\nInsStrEscChk=\n", 1, 1},   // empty is no number
        {"[Data]\nDeleteMessage=-1\nInsStrEscChk=0x1\n", 1, 1},
        {"[Data]\nDeleteMessage = 0 \nInsStrEscChk=00\n", 0, 0},
        {"[data]\r\ndeletemessage=0\r\nINSSTRESCCHK=1\r\n", 0, 1}, // any case, CR LF
        {"; comment\n[Data]\nDeleteMessage=0\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file));
        ScratchDir dir;
        WriteFile(dir / "Tardo.ini", c.file);
        const Settings settings = ReadSettings(dir / "Tardo.ini");
        EXPECT_EQ(settings.deleteMessage, c.deleteMessage);
        EXPECT_EQ(settings.insStrEscChk, c.insStrEscChk);
    }
}

TEST(SettingsTest, ValuesAreReadUpTo1023Characters)
{
    ScratchDir dir;
    std::string longPath = "/";
    for (int i = 0; i < 1100; ++i)
        longPath += "あ";
    // 1023 zeros and a 7: the 7 is beyond what is read, so the value is 0.
    WriteFile(dir / "Tardo.ini",
              "[Data]\nDialogPath=" + longPath + "\nDeleteMessage=" + std::string(1023, '0') + "7\n");
    const Settings settings = ReadSettings(dir / "Tardo.ini");
    // The slash and 1022 letters make 1023 characters. Each letter takes three bytes in UTF-8, so
    // 1 + 1022 * 3 = 3067 of the 3301 bytes are kept.
    EXPECT_EQ(settings.dialogPath, longPath.substr(0, 1 + 1022 * 3)) << "whole characters, not bytes";
    EXPECT_EQ(settings.deleteMessage, 0);
}

TEST(SettingsTest, BytesOfNoValidCharacterCountOneEach)
{
    // An overlong form and an encoded surrogate are no characters of UTF-8:
    // each of their bytes counts as one, as everywhere else in the program.
    for (const std::string_view bad : {"\xE0\x80\x80", "\xED\xA0\x80"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(bad)));
        ScratchDir dir;
        // The slash and the 1020 letters are 1021 characters, so two of the three bad bytes still
        // fit and the third and the b are cut off. Counted as one character, the three would bring
        // the whole path to just 1023, and nothing would be cut.
        const std::string path = "/" + std::string(1020, 'a') + std::string(bad) + "b";
        WriteFile(dir / "Tardo.ini", "[Data]\nDialogPath=" + path + "\n");
        EXPECT_EQ(ReadSettings(dir / "Tardo.ini").dialogPath, path.substr(0, 1023));
    }
}

TEST(SettingsTest, DialogFolderIsEverythingUpToTheLastSlash)
{
    // The last slash itself is kept, and a name without one gives an empty text. A path that
    // already ends in a slash comes back as it is, so a folder read from the file can be written
    // again without losing its last part.
    EXPECT_EQ(DialogFolder("/home/u/マクロ/a.eq3"), "/home/u/マクロ/");
    EXPECT_EQ(DialogFolder("/home/u/m/"), "/home/u/m/");
    EXPECT_EQ(DialogFolder("/a.eq3"), "/");
    EXPECT_EQ(DialogFolder("a.eq3"), "");
    EXPECT_EQ(DialogFolder(""), "");
}

TEST(SettingsTest, WriteCreatesTheFileAndFolderWithTheThreeKeysInOrder)
{
    ScratchDir dir;
    const fs::path file = dir / "config" / "velquin" / "Tardo.ini";
    // The file gets only the folder of the path given, so /home/u/m/a.eq3 is stored as /home/u/m/
    // and the value read back at the end differs from the one written here.
    ASSERT_TRUE(TryWriteSettings(Settings{"/home/u/m/a.eq3", 0, 1, {}}, file));
    const std::string content = ReadFile(file);
    const auto section = content.find("[Data]");
    // The line break in front of each key makes sure that the match starts a line and is not the
    // end of a longer key.
    const auto dialog = content.find("\nDialogPath=/home/u/m/\n");
    const auto del = content.find("\nDeleteMessage=0\n");
    const auto esc = content.find("\nInsStrEscChk=1\n");
    ASSERT_NE(section, std::string::npos) << content;
    ASSERT_NE(dialog, std::string::npos) << content;
    EXPECT_LT(section, dialog);
    EXPECT_LT(dialog, del);
    EXPECT_LT(del, esc);
    EXPECT_EQ(ReadSettings(file), (Settings{"/home/u/m/", 0, 1, {}}));
}

TEST(SettingsTest, AnotherKeyIsReadAndWrittenBesideTheThree)
{
    ScratchDir dir;
    const auto file = dir / "Tardo.ini";
    EXPECT_EQ(ReadSettingText(file, "WinePrefix"), "") << "no file";
    WriteFile(file, "[Data]\nDialogPath=/m/\nDeleteMessage=0\n[Other]\nx=1\n");
    ASSERT_TRUE(WriteSettingText(file, "WinePrefix", "/home/u/.wine-emeditor"));
    EXPECT_EQ(ReadSettingText(file, "wineprefix"), "/home/u/.wine-emeditor") << "keys compare without case";
    EXPECT_EQ(ReadSettings(file), (Settings{"/m/", 0, 0, {}}));
    const std::string written = ReadFile(file);
    // Looking for both lines together shows that the new key went to the end of [Data] and not to
    // the end of the file, where it would belong to [Other].
    EXPECT_NE(written.find("DeleteMessage=0\nWinePrefix=/home/u/.wine-emeditor\n"), std::string::npos) << written;
    EXPECT_NE(written.find("[Other]\nx=1\n"), std::string::npos) << written;

    const std::string before = ReadFile(file);
    EXPECT_FALSE(WriteSettingText(file, "WinePrefix", "/a\nDeleteMessage=1")) << "a line break would add a key";
    EXPECT_EQ(ReadFile(file), before);
}

TEST(SettingsTest, WriteKeepsEverythingElseTheFileHolds)
{
    ScratchDir dir;
    const fs::path file = dir / "Tardo.ini";
    WriteFile(file,
              "; user notes\n[Window]\nLeft=10\n\n[data]\n; about the path\ndialogpath=/old/\nExtra=kept\n"
              "DeleteMessage=1\n[Last]\nx=y\n");
    // The file spells its section and key in lower case. Names compare without case, so the writer
    // has to reuse them; a second [Data] would also turn the file into one that is refused from
    // then on, as the SectionTwice case below shows.
    WriteSettings(Settings{"/new/a.eq3", 0, 0, {}}, file);
    const std::string content = ReadFile(file);
    for (std::string_view kept : {"; user notes", "[Window]", "Left", "Extra", "kept", "; about the path", "[Last]"})
        EXPECT_THAT(content, HasSubstr(std::string(kept)));
    EXPECT_EQ(content.find("[Data]"), std::string::npos) << "the existing section is used:\n" << content;
    EXPECT_EQ(ReadSettings(file), (Settings{"/new/", 0, 0, {}}));
    EXPECT_LT(content.find("[Window]"), content.find("[data]"));
    EXPECT_LT(content.find("[data]"), content.find("[Last]"));
}

TEST(SettingsTest, AByteOrderMarkIsReadAndKept)
{
    ScratchDir dir;
    // If the three bytes of the mark were taken as part of the first line, [Data] would not be
    // recognised and DeleteMessage would read as its default of 1 instead of 0.
    WriteFile(dir / "Tardo.ini", "\xEF\xBB\xBF[Data]\nDeleteMessage=0\n");
    EXPECT_EQ(ReadSettings(dir / "Tardo.ini").deleteMessage, 0);
    WriteSettings(Settings{"", 0, 1, {}}, dir / "Tardo.ini");
    EXPECT_TRUE(ReadFile(dir / "Tardo.ini").starts_with("\xEF\xBB\xBF[Data]\n"));
    EXPECT_EQ(ReadSettings(dir / "Tardo.ini"), (Settings{"", 0, 1, {}}));
}

TEST(SettingsTest, AFileThatCannotBeReadIsNotTouched)
{
    ScratchDir dir;
    // A folder in the file's place cannot be read as a file even by root, whereas a file without
    // read permission could be.
    fs::create_directories(dir / "Tardo.ini");
    WriteFile(dir / "Tardo.ini" / "inside", "kept");
    EXPECT_FALSE(TryWriteSettings(Settings{"/a/b", 1, 0, {}}, dir / "Tardo.ini"));
    WriteSettings(Settings{"/a/b", 1, 0, {}}, dir / "Tardo.ini"); // reports nothing
    EXPECT_EQ(ReadFile(dir / "Tardo.ini" / "inside"), "kept");
    EXPECT_EQ(ReadSettings(dir / "Tardo.ini"), (Settings{"", 1, 0, {}}));
}

TEST(SettingsTest, RecentFilesAreKeptInTheirOwnSectionNewestFirst)
{
    ScratchDir dir;
    const fs::path file = dir / "Tardo.ini";
    Settings settings;
    // The second path holds blanks, an equals sign and letters outside ASCII. The value starts
    // after the first equals sign of its line, so the later one stays part of the path, and
    // nothing is escaped.
    settings.recentFiles = {"/m/b.eq3", "/m/日本語 & a=b.eq3"};
    ASSERT_TRUE(TryWriteSettings(settings, file));
    const std::string content = ReadFile(file);
    EXPECT_THAT(content, HasSubstr("[Recent]\nFile1=/m/b.eq3\nFile2=/m/日本語 & a=b.eq3\n"));
    EXPECT_EQ(ReadSettings(file).recentFiles, settings.recentFiles);

    // A shorter list leaves no old entry behind; none leaves no section.
    settings.recentFiles = {"/m/c.eq3"};
    ASSERT_TRUE(TryWriteSettings(settings, file));
    EXPECT_EQ(ReadSettings(file).recentFiles, settings.recentFiles);
    settings.recentFiles.clear();
    ASSERT_TRUE(TryWriteSettings(settings, file));
    EXPECT_THAT(ReadFile(file), ::testing::Not(HasSubstr("Recent")));
}

TEST(SettingsTest, RecentFilesReadSkipEmptyAndRepeatedEntriesAndStopAtEight)
{
    ScratchDir dir;
    const fs::path file = dir / "Tardo.ini";
    // File2 is empty and File3 repeats File1, so both are passed over. File9 is left out although
    // only two entries were found: skipped numbers make no room for higher ones.
    WriteFile(file, "[Recent]\nFile1=/a\nFile2=\nFile3=/a\nFile4=/b\nFile9=/z\n");
    EXPECT_EQ(ReadSettings(file).recentFiles, (std::vector<std::string>{"/a", "/b"}));
}

TEST(SettingsTest, PutRecentFileFirstMovesARepeatAndKeepsEight)
{
    std::vector<std::string> recent;
    // Nine paths go into a list that holds eight, so the oldest, /1, falls off the end.
    for (const char* path : {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"})
        PutRecentFileFirst(recent, path);
    EXPECT_EQ(recent, (std::vector<std::string>{"/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2"}));
    // /5 stands in fifth place, so the four before it move back by one, those behind it stay where
    // they are, and nothing falls off.
    PutRecentFileFirst(recent, "/5");
    EXPECT_EQ(recent, (std::vector<std::string>{"/5", "/9", "/8", "/7", "/6", "/4", "/3", "/2"}));
}

// A malformed line that the file format would write back so that it reads
// differently: the file is left as it is.
TEST(SettingsTest, AFileThatWouldNotReadBackTheSameIsNotWritten)
{
    ScratchDir dir;
    const std::string content = "[Broken\r\nkey=1\r\n";
    WriteFile(dir / "Tardo.ini", content);
    EXPECT_FALSE(TryWriteSettings(Settings{"/a/b", 0, 1, {}}, dir / "Tardo.ini"));
    EXPECT_EQ(ReadFile(dir / "Tardo.ini"), content);
}

TEST(SettingsTest, AFolderWithALineBreakIsNotRemembered)
{
    ScratchDir dir;
    // The folder is everything up to the last slash and so takes in both line breaks. Written as
    // it is, it would put a DeleteMessage=0 line of its own into the file. The write still
    // succeeds, but no folder is stored.
    ASSERT_TRUE(TryWriteSettings(Settings{"/a\nDeleteMessage=0\n/b.eq3", 1, 0, {}}, dir / "Tardo.ini"));
    EXPECT_EQ(ReadSettings(dir / "Tardo.ini"), (Settings{"", 1, 0, {}}));
}

// A file that would lose part of what it holds once rewritten: each writer
// leaves it byte for byte as it was, and the reader says it is not
// rewritable while reading what it can.
struct WholeCase {
    // This becomes part of the test's name, for which gtest takes only letters, digits and
    // underscores, and no name twice.
    const char* name;
    // A std::string and not a character pointer, because some of the contents hold zero bytes.
    std::string content;
    int deleteMessage; // as read
};

void PrintTo(const WholeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsNotWholeTest : public ::testing::TestWithParam<WholeCase> { };

TEST_P(SettingsNotWholeTest, IsNeverRewritten)
{
    ScratchDir dir;
    const fs::path file = dir / "Tardo.ini";
    WriteFile(file, GetParam().content);
    // Starts as true, so that the check below shows that ReadSettings has set it.
    bool rewritable = true;
    EXPECT_EQ(ReadSettings(file, nullptr, &rewritable).deleteMessage, GetParam().deleteMessage);
    EXPECT_FALSE(rewritable);
    EXPECT_FALSE(SettingsReadBackWhole(GetParam().content));

    EXPECT_FALSE(TryWriteSettings(Settings{"/a/b.eq3", 0, 1, {"/a/b.eq3"}}, file));
    EXPECT_FALSE(WriteSettingText(file, "WinePrefix", "/home/u/.wine"));
    bool changed = false;
    // The file is judged before the change is applied, so the callback must not run at all.
    // LeftAlone tells this outcome from Failed, which stands for a file that could not be read.
    EXPECT_EQ(ChangeSettings(file,
                             [&](Settings& s) {
                                 changed = true;
                                 s.deleteMessage = 0;
                             }),
              SettingsWrite::LeftAlone);
    EXPECT_FALSE(changed);
    // SettingsText works on the text alone and gives no result rather than one that has lost
    // something.
    EXPECT_EQ(SettingsText(GetParam().content, Settings{}), std::nullopt);
    EXPECT_EQ(ReadFile(file), GetParam().content);
}

using namespace std::string_literals;

// Turns ASCII into UTF-16 with the low byte first: the mark FF FE, then a zero byte after each
// character, so that [ becomes 5B 00. This holds only for ASCII, where one byte is one character.
std::string Utf16Le(std::string_view ascii)
{
    std::string out = "\xFF\xFE";
    // The braces matter: they make a string of the two characters listed, while parentheses would
    // mean as many zero bytes as the value of c.
    for (const char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

// The s suffix keeps the zero bytes inside a literal; without it the string would end at the first
// one. The UTF-16 text with a mark spells DeleteMessage=0 but is expected to read as the default
// 1, since it is not decoded. In KeyTwice the later value, 0, is the one that counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsNotWholeTest,
    ::testing::Values(WholeCase{"ZeroByte", "[Data]\nDeleteMessage=0\n\0\n[Recent]\nFile1=/m/a.eq3\n"s, 0},
                      WholeCase{"ZeroByteInAValue", "[Data]\nDeleteMessage=0\nDialogPath=/a\0b/\n"s, 0},
                      WholeCase{"Utf16WithOrderMark", Utf16Le("[Data]\r\nDeleteMessage=0\r\n"), 1},
                      WholeCase{"Utf16BigEndianWithoutMark", "\0[\0D\0a\0t\0a\0]"s, 1},
                      WholeCase{"LineWithoutEquals", "[Data]\nDeleteMessage=0\nremember this\n", 0},
                      WholeCase{"ValueOverLines", "[Data]\nDeleteMessage=0\nNote=<<<END\nline\nEND\n", 0},
                      WholeCase{"KeyTwice", "[Data]\nDeleteMessage=1\ndeletemessage=0\n", 0},
                      WholeCase{"SectionTwice", "[Data]\nDeleteMessage=0\n[Other]\nx=1\n[Data]\ny=2\n", 0},
                      WholeCase{"TextAfterASection", "[Data] main\nDeleteMessage=0\n", 0},
                      WholeCase{"KeyWithoutName", "[Data]\nDeleteMessage=0\n=value\n", 0}),
    [](const auto& param) { return std::string(param.param.name); });

// What the reader keeps whole is written with it: comments, also after the
// last key, CRLF line ends, blanks around "=", keys before any section.
TEST(SettingsTest, AFileThatReadsBackWholeIsWrittenWithAllItHolds)
{
    ScratchDir dir;
    const fs::path file = dir / "Tardo.ini";
    WriteFile(file, "top=1\r\n; about data\r\n[Data]\r\nDeleteMessage = 1\r\n# hash\r\nOwn=x\r\n; the end\r\n");
    // Starts as false, so that the check below shows that ReadSettings has set it.
    bool rewritable = false;
    ReadSettings(file, nullptr, &rewritable);
    EXPECT_TRUE(rewritable);
    ASSERT_TRUE(TryWriteSettings(Settings{"/m/a.eq3", 0, 1, {}}, file));
    const std::string content = ReadFile(file);
    // The line DeleteMessage = 1 had blanks around its equals sign. A line whose value is written
    // comes back without them, while lines that are not touched keep their bytes.
    for (std::string_view kept : {"top=1\r\n", "; about data\r\n[Data]\r\n", "DeleteMessage=0\r\n",
                                  "# hash\r\nOwn=x\r\n", "DialogPath=/m/\r\n"})
        EXPECT_THAT(content, HasSubstr(std::string(kept)));
    // DialogPath and InsStrEscChk are new to this file, and they have to go in before the closing
    // comment for it to stay last.
    EXPECT_TRUE(content.ends_with("; the end\r\n")) << content;
    EXPECT_EQ(content.find("\n\n"), std::string::npos) << "every line ends in CRLF";
    EXPECT_TRUE(SettingsReadBackWhole(content));
    // From then on a write of the same settings gives the same bytes.
    ASSERT_TRUE(TryWriteSettings(Settings{"/m/a.eq3", 0, 1, {}}, file));
    EXPECT_EQ(ReadFile(file), content);
}

// A change applies to what the file holds at that moment: another writer's
// recent files and keys survive.
TEST(SettingsTest, ChangeSettingsAppliesToTheFileAsItIsNow)
{
    ScratchDir dir;
    const fs::path file = dir / "Tardo.ini";
    WriteFile(file, "[Data]\nDeleteMessage=0\nWinePrefix=/w\n[Recent]\nFile1=/other.eq3\n");
    Settings written;
    // ChangeSettings reads the file, lets the callback alter the settings it found and stores the
    // result. The last argument receives the settings as stored, so the caller need not read the
    // file again.
    ASSERT_EQ(ChangeSettings(
                  file, [](Settings& s) { PutRecentFileFirst(s.recentFiles, "/mine.eq3"); }, &written),
              SettingsWrite::Written);
    EXPECT_EQ(written.recentFiles, (std::vector<std::string>{"/mine.eq3", "/other.eq3"}));
    EXPECT_EQ(written.deleteMessage, 0);
    EXPECT_EQ(ReadSettings(file), written);
    EXPECT_EQ(ReadSettingText(file, "WinePrefix"), "/w");

    // A file that cannot be read is not changed, and says so.
    fs::remove(file);
    // Here the file cannot be read at all, which gives Failed; a file that can be read but not
    // rewritten whole gives LeftAlone.
    fs::create_directories(file);
    EXPECT_EQ(ChangeSettings(file, [](Settings&) {}), SettingsWrite::Failed);
    // A missing one is made.
    EXPECT_EQ(ChangeSettings(dir / "new" / "Tardo.ini", [](Settings& s) { s.insStrEscChk = 1; }),
              SettingsWrite::Written);
    EXPECT_EQ(ReadSettings(dir / "new" / "Tardo.ini").insStrEscChk, 1);
}

// Copies of the window that change the file at the same moment each see the
// change of the one before, so no added recent file is lost.
TEST(SettingsTest, ChangesMadeAtOnceAreAllKept)
{
    ScratchDir dir;
    const fs::path file = dir / "Tardo.ini";
    WriteFile(file, "[Data]\nDeleteMessage=0\n");
    // The pipe serves as a starting gate. Each child closes its copy of the write end and waits in
    // read; when the parent closes the last copy, all reads return with end of file and the
    // writers start together. A child that kept its write end open would wait for ever.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    constexpr int kWriters = 4;
    // With room for eight entries each of the four writers adds two, which just fills the list. An
    // entry missing at the end was therefore lost to another writer and not pushed out.
    constexpr int kEach = static_cast<int>(kRecentFilesMax) / kWriters;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go;
            (void)::read(start[0], &go, 1); // returns when the parent closes its end
            // The exit status counts the changes that did not end in Written, so 0 means that all
            // of them were stored.
            int failed = 0;
            for (int i = 0; i < kEach; ++i) {
                const std::string path = "/w" + std::to_string(w) + "-" + std::to_string(i) + ".eq3";
                failed += ChangeSettings(file, [&](Settings& s) { PutRecentFileFirst(s.recentFiles, path); })
                    != SettingsWrite::Written;
            }
            ::_exit(failed);
        }
        writers.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> recent = ReadSettings(file).recentFiles;
    // Which writer gets its turn first is left to chance, so the order carries no meaning. The
    // expected paths are built in sorted order already, because both numbers have a single digit.
    std::sort(recent.begin(), recent.end());
    std::vector<std::string> expected;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kEach; ++i)
            expected.push_back("/w" + std::to_string(w) + "-" + std::to_string(i) + ".eq3");
    EXPECT_EQ(recent, expected);
    EXPECT_EQ(ReadSettings(file).deleteMessage, 0);
}

// A fifo, a link to a device or a huge file in the settings file's place
// gives the defaults at once, a message naming the file, and is never
// written over.
TEST(SettingsTest, AFileThatIsNoSmallRegularFileIsNotReadNorWritten)
{
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.ini");
    // The two lines in front of the filler put the file 23 bytes over the limit. The semicolons
    // read as one long comment, so if the file were read after all, DeleteMessage would show as 0
    // and not as the default 1.
    WriteFile(dir / "huge.ini", "[Data]\nDeleteMessage=0\n" + std::string(kSettingsFileMaxSize, ';'));
    const std::pair<const char*, const char*> cases[] = {{"fifo.ini", "通常のファイルではありません"},
                                                         {"zero.ini", "通常のファイルではありません"},
                                                         {"huge.ini", "ファイルが大きすぎます"}};
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        std::string problem;
        EXPECT_EQ(ReadSettings(dir / name, &problem), (Settings{"", 1, 0, {}}));
        EXPECT_EQ(problem, "設定ファイル " + (dir / name).string() + " を読み込めません（" + reason + "）");
        EXPECT_FALSE(TryWriteSettings(Settings{"/a/b", 0, 0, {}}, dir / name));
    }
    // Replacing either of them through a rename would have left a regular file under its name.
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "zero.ini"));

    // Starts with old text, so that the test shows that a read without trouble clears it.
    std::string problem = "stale";
    WriteFile(dir / "ok.ini", "[Data]\nDeleteMessage=0\n");
    EXPECT_EQ(ReadSettings(dir / "ok.ini", &problem).deleteMessage, 0);
    EXPECT_EQ(problem, "");
}

} // namespace
} // namespace velquin
