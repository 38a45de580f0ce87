// The add commands and typing into each editor panel.
#include "TForm1Fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace velquin::test {
namespace {

using EditorsTest = TForm1Fixture;

// One way to add a command, with the line, panel and focus expected from it.
struct AddCase {
    const char* item; // menu item, Popup1 item or tool bar button
    const char* line; // the default line
    const char* panel;
    const char* primary; // the control that gets the focus
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `AddCase`. Failure messages then show the item's name instead of the raw bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* os)
{
    *os << c.item;
}

// Joins the form fixture with the parameter, so each `AddCase` runs as a test of its own with a
// newly built fixture.
class AddCommandTest : public TForm1Fixture, public ::testing::WithParamInterface<AddCase> { };

TEST_P(AddCommandTest, AddsTheDefaultLineBelowTheSelectionAndOpensIt)
{
    const AddCase& c = GetParam();
    // With row 1 selected, the new line must become row 2 and push `input "b"` down to row 3. A
    // line appended at the end or put above the selection would fail.
    setLines({"input \"a\"", "input \"b\""});
    userSelect(1);
    QObject* item = form().findChild<QObject*>(QString::fromLatin1(c.item));
    ASSERT_NE(item, nullptr);
    if (auto* menuItem = qobject_cast<QAction*>(item))
        menuItem->trigger();
    else
        qobject_cast<QAbstractButton*>(item)->click();

    EXPECT_EQ(lines(),
              (QStringList{QStringLiteral("start"), QStringLiteral("input \"a\""), QString::fromUtf8(c.line),
                           QStringLiteral("input \"b\"")}));
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(form().shownIndex(), 2);
    EXPECT_EQ(visiblePanel(), QString::fromLatin1(c.panel));
    // `focusWidget` of the form gives the child that holds the focus within the window, so the
    // window need not be active.
    EXPECT_EQ(form().focusWidget(), widget(c.primary));
}

// Each of the seven commands is tried through one entry, with menu, popup and tool bar items
// spread over them.
INSTANTIATE_TEST_SUITE_P(Kinds, AddCommandTest,
                         ::testing::Values(AddCase{"mmmKey", "cmdid ", "PnlCmd", "EditCmd"},
                                           AddCase{"spb2", "put \"\"", "PnlStr", "EditStr"},
                                           AddCase{"mmmStr2P", "input \"\"", "PnlStr2", "EditStr2"},
                                           AddCase{"mmmFind", "find \"\" 1 0 0 0 0 0", "PnlFind", "EditFind"},
                                           AddCase{"spb5", "rep \"\" \"\" 0 0 0", "PnlRep", "EditRepF"},
                                           AddCase{"mmmRep2", "repal \"\" \"\" 0 0 0 0", "PnlRep2", "EditRepF2"},
                                           AddCase{"mmmConvP", "conv 0 0 0 0 0 0 2", "PnlConv", "ChkC1"}));

TEST_F(EditorsTest, FindAddedBelowStartSearchesDownward)
{
    open();
    find<QToolButton>("spb4")->click();
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("start"), QStringLiteral("find \"\" 1 0 0 0 0 0")}));
    EXPECT_EQ(selected(), 1);
    // `Chk1` stands for the first flag, the 1 in the default line.
    EXPECT_TRUE(check("Chk1")->isChecked());
    EXPECT_EQ(form().focusWidget(), edit("EditFind"));
}

TEST_F(EditorsTest, NewConvConvertsToFullWidth)
{
    open();
    action("mmmConv")->trigger();
    // The last number of a `conv` line is the mode, counted from 0, while the radio buttons count
    // from 1: mode 2 is `Rad3`.
    EXPECT_TRUE(radio("Rad3")->isChecked());
    EXPECT_EQ(line(1), QStringLiteral("conv 0 0 0 0 0 0 2"));
}

TEST_F(EditorsTest, AddCommandInDirectEditModeLeavesTheListAlone)
{
    open();
    action("mmmDedtm")->trigger();
    action("mmmRep")->trigger();
    EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
    EXPECT_EQ(find<QPlainTextEdit>("TxtEdit")->toPlainText(), QStringLiteral("rep \"\" \"\" 0 0 0\n"));
}

TEST_F(EditorsTest, PutKeepsOneCharacterOrAnEscape)
{
    open();
    action("mmmStr")->trigger();
    QLineEdit* box = edit("EditStr");
    QTest::keyClicks(box, QStringLiteral("ab"));
    EXPECT_EQ(box->text(), QStringLiteral("a"));
    EXPECT_EQ(line(1), QStringLiteral("put \"a\""));

    box->clear();
    // The box must hold a lone backslash until the next key completes the escape. `\t` then counts
    // as one unit of two characters, and the `x` is cut away.
    QTest::keyClicks(box, QStringLiteral("\\tx"));
    EXPECT_EQ(box->text(), QStringLiteral("\\t"));
    EXPECT_EQ(line(1), QStringLiteral("put \"\\t\""));

    // `setText` emits `textChanged` but not `textEdited`, so the cut and the update of the line
    // have to work without a keystroke.
    box->setText(QStringLiteral("漢字"));
    EXPECT_EQ(line(1), QStringLiteral("put \"漢\""));
    // This character takes two UTF-16 units. Cutting after the first would leave half a surrogate
    // pair.
    box->setText(QString::fromUtf8("\xF0\x9F\x98\x80z")); // beyond U+FFFF stays whole
    EXPECT_EQ(line(1).toUtf8(), QByteArray("put \"\xF0\x9F\x98\x80\""));

    // A `\x` escape keeps its four digits; what follows them is cut away.
    box->clear();
    QTest::keyClicks(box, QStringLiteral(R"(\x30421)"));
    EXPECT_EQ(box->text(), QStringLiteral(R"(\x3042)"));
    EXPECT_EQ(line(1), QStringLiteral(R"(put "\x3042")"));
}

TEST_F(EditorsTest, CmdidWritesWhateverIsTypedAndShowsTheVerdict)
{
    open();
    action("mmmKey")->trigger();
    QLineEdit* box = edit("EditCmd");
    QLabel* description = find<QLabel>("PnlCmdId");
    EXPECT_EQ(description->text(), QStringLiteral("値が設定されていません"));

    QTest::keyClicks(box, QStringLiteral("EEID_FILE_NEW"));
    EXPECT_EQ(line(1), QStringLiteral("cmdid EEID_FILE_NEW"));
    EXPECT_EQ(description->text(), QStringLiteral("新規作成"));

    // An unknown id is still written to the line; the label alone tells the user about it.
    box->setText(QStringLiteral("nothing"));
    EXPECT_EQ(line(1), QStringLiteral("cmdid nothing"));
    EXPECT_EQ(description->text(), QStringLiteral("値が不正です"));

    box->clear();
    EXPECT_EQ(line(1), QStringLiteral("cmdid "));
    EXPECT_EQ(description->text(), QStringLiteral("値が設定されていません"));

    // The box stops at 36 characters, so the last four of the 40 keys have no effect.
    QTest::keyClicks(box, QString(40, QLatin1Char('1')));
    EXPECT_EQ(box->text().size(), 36);
    EXPECT_FALSE(box->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(edit("EditStr")->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(EditorsTest, TextsGoIntoTheLineExactlyAsTyped)
{
    open();
    action("mmmStr2")->trigger();
    // The inner quote is neither escaped nor refused, so the line ends up with three quotes.
    QTest::keyClicks(edit("EditStr2"), QStringLiteral("a\"b"));
    EXPECT_EQ(line(1), QStringLiteral("input \"a\"b\""));
}

TEST_F(EditorsTest, FindPanelWritesTextAndSixFlags)
{
    open();
    action("mmmFind")->trigger();
    // Backslash and `t` stay two characters in the line; no tab is written.
    QTest::keyClicks(edit("EditFind"), QStringLiteral("x\\ty"));
    check("Chk2")->click();
    // This click turns the flag off, as a new `find` starts with it set: 1 0 0 0 0 0 becomes 0 1 0
    // 0 0 1 after the three clicks.
    check("Chk1")->click();
    check("Chk6")->click();
    EXPECT_EQ(line(1), QStringLiteral("find \"x\\ty\" 0 1 0 0 0 1"));
}

TEST_F(EditorsTest, ReplacePanelsWriteBothTextsAndTheirFlags)
{
    open();
    action("mmmRep")->trigger();
    QTest::keyClicks(edit("EditRepF"), QStringLiteral("f"));
    QTest::keyClicks(edit("EditRepR"), QStringLiteral("r"));
    check("ChkRer13")->click();
    EXPECT_EQ(line(1), QStringLiteral("rep \"f\" \"r\" 0 0 1"));

    // Added below the selected `rep` line, so it becomes row 2. The edits that follow must go
    // there and leave row 1 as it was.
    action("mmmRep2")->trigger();
    edit("EditRepR2")->insert(QStringLiteral("置換"));
    check("ChkRer21")->click();
    check("ChkRer23")->click();
    EXPECT_EQ(line(2), QStringLiteral("repal \"\" \"置換\" 1 0 1 0"));
    EXPECT_EQ(line(1), QStringLiteral("rep \"f\" \"r\" 0 0 1"));
}

TEST_F(EditorsTest, ConvPanelWritesFlagsAndTheCheckedMode)
{
    open();
    action("mmmConv")->trigger();
    // The sixth flag is the number just before the mode, so the line ends in `1 2`.
    check("ChkC6")->click();
    EXPECT_EQ(line(1), QStringLiteral("conv 0 0 0 0 0 1 2"));
    EXPECT_FALSE(check("ChkC1")->isChecked()); // the sixth flag is independent
    // The radio buttons exclude each other and change the last number alone: `Rad4` writes 3,
    // `Rad1` writes 0, and the flag stays 1.
    radio("Rad4")->click();
    EXPECT_EQ(line(1), QStringLiteral("conv 0 0 0 0 0 1 3"));
    radio("Rad1")->click();
    EXPECT_EQ(line(1), QStringLiteral("conv 0 0 0 0 0 1 0"));
    EXPECT_FALSE(radio("Rad4")->isChecked());
    check("ChkC2")->click();
    EXPECT_EQ(line(1), QStringLiteral("conv 0 1 0 0 0 1 0"));
}

TEST_F(EditorsTest, ConvWithoutACheckedRadioWritesModeThree)
{
    // Mode 9 matches no radio button. Selecting the row is enough to rewrite the line, without a
    // click: the flags are kept and the mode becomes 3.
    setLines({"conv 1 0 0 0 0 0 9"});
    userSelect(1); // a fresh panel: no radio button is on
    EXPECT_EQ(line(1), QStringLiteral("conv 1 0 0 0 0 0 3"));
}

TEST_F(EditorsTest, EditingChangesOnlyTheSelectedLineAndNotTheDisplay)
{
    setLines({"input \"a\"", "input \"b\""});
    userSelect(2);
    // Taken before the edit, to show that typing does not refresh the message.
    const QString message = panelMessage();
    edit("EditStr2")->setText(QStringLiteral("c"));
    EXPECT_EQ(lines(),
              (QStringList{QStringLiteral("start"), QStringLiteral("input \"a\""), QStringLiteral("input \"c\"")}));
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(panelMessage(), message);
    // Read through the view's current index, so the visible row must follow the edit as well as
    // the stored lines.
    EXPECT_EQ(list()->currentIndex().data().toString(), QStringLiteral("input \"c\""));
}

} // namespace
} // namespace velquin::test
