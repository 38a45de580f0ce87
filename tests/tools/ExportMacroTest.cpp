/*
 * Compares the text ExportMacro gives with the exact text expected, for the Plugin target (C
 * calls) and the Orvantic target (macro statements). A table of cases sends single lines through
 * exportOne, once for each target. The separate tests after it cover what a single table row does
 * not show: the Enter notes with their footer, the limit on tokens, the whole command table and
 * the order of lines.
 */
#include "tools/ExportMacro.h"

#include "model/CmdIdTable.h"

#include <gtest/gtest.h>

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

// The line goes behind a "start" line, which itself exports nothing, so the result is the export
// of `line` alone.
std::string exportOne(const std::string& line, ExportTarget target)
{
    return ExportMacro({"start", line}, target);
}

// One macro line with the text expected for each target. Both expected texts leave out the line
// end, which the test adds.
struct Case {
    std::string line;
    std::string plugin; // without its CR LF; "" for no line
    std::string orvantic;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it; otherwise
// it would dump the bytes of the struct. PrintToString shows control characters as escapes, which
// matters for the cases that hold a zero byte or a CR.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.line);
}

class ExportMacroTest : public ::testing::TestWithParam<Case> { };

// The two targets treat one text differently. Orvantic gets it as written, while the C literal is
// changed where C would read it otherwise. With the replacement "12", a plain \0 in front would be
// read as the octal escape \012, a single character, so the literal has \000 and then 12. Before
// "8", which is no octal digit, \0 is enough. A C \x escape takes in every hex digit that follows,
// so \x3042abc is split into two literals after 3042, but \x3042z is not.
TEST_P(ExportMacroTest, OneLineForEachTarget)
{
    const Case& c = GetParam();
    // An empty expectation means no output at all, not an empty line, so the CR LF is added only
    // to a text that is there.
    EXPECT_EQ(exportOne(c.line, ExportTarget::Plugin), c.plugin.empty() ? "" : c.plugin + "\r\n");
    EXPECT_EQ(exportOne(c.line, ExportTarget::Orvantic), c.orvantic.empty() ? "" : c.orvantic + "\r\n");
}

// Flag numbers are sums. All six flags of find give 128+64+32+4+2+1 = 231, and the three of rep
// give 64+4+2 = 70. A repal starts from 16, so its four flags make 16+64+8+4+2 = 94. The six flags
// of conv add up to 32000 and its last argument is added on top: 1 gives 32001, while a missing
// one or 7 counts as 3, so the sixth flag alone gives 256+3 = 259. Texts with a zero byte carry
// their length, 11 and 20, or they would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExportMacroTest,
    ::testing::Values(
        Case{"start", "", ""},
        Case{"cmdid EEID_FILE_NEW", "Editor_ExecCommand(hwnd,EEID_FILE_NEW);", "EExecCommand EEID_FILE_NEW"},
        Case{"put \"a\"", "Editor_InsertStringW(hwnd,L\"a\");", "EInsertStringW \"a\""},
        Case{"input \"abc\"", "Editor_InsertStringW(hwnd,L\"abc\");", "EInsertStringW \"abc\""},
        Case{"find \"abc\" 1 0 0 0 0 0", "Editor_FindW(hwnd,1,L\"abc\");", "EFindW Null \"abc\" 1"},
        Case{"rep \"a\" \"b\" 0 0 0", "Editor_ReplaceW(hwnd,0,L\"a\\0b\");", "EReplaceW Null \"a\" \"b\" 0"},
        Case{"repal \"a\" \"b\" 0 0 0 0", "Editor_ReplaceW(hwnd,16,L\"a\\0b\");", "EReplaceW Null \"a\" \"b\" 16"},
        Case{"conv 0 0 0 0 0 0 2", "Editor_Convert(hwnd,2);", "EConvert Null 2"},
        // cmdid arguments: in C a name as the table spells it and a number
        // in decimal; for Orvantic as written. Unusable ones give 0.
        Case{"cmdid eeid_file_new", "Editor_ExecCommand(hwnd,EEID_FILE_NEW);", "EExecCommand eeid_file_new"},
        Case{"cmdid Eeid_File_New", "Editor_ExecCommand(hwnd,EEID_FILE_NEW);", "EExecCommand Eeid_File_New"},
        Case{"cmdid 4096", "Editor_ExecCommand(hwnd,4096);", "EExecCommand 4096"},
        Case{"cmdid $1000", "Editor_ExecCommand(hwnd,4096);", "EExecCommand $1000"},
        Case{"cmdid X1000", "Editor_ExecCommand(hwnd,4096);", "EExecCommand X1000"},
        Case{"cmdid x1000", "Editor_ExecCommand(hwnd,4096);", "EExecCommand x1000"},
        Case{"cmdid 0x1000", "Editor_ExecCommand(hwnd,4096);", "EExecCommand 0x1000"},
        Case{"cmdid +4096", "Editor_ExecCommand(hwnd,4096);", "EExecCommand +4096"},
        Case{"cmdid 0x1201", "Editor_ExecCommand(hwnd,4609);", "EExecCommand 0x1201"},
        Case{"cmdid 4217", "Editor_ExecCommand(hwnd,4217);", "EExecCommand 4217"},
        Case{"cmdid EEID_QUICK_MACRO_RUN", "Editor_ExecCommand(hwnd,EEID_QUICK_MACRO_RUN);",
             "EExecCommand EEID_QUICK_MACRO_RUN"},
        Case{"cmdid 4609", "Editor_ExecCommand(hwnd,4609);", "EExecCommand 4609"},
        Case{"cmdid EEID_NOTHING", "Editor_ExecCommand(hwnd,0);", "EExecCommand 0"},
        Case{"cmdid ", "Editor_ExecCommand(hwnd,0);", "EExecCommand 0"},
        Case{"cmdid 0", "Editor_ExecCommand(hwnd,0);", "EExecCommand 0"},
        Case{"cmdid -4096", "Editor_ExecCommand(hwnd,0);", "EExecCommand 0"},
        Case{"cmdid 4230", "Editor_ExecCommand(hwnd,0);", "EExecCommand 0"},
        // Flags: only "1" is set.
        Case{"find \"x\" 1 1 1 1 1 1", "Editor_FindW(hwnd,231,L\"x\");", "EFindW Null \"x\" 231"},
        Case{"find \"x\" 2 1 0 0 0 0", "Editor_FindW(hwnd,2,L\"x\");", "EFindW Null \"x\" 2"},
        Case{"find \"x\"", "Editor_FindW(hwnd,0,L\"x\");", "EFindW Null \"x\" 0"},
        Case{"rep \"a\" \"b\" 1 1 1", "Editor_ReplaceW(hwnd,70,L\"a\\0b\");", "EReplaceW Null \"a\" \"b\" 70"},
        Case{"repal \"a\" \"b\" 1 1 1 1", "Editor_ReplaceW(hwnd,94,L\"a\\0b\");", "EReplaceW Null \"a\" \"b\" 94"},
        Case{"repal \"a\" \"b\" 0 0 1 0", "Editor_ReplaceW(hwnd,24,L\"a\\0b\");", "EReplaceW Null \"a\" \"b\" 24"},
        Case{"conv 1 1 1 1 1 1 1", "Editor_Convert(hwnd,32001);", "EConvert Null 32001"},
        Case{"conv 1 0 0 0 0 0 0", "Editor_Convert(hwnd,1024);", "EConvert Null 1024"},
        Case{"conv 0 0 0 0 0 1", "Editor_Convert(hwnd,259);", "EConvert Null 259"},
        Case{"conv 0 0 0 0 0 0 7", "Editor_Convert(hwnd,3);", "EConvert Null 3"},
        // Texts stay as written; the replace literal holds them unquoted.
        Case{"Input  \"a\\tb\\\"c\"", "Editor_InsertStringW(hwnd,L\"a\\tb\\\"c\");", "EInsertStringW \"a\\tb\\\"c\""},
        Case{"rep \"a b\" \"\" 0 0 0", "Editor_ReplaceW(hwnd,0,L\"a b\\0\");", "EReplaceW Null \"a b\" \"\" 0"},
        Case{"input \"\xE3\x82\xBD\"", "Editor_InsertStringW(hwnd,L\"\xE3\x82\xBD\");",
             "EInsertStringW \"\xE3\x82\xBD\""},
        // A replacement that begins with an octal digit is kept apart from the NUL.
        Case{"rep \"a\" \"12\" 0 0 0", "Editor_ReplaceW(hwnd,0,L\"a\\00012\");", "EReplaceW Null \"a\" \"12\" 0"},
        Case{"repal \"a\" \"7\" 0 0 0 0", "Editor_ReplaceW(hwnd,16,L\"a\\0007\");", "EReplaceW Null \"a\" \"7\" 16"},
        Case{"rep \"a\" \"8\" 0 0 0", "Editor_ReplaceW(hwnd,0,L\"a\\08\");", "EReplaceW Null \"a\" \"8\" 0"},
        // C reads escapes its own way: the literal keeps the macro's units.
        Case{"input \"\\x3042abc\"", "Editor_InsertStringW(hwnd,L\"\\x3042\" L\"abc\");",
             "EInsertStringW \"\\x3042abc\""},
        Case{"input \"\\x3042z\"", "Editor_InsertStringW(hwnd,L\"\\x3042z\");", "EInsertStringW \"\\x3042z\""},
        Case{"put \"\\x41\"", "Editor_InsertStringW(hwnd,L\"\\x4100\");", "EInsertStringW \"\\x41\""},
        Case{"input \"a\\qb\\\"", "Editor_InsertStringW(hwnd,L\"a\\\\qb\\\\\");", "EInsertStringW \"a\\qb\\\""},
        Case{"find \"a\"b\"", "Editor_FindW(hwnd,0,L\"a\\\"b\");", "EFindW Null \"a\"b\" 0"},
        Case{"input \"abc", "Editor_InsertStringW(hwnd,L\"abc\");", "EInsertStringW \"abc"},
        Case{"input abc", "Editor_InsertStringW(hwnd,Labc);", "EInsertStringW abc"},
        // A bad \x digit stays as written; a quote after it is still escaped.
        Case{"input \"\\xZZ00\"", "Editor_InsertStringW(hwnd,L\"\\xZZ00\");", "EInsertStringW \"\\xZZ00\""},
        Case{"find \"\\x4G\"b\"", "Editor_FindW(hwnd,0,L\"\\x4G\\\"b\");", "EFindW Null \"\\x4G\"b\" 0"},
        Case{"rep \"\\x30A2\" \"\\x30A21\" 0 0 0", "Editor_ReplaceW(hwnd,0,L\"\\x30A2\\0\\x30A2\" L\"1\");",
             "EReplaceW Null \"\\x30A2\" \"\\x30A21\" 0"},
        // A raw control character other than tab is written as an escape of
        // its unit: a 0 byte would cut the clipboard text, a CR the C line.
        Case{std::string("input \"a\0b\"", 11), "Editor_InsertStringW(hwnd,L\"a\\x0000\" L\"b\");",
             std::string("EInsertStringW \"a\0b\"", 20)},
        Case{"input \"a\rz\t\x7F\"", "Editor_InsertStringW(hwnd,L\"a\\x000Dz\t\\x007F\");",
             "EInsertStringW \"a\rz\t\x7F\""},
        // Lines of no kind export nothing.
        Case{"bogus 1 2", "", ""}, Case{"", "", ""}));

// A list with no command gives neither a line nor the footer, which depends on an Enter put.
TEST(ExportMacro, OnlyStartGivesEmptyText)
{
    EXPECT_EQ(ExportMacro({"start"}, ExportTarget::Plugin), "");
    EXPECT_EQ(ExportMacro({"start"}, ExportTarget::Orvantic), "");
}

// Both \r and \n count as Enter. The plug-in text marks each such line with a tab and a note, and
// explains the note once at the end, however many there are. The input line between them shows
// that ordinary lines stay unmarked.
TEST(ExportMacro, EnterPutsGetANoteAndTheFooterOnce)
{
    const Lines lines = {"start", "put \"\\r\"", "input \"a\"", "put \"\\n\""};
    EXPECT_EQ(ExportMacro(lines, ExportTarget::Plugin),
              "Editor_InsertStringW(hwnd,L\"\\r\");\t//注\r\n"
              "Editor_InsertStringW(hwnd,L\"a\");\r\n"
              "Editor_InsertStringW(hwnd,L\"\\n\");\t//注\r\n"
              "//注:Enter キーによる改行の動作を再現させるには\r\n"
              "//   専用のコードを作成して記述する必要があります。\r\n");
    // Orvantic has a statement of its own for Enter, so neither note nor footer appears.
    EXPECT_EQ(ExportMacro(lines, ExportTarget::Orvantic), "EReturn\r\nEInsertStringW \"a\"\r\nEReturn\r\n");
}

// A put is an Enter only when its text token is exactly the quoted \r or \n.
TEST(ExportMacro, EnterTestComparesTheWholeToken)
{
    // Without the closing quote the token differs from the Enter token, so the line is exported as
    // ordinary text, with the quote still open.
    EXPECT_EQ(exportOne("put \"\\r", ExportTarget::Orvantic), "EInsertStringW \"\\r\r\n");
    // The token begins like an Enter but goes on with x, so it gets no note and no footer.
    EXPECT_EQ(exportOne("put \"\\rx\"", ExportTarget::Plugin), "Editor_InsertStringW(hwnd,L\"\\rx\");\r\n");
}

// The keyword, the text and the eight zeros make ten tokens, so the two 1s are the eleventh and
// twelfth and must not change the flags.
TEST(ExportMacro, TokensBeyondTheTenthAreIgnored)
{
    EXPECT_EQ(exportOne("find \"x\" 0 0 0 0 0 0 0 0 1 1", ExportTarget::Plugin),
              exportOne("find \"x\" 0 0 0 0 0 0", ExportTarget::Plugin));
    // Here x and y are tokens nine and ten, behind the last argument a conv uses, and z is the
    // eleventh. None of them alters the 1 before them.
    EXPECT_EQ(exportOne("conv 0 0 0 0 0 0 1 x y z", ExportTarget::Orvantic), "EConvert Null 1\r\n");
}

TEST(ExportMacro, EveryCommandNameTypedInSmallLettersComesOutAsTheTableSpellsIt)
{
    // Running over the table itself means that a new entry is covered without a change here.
    for (const CmdIdEntry& entry : CmdIdEntries()) {
        std::string typed(entry.name);
        for (char& c : typed)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        EXPECT_EQ(exportOne("cmdid " + typed, ExportTarget::Plugin),
                  "Editor_ExecCommand(hwnd," + std::string(entry.name) + ");\r\n");
    }
}

// The export keeps the order of the list, ends each line with CR LF and, as no put is an Enter,
// adds nothing behind the last one.
TEST(ExportMacro, WholeListInOrder)
{
    const Lines lines = {"start", "cmdid EEID_FILE_NEW", "input \"abc\"", "conv 0 0 0 0 0 0 2"};
    EXPECT_EQ(ExportMacro(lines, ExportTarget::Orvantic),
              "EExecCommand EEID_FILE_NEW\r\nEInsertStringW \"abc\"\r\nEConvert Null 2\r\n");
}

} // namespace
} // namespace velquin
