// Display of the selected line, the feedback of the panels, focus, the
// selection commands and the command states.
#include "TForm1Fixture.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QToolTip>

namespace velquin::test {
namespace {

using HubTest = TForm1Fixture;

// The state of a new window without an argument. The list view, the model and the panel are
// checked separately, because each holds its own idea of the current line and they must agree from
// the beginning.
TEST_F(HubTest, StartsWithStartAloneShownInItsPanel)
{
    open();
    EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(list()->currentIndex().row(), 0);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlNone"));
    EXPECT_EQ(panelMessage(), QStringLiteral(" 【start】 クイックマクロの開始"));
    EXPECT_EQ(form().shownIndex(), 0);
}

TEST_F(HubTest, WindowHasItsFixedClientAreaAndTitle)
{
    open();
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Velquin"));
    EXPECT_EQ(form().centralWidget()->size(), QSize(592, 365));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(form().minimumSize(), form().maximumSize());
    EXPECT_FALSE(form().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(list()->geometry(), QRect(8, 48, 177, 305));
    EXPECT_EQ(widget("PnlBack")->geometry(), QRect(192, 48, 393, 305));
    // PnlMsg lies inside PnlBack, so its place at 8, 8 counts from the corner of that panel and
    // not from the window.
    EXPECT_EQ(widget("PnlMsg")->parentWidget(), widget("PnlBack"));
    EXPECT_EQ(widget("PnlMsg")->geometry(), QRect(8, 8, 377, 25));
    EXPECT_EQ(widget("LabList")->pos(), QPoint(8, 32));
    // The list begins at y 48 and bottom() is the last row of pixels inside the label, so 47 is
    // the lowest value that leaves the two apart.
    EXPECT_LE(widget("LabList")->geometry().bottom(), 47);
    // The editor panels lie on top of each other in one rectangle, which works because one at a
    // time is visible.
    for (const char* name :
         {"PnlNone", "PnlCmd", "PnlStr", "PnlStr2", "PnlFind", "PnlRep", "PnlRep2", "PnlConv", "PnlEdit"})
        EXPECT_EQ(widget(name)->geometry(), QRect(200, 88, 377, 257)) << name;
    EXPECT_EQ(find<QToolButton>("spbOption")->geometry(), QRect(507, 4, 23, 22));
    EXPECT_EQ(find<QToolButton>("spbNew")->toolTip(), QStringLiteral("命令リストのクリア"));
}

// Each label in front of its control: at its place, on the control's line,
// its whole text shown and clear of the control.
TEST_F(HubTest, LabelsBeforeTheirControlsShowTheirWholeText)
{
    open();
    // Label first, then the control it belongs to. PnlCmdId is itself a label, so the controls are
    // looked up as plain widgets.
    const std::pair<const char*, const char*> pairs[] = {
        {"LabCmd", "EditCmd"},    {"LabCmdAct", "PnlCmdId"}, {"LabStr", "EditStr"},
        {"LabStr2_", "EditStr2"}, {"LabFind", "EditFind"},   {"LabRepF", "EditRepF"},
        {"LabRepR", "EditRepR"},  {"LabRepF2", "EditRepF2"}, {"LabRepR2", "EditRepR2"}};
    for (const auto& [name, controlName] : pairs) {
        auto* label = find<QLabel>(name);
        QWidget* control = widget(controlName);
        EXPECT_EQ(label->pos(), QPoint(0, control->y())) << name;
        // With TextShowMnemonic an ampersand that marks a shortcut letter is left out of the
        // width, as it is when the label is drawn.
        const int textWidth = label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width();
        EXPECT_LE(textWidth, label->width()) << name;
        // right() is the last pixel inside the label. A label 72 wide at x 0 ends at 71 and just
        // clears a control at 72.
        EXPECT_LT(label->geometry().right(), control->x()) << name;
    }
    EXPECT_EQ(edit("EditCmd")->geometry(), QRect(72, 8, 281, 21));
    EXPECT_EQ(find<QLabel>("PnlCmdId")->geometry(), QRect(72, 40, 281, 17));
    EXPECT_EQ(edit("EditStr")->geometry(), QRect(72, 8, 41, 21));
    EXPECT_EQ(edit("EditRepR2")->geometry(), QRect(88, 32, 289, 21));
}

// The explanations of every panel: whole, inside the panel, clear of every
// other control.
TEST_F(HubTest, PanelTextsFitWithoutOverlapping)
{
    open();
    for (const char* name : {"PnlNone", "PnlCmd", "PnlStr", "PnlStr2", "PnlFind", "PnlRep", "PnlRep2", "PnlConv"}) {
        QWidget* panel = widget(name);
        // Children are placed relative to their panel, so the area to stay inside starts at 0, 0
        // whatever the panel's own position.
        const QRect inside(QPoint(0, 0), panel->size());
        // Direct children only: the geometry of a deeper widget counts from its own parent and
        // could not be compared with the others.
        const QList<QWidget*> controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls)
            EXPECT_TRUE(inside.contains(control->geometry())) << control->objectName().toStdString();
        for (QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!label->wordWrap())
                continue;
            // heightForWidth() is the height the wrapped text needs at the label's present width;
            // a lower label would cut off its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->objectName().toStdString();
            for (QWidget* other : controls) {
                if (other == label)
                    continue;
                // Checked from each wrapping label against all its siblings. The label itself is
                // skipped above, since it would always overlap itself.
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << label->objectName().toStdString() << " / " << other->objectName().toStdString();
            }
        }
    }
}

// One row per line: what selecting it shows, and the line afterwards, when
// the panel starts from the state the previous row left.
struct ShowCase {
    // The stored text of the line, which setLines() puts at row 1 below start.
    const char* line;
    const char* panel;
    // Includes the blank in front, which is part of the text of PnlMsg.
    const char* message;
    QStringList edits;     // name=value of the panel's edit boxes
    QStringList checked;   // the check boxes and radio buttons that are on
    const char* lineAfter; // nullptr: unchanged
};

// Shows the line itself in GoogleTest's output, which tells the cases apart better than the bytes
// of the struct would.
void PrintTo(const ShowCase& c, std::ostream* os)
{
    *os << c.line;
}

class ShowLineTest : public TForm1Fixture, public ::testing::WithParamInterface<ShowCase> { };

// setLines() shows start first, so the panel under test is filled by the selection in this test,
// with its controls as the new window left them. Four things are compared: the visible panel, its
// message, its controls and the line text afterwards.
TEST_P(ShowLineTest, SelectingALineShowsItsPanelFilled)
{
    const ShowCase& c = GetParam();
    setLines({c.line});
    userSelect(1);

    EXPECT_EQ(visiblePanel(), QString::fromLatin1(c.panel));
    EXPECT_EQ(panelMessage(), QString::fromUtf8(c.message));
    for (const QString& pair : c.edits) {
        // Splits at the first equals sign only: the second part runs to the end, so a value may
        // contain one itself. "EditCmd=" gives an empty value, which means that the box must be
        // empty.
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(edit(name.toLatin1().constData())->text(), pair.section(QLatin1Char('='), 1)) << name.toStdString();
    }
    QWidget* panel = widget(c.panel);
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
        if (!button->isCheckable())
            continue;
        // Goes through all checkable buttons of the panel and not just the expected ones, so a box
        // that is on by mistake fails as well.
        EXPECT_EQ(button->isChecked(), c.checked.contains(button->objectName())) << button->objectName().toStdString();
    }
    EXPECT_EQ(line(1), QString::fromUtf8(c.lineAfter ? c.lineAfter : c.line));
    EXPECT_EQ(form().shownIndex(), 1);
}

// Says in the table that no check box or radio button is on.
const QStringList none;

// Flags count by position: "0 1 0 0 0 1" in find turns on Chk2 and Chk6, and the seventh number of
// conv picks a radio button, 3 giving Rad4. The last column is set where showing tidies the line:
// a put is cut to one character, a flag of 2 becomes 0, and CONV loses its capitals and the extra
// word. In the Put row \x41bc is one character with four hex digits, so just the d is dropped.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShowLineTest,
    ::testing::Values(
        ShowCase{"start", "PnlNone", " 【start】 クイックマクロの開始", {}, none, nullptr},
        ShowCase{"cmdid EEID_FILE_NEW", "PnlCmd", " 【cmdid】 コマンド入力", {"EditCmd=EEID_FILE_NEW"}, none, nullptr},
        ShowCase{"cmdid", "PnlCmd", " 【cmdid】 コマンド入力", {"EditCmd="}, none, nullptr},
        ShowCase{"put \"\\t\"", "PnlStr", " 【put】 1文字入力", {"EditStr=\\t"}, none, nullptr},
        ShowCase{"put \"ab\"", "PnlStr", " 【put】 1文字入力", {"EditStr=a"}, none, "put \"a\""},
        // The box holds the one stored character in any spelling.
        ShowCase{R"(put "\x3042")", "PnlStr", " 【put】 1文字入力", {R"(EditStr=\x3042)"}, none, nullptr},
        ShowCase{R"(put "\xDC00")", "PnlStr", " 【put】 1文字入力", {R"(EditStr=\xDC00)"}, none, nullptr},
        ShowCase{R"(put "\x41")", "PnlStr", " 【put】 1文字入力", {R"(EditStr=\x41)"}, none, nullptr},
        ShowCase{R"(Put "\x41bcd")", "PnlStr", " 【put】 1文字入力", {R"(EditStr=\x41bc)"}, none, R"(put "\x41bc")"},
        ShowCase{"put \"あい\"", "PnlStr", " 【put】 1文字入力", {"EditStr=あ"}, none, "put \"あ\""},
        // A byte order mark at the start of a text stays in the box.
        ShowCase{"input \"\xEF\xBB\xBF"
                 "a\"",
                 "PnlStr2",
                 " 【input】 文字列入力",
                 {"EditStr2=\xEF\xBB\xBF"
                  "a"},
                 none,
                 nullptr},
        ShowCase{"input \"a b\\r\\n\"", "PnlStr2", " 【input】 文字列入力", {"EditStr2=a b\\r\\n"}, none, nullptr},
        ShowCase{"find \"abc\" 0 1 0 0 0 1", "PnlFind", " 【find】 検索", {"EditFind=abc"}, {"Chk2", "Chk6"}, nullptr},
        ShowCase{"find \"a\" 2 0 0 0 0 0", "PnlFind", " 【find】 検索", {"EditFind=a"}, none, "find \"a\" 0 0 0 0 0 0"},
        ShowCase{"rep \"x\" \"y\" 1 0 1",
                 "PnlRep",
                 " 【rep】 置換",
                 {"EditRepF=x", "EditRepR=y"},
                 {"ChkRer11", "ChkRer13"},
                 nullptr},
        ShowCase{"repal \"x\" \"\" 0 1 1 0",
                 "PnlRep2",
                 " 【repal】 すべて置換",
                 {"EditRepF2=x", "EditRepR2="},
                 {"ChkRer22", "ChkRer23"},
                 nullptr},
        ShowCase{"conv 1 0 0 0 0 1 3", "PnlConv", " 【conv】 文字変換", {}, {"ChkC1", "ChkC6", "Rad4"}, nullptr},
        ShowCase{
            "CONV 0 1 0 0 0 0 0 extra", "PnlConv", " 【conv】 文字変換", {}, {"ChkC2", "Rad1"}, "conv 0 1 0 0 0 0 0"}));

// Three lines for the three outcomes in PnlCmdId: a known command gives its description, an empty
// value and an unknown one each give their own verdict.
TEST_F(HubTest, CmdidShowsItsDescriptionOrVerdict)
{
    setLines({"cmdid EEID_FILE_NEW", "cmdid ", "cmdid EEID_NO_SUCH_THING"});
    userSelect(1);
    EXPECT_EQ(find<QLabel>("PnlCmdId")->text(), QStringLiteral("新規作成"));
    userSelect(2);
    EXPECT_EQ(edit("EditCmd")->text(), QString());
    EXPECT_EQ(find<QLabel>("PnlCmdId")->text(), QStringLiteral("値が設定されていません"));
    userSelect(3);
    EXPECT_EQ(find<QLabel>("PnlCmdId")->text(), QStringLiteral("値が不正です"));
    // The verdict is for the eye only; the unknown value stays in the line as it was.
    EXPECT_EQ(line(3), QStringLiteral("cmdid EEID_NO_SUCH_THING"));
}

TEST_F(HubTest, CmdidLongerThanTheTypingLimitStaysWhole)
{
    // Forty characters, four more than can be typed, as a line from a file might hold. Showing it
    // must not push it through the typing limit.
    const std::string longName = "cmdid " + std::string(40, '7');
    setLines({longName});
    userSelect(1);
    EXPECT_EQ(edit("EditCmd")->text().size(), 40);
    EXPECT_EQ(line(1).toStdString(), longName);
    // It can be shortened, not lengthened.
    edit("EditCmd")->end(false);
    // Refused, because the box is already over the limit.
    QTest::keyClicks(edit("EditCmd"), QStringLiteral("8"));
    EXPECT_EQ(edit("EditCmd")->text().size(), 40);
    // Accepted although 39 is still above 36: the limit stops a text from growing and does not cut
    // it back.
    QTest::keyClick(edit("EditCmd"), Qt::Key_Backspace);
    EXPECT_EQ(line(1).toStdString(), "cmdid " + std::string(39, '7'));
}

// A pasted text goes in as far as the limit of 36 characters allows.
TEST_F(HubTest, CmdidPasteIsCutToTheTypingLimit)
{
    setLines({"cmdid EEID_"});
    userSelect(1);
    QLineEdit* box = edit("EditCmd");
    // Puts the cursor at the end with nothing selected, so the paste adds to the text and does not
    // replace it.
    box->end(false);
    QApplication::clipboard()->setText(QString(40, QLatin1Char('X')));
    box->paste();
    // EEID_ takes 5 of the 36 places, so 31 of the 40 pasted characters fit.
    EXPECT_EQ(box->text(), QStringLiteral("EEID_") + QString(31, QLatin1Char('X')));
    EXPECT_EQ(line(1), QStringLiteral("cmdid EEID_") + QString(31, QLatin1Char('X')));
}

// A merged input can be far longer than an edit box takes by default:
// showing it must not cut the line short.
TEST_F(HubTest, LongTextsStayWholeWhenShown)
{
    // QLineEdit takes 32767 characters by default; 40000 is safely beyond that and would be cut if
    // the boxes kept the default.
    const std::string text(40000, 'a');
    const std::vector<std::string> longLines = {"input \"" + text + "\"", "find \"" + text + "\" 1 0 0 0 0 0",
                                                "rep \"" + text + "\" \"" + text + "\" 0 0 0",
                                                "repal \"" + text + "\" \"" + text + "\" 0 0 0 0"};
    setLines(longLines);
    for (int row = 1; row <= 4; ++row) {
        userSelect(row);
        // Filling the panel can write the line back from its boxes, so a text cut in a box would
        // show up here as a shortened line.
        EXPECT_EQ(line(row).toStdString(), longLines[static_cast<std::size_t>(row - 1)]) << row;
    }
    // The loop ended on row 4, so the repal panel is the one on display.
    EXPECT_EQ(edit("EditRepR2")->text().size(), 40000);
    // Typing one more character keeps the rest.
    edit("EditRepR2")->end(false);
    QTest::keyClicks(edit("EditRepR2"), QStringLiteral("b"));
    // One key press writes the whole line anew from both boxes, so the 40000 characters of each
    // must still be there.
    EXPECT_EQ(line(4).toStdString(), "repal \"" + text + "\" \"" + text + "b\" 0 0 0 0");
}

// The panel rewrites the line only when showing it changed a control.
TEST_F(HubTest, UpperCaseLineKeepsItsTextWhenNoControlChanges)
{
    // Both lines have the same text and flags, so going from the first to the second alters no
    // control and nothing causes the line to be written.
    setLines({"find \"a\" 0 0 0 0 0 0", "FIND \"a\" 0 0 0 0 0 0"});
    userSelect(1);
    userSelect(2);
    EXPECT_EQ(line(2), QStringLiteral("FIND \"a\" 0 0 0 0 0 0"));
}

TEST_F(HubTest, UpperCaseLineIsRewrittenWhenShowingChangesTheFlags)
{
    // The first line leaves Chk2 and Chk3 on and the second wants Chk1 alone, so showing it
    // switches three boxes.
    setLines({"find \"b\" 0 1 1 0 0 0", "FIND \"a\" 1 0 0 0 0 0"});
    userSelect(1);
    userSelect(2);
    // The line is written in lower case by the panel. It must carry the flags of its own line, not
    // a mixture with those left from row 1.
    EXPECT_EQ(line(2), QStringLiteral("find \"a\" 1 0 0 0 0 0"));
    EXPECT_TRUE(check("Chk1")->isChecked());
    EXPECT_FALSE(check("Chk2")->isChecked());
}

// The panel's form of a line may differ in spelling only: where it would
// store something else, showing the line leaves it as it is.
struct KeepCase {
    // Names the case, both in the test list and in GoogleTest's failure output.
    const char* what;
    const char* before; // the line shown first, which sets the controls
    const char* line;
};

void PrintTo(const KeepCase& c, std::ostream* os)
{
    *os << c.what;
}

class ShowKeepsStoredTest : public TForm1Fixture, public ::testing::WithParamInterface<KeepCase> { };

// Row 1 is shown first to put the controls into a known state, since what the panel would write
// for row 2 depends partly on what was left in them.
TEST_P(ShowKeepsStoredTest, ShowingALineNeverChangesWhatItStores)
{
    const KeepCase& c = GetParam();
    setLines({c.before, c.line});
    userSelect(1);
    userSelect(2);
    EXPECT_EQ(line(2).toStdString(), c.line);
}

// In convModeOutsideTheRange, for example, 9 turns no radio button on. Rad1 stays on from the line
// before, so the panel would write mode 0 in place of what the line stores; the line must keep its
// 9.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShowKeepsStoredTest,
    ::testing::Values(KeepCase{"convModeWithALeadingZero", "conv 0 0 0 0 0 0 2", "conv 1 0 0 0 0 0 01"},
                      KeepCase{"convModeOutsideTheRange", "conv 0 0 0 0 0 0 0", "conv 0 1 0 0 0 0 9"},
                      // The quote would open a text that takes in the flags.
                      KeepCase{"unevenQuotes", R"(rep "p" "q" 0 0 0)", R"(rep "x" "a"b")"},
                      // Saving reads the whole text and refuses the line.
                      KeepCase{"badDigitAfterThePutCharacter", R"(put "z")", R"(put "a\xZZ")"}),
    [](const ::testing::TestParamInfo<KeepCase>& param) { return std::string(param.param.what); });

// Filling a panel rewrites the line in passing; a line already in the
// panel's form ends as it was, and the list hears of no change (each notice
// would make it lay out every row again on the next key).
TEST_F(HubTest, ShowingALineInItsPanelsFormTellsTheListNothing)
{
    // One line for each of the seven keywords that have a panel with controls, already spelt as
    // the panel writes them. The second put at the end makes the same box change from one
    // character to another.
    setLines({R"(cmdid EEID_FILE_NEW)", R"(put "a")", R"(input "ab")", R"(find "f" 1 0 1 0 1 0)",
              R"(rep "a" "b" 1 0 1)", R"(repal "a" "b" 0 1 0 1)", R"(conv 1 0 1 0 1 0 2)", R"(put "b")"});
    // Created after setLines(), so the filling of the list is not counted.
    QSignalSpy changed(list()->model(), &QAbstractItemModel::dataChanged);
    for (int row = 1; row <= 8; ++row)
        userSelect(row);
    // Going back up fills the panels from other earlier states than on the way down.
    for (int row = 7; row >= 1; --row)
        userSelect(row);
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(HubTest, ConvModeOutsideTheRangeKeepsThePreviousRadioButton)
{
    // Row 1 turns on Rad2. Neither 7 nor x names a radio button, so Rad2 should stay on through
    // both.
    setLines({"conv 0 0 0 0 0 0 1", "conv 1 0 0 0 0 0 7", "conv 0 0 0 0 0 0 x"});
    userSelect(1);
    ASSERT_TRUE(radio("Rad2")->isChecked());
    userSelect(2);
    EXPECT_TRUE(check("ChkC1")->isChecked());
    EXPECT_TRUE(radio("Rad2")->isChecked());
    // The check box changed, but the panel's line would store mode 1 where
    // the line stores mode 3: the line keeps its text.
    EXPECT_EQ(line(2), QStringLiteral("conv 1 0 0 0 0 0 7"));
    userSelect(3);
    EXPECT_TRUE(radio("Rad2")->isChecked());
    // The next change in the panel writes the kept button's mode.
    check("ChkC3")->click();
    // The third flag comes from the click and the final 1 from Rad2. ChkC1, on for row 2, was
    // turned off again when row 3 was shown.
    EXPECT_EQ(line(3), QStringLiteral("conv 0 0 1 0 0 0 1"));
}

// An unknown keyword has no panel, so the previous one stays visible with its message, and the
// line is not touched.
TEST_F(HubTest, UnknownKeywordLeavesTheDisplayAsItWas)
{
    setLines({"input \"x\"", "bogus 1 2"});
    userSelect(1);
    userSelect(2);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlStr2"));
    EXPECT_EQ(panelMessage(), QStringLiteral(" 【input】 文字列入力"));
    EXPECT_EQ(line(2), QStringLiteral("bogus 1 2"));
    // The line still counts as shown, although the display did not change.
    EXPECT_EQ(form().shownIndex(), 2);
}

TEST_F(HubTest, SelectingByProgramIsNoClick)
{
    setLines({"input \"x\""});
    // selectLine() moves the selection in the model and the view without filling a panel. That is
    // why setLines() in the fixture calls ShowCurrentLine() after it.
    form().selectLine(1);
    EXPECT_EQ(list()->currentIndex().row(), 1);
    EXPECT_EQ(form().shownIndex(), 0);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlNone"));
}

TEST_F(HubTest, CtrlClickOnTheSelectedLineKeepsItSelected)
{
    // Opened first, so that the list is laid out and visualRect() gives a place that can be
    // clicked.
    open();
    setLines({"input \"x\""});
    userSelect(1);
    const QRect item = list()->visualRect(list()->model()->index(1, 0));
    // Item views get their mouse events on the viewport, and visualRect() is in viewport
    // coordinates too. In many views Ctrl+click would take the selection off the item.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier, item.center());
    EXPECT_EQ(selected(), 1);
    // The model and the view each keep a selection, so both are checked.
    EXPECT_TRUE(list()->selectionModel()->isRowSelected(1, QModelIndex()));
}

TEST_F(HubTest, ClickingAnItemShowsItAndKeepsTheFocusInTheList)
{
    open();
    setLines({"input \"x\"", "find \"y\" 1 0 0 0 0 0"});
    list()->setFocus();
    const QRect item = list()->visualRect(list()->model()->index(2, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlFind"));
    // Unlike Next and Prev, a click does not pass the focus on to the panel, so the arrow keys go
    // on moving through the list, as the next press shows.
    EXPECT_EQ(form().focusWidget(), list());
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlStr2"));
}

struct FocusCase {
    const char* line;
    // The control that should receive the focus when the panel of this line appears.
    const char* primary;
};

void PrintTo(const FocusCase& c, std::ostream* os)
{
    *os << c.primary;
}

class FocusTest : public TForm1Fixture, public ::testing::WithParamInterface<FocusCase> { };

TEST_P(FocusTest, NextFocusesThePrimaryControlOfThePanel)
{
    setLines({"input \"x\"", GetParam().line});
    userSelect(1);
    // Arrives from an input line, whose panel has its own box, so the focus has to move for all
    // cases but the input one.
    action("mmmNext")->trigger();
    EXPECT_EQ(selected(), 2);
    // Asks the window for its focus widget, which is known even if the window is not the active
    // one, so this test needs no activation.
    EXPECT_EQ(form().focusWidget(), widget(GetParam().primary));
}

// For conv the first check box gets the focus, although mode 2 has a radio button further down
// turned on.
INSTANTIATE_TEST_SUITE_P(Panels, FocusTest,
                         ::testing::Values(FocusCase{"cmdid 4096", "EditCmd"}, FocusCase{"put \"a\"", "EditStr"},
                                           FocusCase{"input \"\"", "EditStr2"},
                                           FocusCase{"find \"\" 1 0 0 0 0 0", "EditFind"},
                                           FocusCase{"rep \"\" \"\" 0 0 0", "EditRepF"},
                                           FocusCase{"repal \"\" \"\" 0 0 0 0", "EditRepF2"},
                                           FocusCase{"conv 0 0 0 0 0 0 2", "ChkC1"}));

// Start has nothing to edit in its panel, so the focus goes to the list.
TEST_F(HubTest, PrevFromLineOneSelectsStartAndFocusesTheList)
{
    setLines({"input \"x\""});
    userSelect(1);
    action("mmmPrev")->trigger();
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlNone"));
    EXPECT_EQ(form().focusWidget(), list());
}

TEST_F(HubTest, FocusGoesToTheMemoInDirectEditMode)
{
    open();
    list()->setFocus();
    // The focus is put on the list before this, so that finding it in the memo afterwards is the
    // work of the command.
    action("mmmDedtm")->trigger();
    EXPECT_EQ(form().focusWidget(), widget("TxtEdit"));
    EXPECT_TRUE(form().isDirectEditMode());
    // An add command in the mode keeps the focus in the memo.
    list()->setFocus();
    action("mmmStr")->trigger();
    EXPECT_EQ(form().focusWidget(), widget("TxtEdit"));
}

// Enabled states after showing line `index` of `count` lines.
struct StateCase {
    // Counts start as well, so 1 is a list with nothing but start.
    int count;
    int index;
    QStringList enabledItems;
    QStringList disabledItems;
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << "line " << c.index << " of " << c.count;
}

class CommandStateTest : public TForm1Fixture, public ::testing::WithParamInterface<StateCase> { };

// The selected row and the number of lines decide the states here. Menu items, speed buttons and
// popup items are looked up by name, so copies of one command can be checked together.
TEST_P(CommandStateTest, FollowTheSelectedLine)
{
    const StateCase& c = GetParam();
    // setLines() adds start itself, so one line fewer is made: a count of 3 gives two input lines,
    // a count of 1 an empty list.
    std::vector<std::string> more(static_cast<std::size_t>(c.count - 1), "input \"x\"");
    setLines(more);
    // Index 0 needs no selecting, because setLines() has already shown start.
    if (c.index > 0)
        userSelect(c.index);
    for (const QString& name : c.enabledItems)
        EXPECT_TRUE(enabled(name.toLatin1().constData())) << name.toStdString();
    for (const QString& name : c.disabledItems)
        EXPECT_FALSE(enabled(name.toLatin1().constData())) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CommandStateTest,
    ::testing::Values(
        StateCase{1,
                  0,
                  {"mmmOpen",   "spbOpen",     "mmmRecOpen",   "spbRecOpen", "mmmInsFile", "mmmInsReg", "spbIns",
                   "spbRegIns", "mmmEqmToEq3", "mmmKey",       "spb1",       "mmmConv",    "spb7",      "mmmKeyP",
                   "mmmDedtm",  "spbDedtm",    "mmmDedtmP",    "mmmTo1",     "mmmCv1",     "mmmCv2",    "mmmCode",
                   "mmmOption", "spbOption",   "mmmHelpTopic", "mmmAbout",   "mmmExec",    "mmmExit"},
                  {"mmmNew",  "spbNew",      "mmmSave",    "spbSave",    "mmmRecSave", "spbRecSave", "mmmEepi",
                   "mmmOrvc", "mmmRepl",     "mmmReplP",   "spbRepl",    "mmmDel",     "mmmDelP",    "spbDel",
                   "mmmUp",   "mmmUpP",      "spbUp",      "mmmDown",    "mmmDownP",   "spbDown",    "mmmPrev",
                   "mmmNext", "mmmEdtmSave", "mmmEdtmCan", "mmmEditRld", "mmmCmdidIp"}},
        StateCase{3,
                  0,
                  {"mmmNew", "spbSave", "mmmEepi", "mmmNext"},
                  {"mmmRepl", "mmmDel", "spbDel", "mmmUp", "mmmDown", "mmmDownP", "mmmPrev"}},
        StateCase{3,
                  1,
                  {"mmmDown", "mmmDownP", "spbDown", "mmmRepl", "spbRepl", "mmmDel", "mmmDelP", "mmmPrev", "mmmNext"},
                  {"mmmUp", "mmmUpP", "spbUp"}},
        StateCase{
            3, 2, {"mmmUp", "mmmUpP", "spbUp", "mmmDel", "mmmPrev"}, {"mmmDown", "mmmDownP", "spbDown", "mmmNext"}}));

TEST_F(HubTest, ShortcutOfADisabledItemDoesNothing)
{
    open();
    // Qt matches the shortcuts of a window while it is active, so without this the key would do
    // nothing for the wrong reason.
    QApplication::setActiveWindow(&form());
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
    // No dialog either: the key must not even get as far as the question about deleting.
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
}

TEST_F(HubTest, MenuShortcutComesBeforeTheEditBoxKeys)
{
    open();
    QApplication::setActiveWindow(&form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    setLines({"input \"abc\"", "input \"def\""});
    userSelect(1);
    QTest::mouseClick(edit("EditStr2"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), edit("EditStr2"));
    // In a QLineEdit, Ctrl+Right by itself moves the cursor by a word. Here the menu shortcut must
    // win and go to the next line.
    QTest::keyClick(edit("EditStr2"), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(line(1), QStringLiteral("input \"abc\""));
    // The arrow of the number pad (Num Lock off) is the same key.
    ASSERT_EQ(QApplication::focusWidget(), edit("EditStr2"));
    // Keys of the number pad carry KeypadModifier, which a plain comparison with Ctrl+Left would
    // not match.
    QTest::keyClick(edit("EditStr2"), Qt::Key_Left, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(selected(), 1);
}

TEST_F(HubTest, PopupShowsTheSelectionFirstWhenItDiffersFromTheShownLine)
{
    setLines({"input \"x\"", "find \"\" 1 0 0 0 0 0"});
    form().selectLine(2);
    ASSERT_EQ(form().shownIndex(), 0);
    auto* popup = find<QMenu>("Popup1");
    // popup() returns at once, where exec() would wait for a choice, so the checks run while the
    // menu is open.
    popup->popup(list()->mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(form().shownIndex(), 2);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlFind"));
    EXPECT_TRUE(enabled("mmmDelP"));
    EXPECT_FALSE(enabled("mmmDownP"));
    popup->hide();
}

TEST_F(HubTest, ErrorThatEscapesAHandlerIsShownAndTheProgramGoesOn)
{
    open();
    // The throw happens inside the guarded call. That the test gets to its next line shows that
    // the exception was caught there and turned into a message.
    RunGuarded(&form(), [] { throw std::runtime_error("'g' は整数ではありません"); });
    // An ASSERT, because the checks after it read through this pointer.
    ASSERT_NE(m_dialogs.lastCall(), nullptr);
    EXPECT_EQ(m_dialogs.lastCall()->kind, ScriptedDialogs::CallKind::Tell);
    EXPECT_EQ(m_dialogs.lastCall()->icon, MessageIcon::Error);
    EXPECT_EQ(m_dialogs.lastCall()->text, QStringLiteral("'g' は整数ではありません"));
}

TEST_F(HubTest, LongListAppearsInOneStep)
{
    open();
    // Large enough that adding the rows one at a time would mean 30000 notices to the view.
    std::vector<std::string> many(30000, "put \"a\"");
    int resets = 0;
    QObject::connect(&form().listModel(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Resets the model directly and not through setLines(), so nothing but the reset itself is
    // measured.
    form().listModel().reset(test::WithStart(many), 0);
    EXPECT_EQ(resets, 1);
    // The 30000 lines and start.
    EXPECT_EQ(list()->model()->rowCount(), 30001);
}

// A line the list cuts with "…" shows its whole text as tool tip; a line
// that is shown whole has none. (The lines are as wide as the last one, or
// as the list, so a longer line before it is cut.)
TEST_F(HubTest, ACutLineShowsItsWholeTextAsToolTip)
{
    const std::string longLine = "input \"" + std::string(200, 'x') + "\"";
    setLines({longLine, "put \"a\""});
    // Sends the tool tip event by hand at the middle of the row, which avoids waiting for the
    // mouse to rest there. Hiding the old tip first keeps it from being taken for the answer of
    // this row.
    const auto tipAt = [this](int row) {
        const QPoint at = list()->visualRect(list()->model()->index(row, 0)).center();
        QHelpEvent event(QEvent::ToolTip, at, list()->viewport()->mapToGlobal(at));
        QToolTip::hideText();
        QApplication::sendEvent(list()->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The test rests on this: were the row wide enough for 200 characters, a missing tip would be
    // right.
    ASSERT_LT(list()->visualRect(list()->model()->index(1, 0)).width(), 1000) << "the long line is cut";
    // The whole lines first: a tip once shown fades out a while after.
    EXPECT_EQ(tipAt(2), QString());
    EXPECT_EQ(tipAt(0), QString());
    EXPECT_EQ(tipAt(1), QString::fromStdString(longLine));
}

} // namespace
} // namespace velquin::test
