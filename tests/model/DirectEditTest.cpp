/*
 * Turns a command list into editable text and back, then checks the line arithmetic and the
 * insertion of new commands that work on that text. The start line stays out of the text in both
 * directions, so line numbers in the text are one lower than positions in the list. Applying text
 * keeps or drops each line by its first word alone and does not judge arguments. An insertion
 * takes two steps: a plan computes the wording, the place and the new caret from the unchanged
 * text, and applying the plan builds the new text.
 */
#include "model/DirectEdit.h"

#include <gtest/gtest.h>

#include "model/CommandList.h"
#include "support/WholeMacro.h"

namespace velquin {
namespace {

using Lines = std::vector<std::string>;

// --- Loading ---------------------------------------------------------------

TEST(DirectEditLoad, OnlyStartGivesEmptyTextWithCaretAtBeginning)
{
    const CommandList list;
    const EditorText loaded = LoadEditorText(list);
    EXPECT_EQ(loaded.text, "");
    EXPECT_EQ(loaded.caretLine, 0u);
}

TEST(DirectEditLoad, EveryLineAfterStartEndsWithALineBreak)
{
    CommandList list;
    // The last line gets a break too, so three lines after start give three breaks.
    list.reset({"start", "put \"a\"", "cmdid EEID_FILE_NEW", "input \"日本語\""}, 0);
    EXPECT_EQ(LoadEditorText(list).text, "put \"a\"\ncmdid EEID_FILE_NEW\ninput \"日本語\"\n");
}

TEST(DirectEditLoad, CaretStandsOnTheSelectedLinesPlace)
{
    struct Case {
        int selected;
        std::size_t caretLine;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{4, 3}}) {
        CommandList list;
        list.reset({"start", "put \"a\"", "put \"b\"", "put \"c\"", "put \"d\""}, c.selected);
        EXPECT_EQ(LoadEditorText(list).caretLine, c.caretLine) << "selected " << c.selected;
    }
}

TEST(DirectEditLoad, LoadedTextAppliesBackToTheSameList)
{
    // These lines leave out start, which WithStart supplies for the list and loading leaves out
    // again. The put argument holds a backslash and a t, not a tab, so the trip also shows that
    // escapes pass through unread.
    const Lines lines = {"cmdid 4609", "put \"\\t\"", "find \"a\" 1 0 0 0 0 0", "conv 0 0 0 0 0 0 2"};
    CommandList list;
    list.reset(test::WithStart(lines), 2);
    EXPECT_EQ(ApplyEditorText(LoadEditorText(list).text), lines);
}

// --- Applying --------------------------------------------------------------

TEST(DirectEditApply, EmptyTextGivesNoLines)
{
    EXPECT_TRUE(ApplyEditorText("").empty());
    EXPECT_TRUE(ApplyEditorText("\n\n \n\t\n").empty());
}

TEST(DirectEditApply, KeepsOrDropsEachLineByItsFirstWord)
{
    struct Case {
        const char* line;
        const char* kept; // nullptr: dropped
    };
    // The first word runs up to a blank or tab and is compared without regard to ASCII case.
    // Arguments are not checked, so an unknown ID or a find with too few values stays. Blanks at
    // both ends go, and start is dropped although it is a keyword.
    const Case cases[] = {
        {"  PUT \"a\"  ", "PUT \"a\""},
        {"\t\tinput\t\"x\"\t", "input\t\"x\""}, // a tab breaks the word and stays
        {"put", "put"},
        {"cmdid NOSUCHID", "cmdid NOSUCHID"},
        {"find \"a\" 9", "find \"a\" 9"},
        {"Rep \"a\"  \"b\"   0", "Rep \"a\"  \"b\"   0"}, // inner blanks untouched
        {"repal \"\" \"\" 0 0 0 0", "repal \"\" \"\" 0 0 0 0"},
        {"conv 0 0 0 0 0 0 2", "conv 0 0 0 0 0 0 2"},
        {"cmdid\x01", "cmdid"}, // control characters count as blanks at the ends
        {"start", nullptr},
        {"START 1", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"putx \"a\"", nullptr},
        {"put\"a\"", nullptr},
        {"// put \"a\"", nullptr},
        {"日本語の行", nullptr},
        {"\"put\" \"a\"", nullptr},        // quotes are part of the word
        {"put\xE3\x80\x80\"a\"", nullptr}, // an ideographic space is no word break
    };
    for (const Case& c : cases) {
        // One line on its own, as live checking asks, is kept the same way.
        const std::optional<std::string_view> one = KeptEditorLine(c.line);
        EXPECT_EQ(one.has_value(), c.kept != nullptr) << "line [" << c.line << "]";
        // EXPECT_EQ above does not stop the test, so both sides are checked again before the
        // optional is read or a null pointer is compared.
        if (one && c.kept != nullptr) {
            EXPECT_EQ(*one, c.kept);
        }
        const Lines got = ApplyEditorText(c.line);
        if (c.kept == nullptr) {
            EXPECT_TRUE(got.empty()) << "line [" << c.line << "] kept as [" << (got.empty() ? "" : got[0]) << "]";
        } else {
            // ASSERT, since got[0] must not be read from an empty vector.
            ASSERT_EQ(got.size(), 1u) << "line [" << c.line << "]";
            EXPECT_EQ(got[0], c.kept);
        }
    }
}

TEST(DirectEditApply, KeepsOrderAndDropsOnlyTheFaultyLines)
{
    // Eight lines, of which three stay. The last one has no break and still counts as a line.
    const std::string text = "put \"a\"\n"
                             "start\n"
                             "\n"
                             "  \n"
                             "putx \"a\"\n"
                             "input \"b\"\n"
                             "コメント\n"
                             "cmdid EEID_FILE_NEW";
    EXPECT_EQ(ApplyEditorText(text), (Lines{"put \"a\"", "input \"b\"", "cmdid EEID_FILE_NEW"}));
}

TEST(DirectEditApply, EveryLineBreakFormSeparatesLines)
{
    // A \r\n read as two breaks would give the same result here, because the empty line between
    // them is dropped. The count of 2 for "a\r\nb\r\n" further down is what holds it to a single
    // break.
    EXPECT_EQ(ApplyEditorText("put \"a\"\r\nput \"b\"\rput \"c\"\nput \"d\"\r\n"),
              (Lines{"put \"a\"", "put \"b\"", "put \"c\"", "put \"d\""}));
}

// --- Counting and offsets --------------------------------------------------

TEST(DirectEditLines, FinalEmptyLineIsNotCounted)
{
    struct Case {
        const char* text;
        std::size_t lines;
    };
    // What follows the last break counts only if it is not empty. "a\n" is one line, while "a\n\n"
    // is two: the a and one empty line that has its own break.
    for (const Case c : {Case{"", 0}, Case{"a", 1}, Case{"a\n", 1}, Case{"a\nb", 2}, Case{"\n", 1}, Case{"a\n\n", 2},
                         Case{"a\r\nb\r\n", 2}}) {
        EXPECT_EQ(CountEditorLines(c.text), c.lines) << "[" << c.text << "]";
    }
}

TEST(DirectEditLines, LineOffsets)
{
    const std::string text = "ab\r\ncd\nef";
    EXPECT_EQ(EditorLineOffset(text, 0), 0u);
    EXPECT_EQ(EditorLineOffset(text, 1), 4u);
    EXPECT_EQ(EditorLineOffset(text, 2), 7u);
    EXPECT_EQ(EditorLineOffset(text, 3), text.size());
}

// --- Adding a command in the text ------------------------------------------

struct AddCase {
    const char* name;
    std::string text;
    // Zero-based, and allowed to lie past the end of the text.
    std::size_t caretLine;
    CommandKind kind;
    std::string result;
    // The caret's line in the text after the insertion, not before it.
    std::size_t newLine;
    std::size_t column;
};

TEST(DirectEditAdd, DefaultLineGoesToTheRightLine)
{
    // The new command goes below the caret's line, even if that line is empty. The exception is
    // the empty place after a final break, or an empty text, which the command fills itself. Where
    // the caret's line has no break, the new one starts with a break and ends without, so a text
    // that had no final break still has none.
    const AddCase cases[] = {
        {"one line without break, caret on it", "put \"a\"", 0, CommandKind::Input, "put \"a\"\ninput \"\"", 1, 7},
        {"caret on the empty line after a final break", "put \"a\"\n", 1, CommandKind::Cmdid, "put \"a\"\ncmdid \n", 1,
         6},
        {"empty text", "", 0, CommandKind::Find, "find \"\" 1 0 0 0 0 0\n", 0, 6},
        {"caret on the last line that has a break", "put \"a\"\n", 0, CommandKind::Put, "put \"a\"\nput \"\"\n", 1, 5},
        {"caret in the middle", "put \"a\"\nput \"b\"\nput \"c\"\n", 1, CommandKind::Rep,
         "put \"a\"\nput \"b\"\nrep \"\" \"\" 0 0 0\nput \"c\"\n", 2, 5},
        {"caret on the first of two lines without final break", "put \"a\"\nput \"b\"", 0, CommandKind::Repal,
         "put \"a\"\nrepal \"\" \"\" 0 0 0 0\nput \"b\"", 1, 7},
        {"caret on the last of two lines without final break", "put \"a\"\nput \"b\"", 1, CommandKind::Conv,
         "put \"a\"\nput \"b\"\nconv 0 0 0 0 0 0 2", 2, 5},
        {"empty line in the middle", "put \"a\"\n\nput \"b\"\n", 1, CommandKind::Put,
         "put \"a\"\n\nput \"\"\nput \"b\"\n", 2, 5},
        {"caret beyond the text is taken as its last line", "put \"a\"", 7, CommandKind::Put, "put \"a\"\nput \"\"", 1,
         5},
    };
    for (const AddCase& c : cases) {
        const EditorInsertion ins = PlanEditorInsertion(c.text, c.caretLine, c.kind);
        EXPECT_EQ(ApplyEditorInsertion(c.text, ins), c.result) << c.name;
        EXPECT_EQ(ins.caretLine, c.newLine) << c.name;
        EXPECT_EQ(ins.caretColumn, c.column) << c.name;
    }
}

TEST(DirectEditAdd, CaretColumnIsWhereTheFirstArgumentIsTyped)
{
    // The caret lands after the keyword and its space, and past the opening quote if the first
    // argument is quoted. For put that is 3 + 1 + 1 = 5, for conv, whose first argument is a bare
    // number, 4 + 1 = 5.
    struct Case {
        CommandKind kind;
        std::size_t column;
        char before; // character left of the caret in the default line
    };
    for (const Case c :
         {Case{CommandKind::Cmdid, 6, ' '}, Case{CommandKind::Put, 5, '"'}, Case{CommandKind::Input, 7, '"'},
          Case{CommandKind::Find, 6, '"'}, Case{CommandKind::Rep, 5, '"'}, Case{CommandKind::Repal, 7, '"'},
          Case{CommandKind::Conv, 5, ' '}}) {
        EXPECT_EQ(DefaultLineCaretColumn(c.kind), c.column);
        const std::string line = DefaultLine(c.kind);
        // The column may equal the size: "cmdid " has six characters and its caret stands behind
        // the last.
        ASSERT_LE(c.column, line.size());
        EXPECT_EQ(line[c.column - 1], c.before) << line;
    }
}

TEST(DirectEditAdd, PlacesAreReportedForTheWindow)
{
    // At the end of a text without a final break, the inserted part has to bring the break in
    // front of it.
    const EditorInsertion end = PlanEditorInsertion("put \"a\"", 0, CommandKind::Put);
    EXPECT_EQ(end.place, EditorInsertion::Place::TextEnd);
    EXPECT_EQ(end.inserted, "\nput \"\"");

    const EditorInsertion below = PlanEditorInsertion("put \"a\"\nput \"b\"", 0, CommandKind::Put);
    EXPECT_EQ(below.place, EditorInsertion::Place::LineStart);
    EXPECT_EQ(below.line, 1u);
    EXPECT_EQ(below.inserted, "put \"\"\n");
}

} // namespace
} // namespace velquin
