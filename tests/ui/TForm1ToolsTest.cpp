// The tools and small dialogs through the window: the put/input rewrites,
// simple string insertion, code export to the clipboard, options, about,
// help and the second copy.
#include "TForm1Fixture.h"
#include "support/ScratchDir.h"

#include "ui/HelpWindow.h"
#include "ui/TFormAbout.h"
#include "ui/TFormInsStr.h"
#include "ui/TFormOption.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace velquin::test {
namespace {

// Compared whole with the message the window asks, so the wording, the line ends and the bracketed
// [\r] and [\n] must match to the character.
const QString kPutRunsQuestion = QStringLiteral("1文字入力命令 【put】 と連続の 【put】 を一まとめにして、\r\n"
                                                "文字列入力命令 【input】 に変換しますか？\r\n"
                                                "但し、Enter である [\\r] と [\\n] は除きます。");
const QString kInputRunsQuestion = QStringLiteral(
    "文字列入力命令 【input】 の連続を、\r\n一つの 【input】 にまとめますか？");

// Finds a child by type and object name. The expectation is non-fatal because a gtest ASSERT
// cannot stand in a function that returns a value, so a miss is reported and null is still
// returned.
template <class W = QWidget>
W* childOf(QWidget& dialog, const char* name)
{
    W* w = dialog.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A file that cannot be opened reads as empty, the same as one not yet written. The second copy
// test relies on this when it polls for its marker.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so this gives these
// tests a name of their own.
class ToolsTest : public TForm1Fixture { };

// --- Conversions between put and input ---------------------------------------

struct RewriteCase {
    const char* action;
    std::vector<std::string> before; // after start
    // Unlike `before`, this includes the leading start line, because it is compared with the full
    // list.
    QStringList after;               // the whole list
};

TEST_F(ToolsTest, RewritesReplaceTheListAndSelectStart)
{
    // In the first case put "a" and put "b" join as input "ab"; the \r line and the cmdid line
    // each end a run and stay as they are, while \t is ordinary text and joins x as "\tx". An
    // empty list still gets the question. In the last case a single input is rewritten too: its
    // capital, extra blanks and trailing word go, leaving input "x".
    const RewriteCase cases[] = {
        {"mmmCv1",
         {"put \"a\"", "put \"b\"", "put \"\\r\"", "cmdid EEID_FILE_NEW", "put \"\\t\"", "put \"x\""},
         {"start", "input \"ab\"", "put \"\\r\"", "cmdid EEID_FILE_NEW", "input \"\\tx\""}},
        {"mmmCv1", {}, {"start"}},
        {"mmmCv2",
         {"input \"ab\"", "input \"c\\td\"", "put \"b\"", "Input   \"x\"  extra"},
         {"start", "input \"abc\\td\"", "put \"b\"", "input \"x\""}},
    };
    open();
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.action);
        setLines(c.before);
        // Starting on the last line makes the later check for row 0 show that the rewrite moved
        // the selection. A list holding nothing but start has no other line to pick.
        if (form().listModel().count() > 1) {
            userSelect(form().listModel().count() - 1);
        }
        // Forgets the questions of earlier cases, so that messages() below holds this case's
        // question alone. The answer has to be queued before the trigger, which asks and rewrites
        // before it returns.
        m_dialogs.clearCalls();
        m_dialogs.queueAnswer(true);
        action(c.action)->trigger();
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(m_dialogs.messages(),
                  QStringList{std::string_view(c.action) == "mmmCv1" ? kPutRunsQuestion : kInputRunsQuestion});
        EXPECT_EQ(lines(), c.after);
        EXPECT_EQ(selected(), 0);
        EXPECT_EQ(list()->currentIndex().row(), 0);
        EXPECT_EQ(visiblePanel(), QStringLiteral("PnlNone"));
    }
}

TEST_F(ToolsTest, RewriteAnsweredNoChangesNothing)
{
    open();
    // Holds a run for both commands, a and b for the first, c and d for the second, so an
    // unchanged list is due to the answer No and not to a lack of work.
    setLines({"put \"a\"", "put \"b\"", "input \"c\"", "input \"d\""});
    userSelect(2);
    const QStringList before = lines();
    for (const char* name : {"mmmCv1", "mmmCv2"}) {
        m_dialogs.queueAnswer(false);
        action(name)->trigger();
        EXPECT_EQ(lines(), before) << name;
        EXPECT_EQ(selected(), 2) << name;
    }
}

// --- Simple string insertion ----------------------------------------------------

// Types `text` into the insertion dialog, sets its check box, and presses OK
// or Cancel.
void answerInsertion(const QString& text, bool escape, bool ok, bool* checkedAtOpen = nullptr)
{
    // Must be called before the action is triggered, since the handler runs later, while the
    // dialog is open. By then this function has returned, hence the captures by copy;
    // `checkedAtOpen` is copied as a pointer, so its target must live until the trigger is done.
    whenDialogOpens<TFormInsStr>([=](TFormInsStr& dialog) {
        auto* chkEsc = childOf<QCheckBox>(dialog, "ChkEsc");
        // Read before setChecked below overwrites the state the dialog opened with.
        if (checkedAtOpen)
            *checkedAtOpen = chkEsc->isChecked();
        // With no text yet OK is disabled. Setting the text on the next line has to enable it, or
        // the click on OK would do nothing.
        EXPECT_FALSE(childOf<QPushButton>(dialog, "BtnOk")->isEnabled());
        childOf<QPlainTextEdit>(dialog, "TxtStr")->setPlainText(text);
        chkEsc->setChecked(escape);
        QTest::mouseClick(childOf<QPushButton>(dialog, ok ? "BtnOk" : "BtnCancel"), Qt::LeftButton);
    });
}

struct InsertionCase {
    const char* text;
    bool escape;
    // Just the new lines; the test puts start before them and the two cmdid lines after them.
    QStringList inserted;
};

TEST_F(ToolsTest, InsertionPutsLinesAfterTheSelectionAndSelectsTheFirst)
{
    // A line break becomes a put "\r" of its own and the text between breaks an input; a leading,
    // trailing or doubled break yields no empty input. So "a\n\n" gives input "a" and two puts.
    // With `escape` off, quotes and backslashes are escaped to stay literal, C:\x becoming C:\\x.
    // With it on, a typed backslash and t pass through unchanged as an escape.
    const InsertionCase cases[] = {
        {"abc", false, {"input \"abc\""}},
        {"abc\ndef", false, {"input \"abc\"", "put \"\\r\"", "input \"def\""}},
        {"abc\n", false, {"input \"abc\"", "put \"\\r\""}},
        {"\nabc", false, {"put \"\\r\"", "input \"abc\""}},
        {"a\n\n", false, {"input \"a\"", "put \"\\r\"", "put \"\\r\""}},
        {"say \"hi\" C:\\x", false, {"input \"say \\\"hi\\\" C:\\\\x\""}},
        {"a\\tb", true, {"input \"a\\tb\""}},
    };
    open();
    for (const InsertionCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Resets the list for every case. The two commands show that the new lines go in between
        // start and what followed it, without replacing anything.
        setLines({"cmdid EEID_FILE_NEW", "cmdid EEID_FILE_SAVE"});
        answerInsertion(QString::fromUtf8(c.text), c.escape, true);
        action("mmmTo1")->trigger();
        QStringList expected{QStringLiteral("start")};
        expected << c.inserted << QStringLiteral("cmdid EEID_FILE_NEW") << QStringLiteral("cmdid EEID_FILE_SAVE");
        EXPECT_EQ(lines(), expected);
        // The first new line is selected however many were inserted: "abc\ndef" fills rows 1 to 3
        // and the selection is still 1.
        EXPECT_EQ(selected(), 1);
        EXPECT_EQ(form().shownIndex(), 1);
    }
}

TEST_F(ToolsTest, InsertionGoesAfterALineInTheMiddle)
{
    open();
    setLines({"cmdid EEID_FILE_NEW", "cmdid EEID_FILE_SAVE"});
    userSelect(1);
    answerInsertion(QStringLiteral("x"), false, true);
    action("mmmTo1")->trigger();
    EXPECT_EQ(lines(), (QStringList{"start", "cmdid EEID_FILE_NEW", "input \"x\"", "cmdid EEID_FILE_SAVE"}));
    // Row 1 was selected, so the new line lands in row 2 and pushes the save command to row 3. The
    // panel follows the new input line.
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(visiblePanel(), QStringLiteral("PnlStr2"));
}

TEST_F(ToolsTest, InsertionRemembersTheCheckOnOkOnly)
{
    open();
    // Starts as the opposite of the expected value, so the check below fails if the handler never
    // ran.
    bool checkedAtOpen = true;
    answerInsertion(QStringLiteral("a"), true, true, &checkedAtOpen);
    action("mmmTo1")->trigger();
    EXPECT_FALSE(checkedAtOpen) << "no settings file: the box starts cleared";
    EXPECT_EQ(form().settings().insStrEscChk, 1);
    EXPECT_TRUE(readFile(settingsFile()).contains("InsStrEscChk=1"));

    // Cancel after clearing the box: nothing inserted, nothing written.
    const QStringList before = lines();
    // The OK above has written this file. With it removed, its absence after Cancel shows that
    // Cancel wrote nothing.
    QFile::remove(settingsFile());
    answerInsertion(QStringLiteral("b"), false, false, &checkedAtOpen);
    action("mmmTo1")->trigger();
    EXPECT_TRUE(checkedAtOpen);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(form().settings().insStrEscChk, 1);
    EXPECT_FALSE(QFile::exists(settingsFile()));

    // The next opening shows the remembered state.
    answerInsertion(QStringLiteral("c"), true, false, &checkedAtOpen);
    // The box was cleared before the last Cancel, so finding it checked shows that the cleared
    // state was dropped.
    action("mmmTo1")->trigger();
    EXPECT_TRUE(checkedAtOpen);
}

// --- Code export -------------------------------------------------------------------

TEST_F(ToolsTest, ExportPutsTheTargetsCodeOnTheClipboard)
{
    open();
    setLines({"cmdid EEID_FILE_NEW", "put \"\\r\"", "repal \"a\" \"b\" 0 0 0 0"});
    struct Target {
        const char* item;
        QString question;
        QString text;
    };
    // Both targets translate the same three commands, and start adds no output. The first joins
    // the two replace texts in one literal as a\0b and marks the Enter line with a note explained
    // at the end; the second passes the texts separately and has a command for Enter, so it needs
    // no note.
    const Target targets[] = {
        {"mmmEepi",
         QStringLiteral("命令リストの命令を、EmEditorプラグイン用のコード（C言語）に変換して\r\n"
                        "クリップボードにコピーしますか？"),
         QStringLiteral("Editor_ExecCommand(hwnd,EEID_FILE_NEW);\r\n"
                        "Editor_InsertStringW(hwnd,L\"\\r\");\t//注\r\n"
                        "Editor_ReplaceW(hwnd,16,L\"a\\0b\");\r\n"
                        "//注:Enter キーによる改行の動作を再現させるには\r\n"
                        "//   専用のコードを作成して記述する必要があります。\r\n")},
        {"mmmOrvc",
         QStringLiteral("命令リストの命令を、Orvantic 用のコードに変換して\r\nクリップボードにコピーしますか？"),
         QStringLiteral("EExecCommand EEID_FILE_NEW\r\nEReturn\r\nEReplaceW Null \"a\" \"b\" 16\r\n")},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.item);
        // Overwrites what the previous target left, so the comparison below can pass only on a
        // fresh copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_dialogs.clearCalls();
        m_dialogs.queueAnswer(true);
        action(t.item)->trigger();
        EXPECT_EQ(m_dialogs.messages(), QStringList{t.question});
        EXPECT_EQ(QGuiApplication::clipboard()->text(), t.text);
        // Start and the three commands: exporting reads the list and leaves its length alone.
        EXPECT_EQ(lines().size(), 4);

        // No leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        m_dialogs.queueAnswer(false);
        action(t.item)->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }
}

// --- Options --------------------------------------------------------------------------

TEST_F(ToolsTest, OptionsOkChangesTheDeleteQuestionAndWritesSettings)
{
    open();
    // The rest of the test shows a change from 1 to 0, which means nothing unless the setting
    // starts at 1.
    ASSERT_EQ(form().settings().deleteMessage, 1);
    whenDialogOpens<TFormOption>([](TFormOption& dialog) {
        auto* chkDel = childOf<QCheckBox>(dialog, "ChkDel");
        EXPECT_TRUE(chkDel->isChecked());
        chkDel->setChecked(false);
        QTest::mouseClick(childOf<QPushButton>(dialog, "BtnOk"), Qt::LeftButton);
    });
    // Opens the dialog from the tool button; the cancel test below goes through the menu action,
    // so both ways in are covered.
    find<QToolButton>("spbOption")->click();
    EXPECT_EQ(form().settings().deleteMessage, 0);
    EXPECT_TRUE(readFile(settingsFile()).contains("DeleteMessage=0"));

    // The next delete acts without a question.
    setLines({"cmdid EEID_FILE_NEW"});
    // Row 1 is the command line. No answer is queued for the delete, because no question may come.
    userSelect(1);
    m_dialogs.clearCalls();
    action("mmmDel")->trigger();
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
    EXPECT_EQ(lines(), QStringList{QStringLiteral("start")});
}

TEST_F(ToolsTest, OptionsCancelStillWritesSettings)
{
    open();
    // Without a file beforehand, the one found at the end must come from this dialog.
    ASSERT_FALSE(QFile::exists(settingsFile()));
    whenDialogOpens<TFormOption>([](TFormOption& dialog) {
        childOf<QCheckBox>(dialog, "ChkDel")->setChecked(false);
        // Escape drops the cleared box, so the setting stays 1, yet the file is written with that
        // old value. The insertion dialog differs: its Cancel writes nothing.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    action("mmmOption")->trigger();
    EXPECT_EQ(form().settings().deleteMessage, 1);
    EXPECT_TRUE(readFile(settingsFile()).contains("DeleteMessage=1"));
}

// --- About --------------------------------------------------------------------------------

TEST_F(ToolsTest, AboutOpensModallyOverTheWindow)
{
    open();
    // Set inside the handler, because the checks there would be skipped unnoticed if the dialog
    // never opened. The click on OK closes the dialog and so lets trigger() return.
    bool opened = false;
    whenDialogOpens<TFormAbout>([&](TFormAbout& dialog) {
        opened = true;
        EXPECT_EQ(dialog.parentWidget(), &form());
        QTest::mouseClick(childOf<QPushButton>(dialog, "BtnOk"), Qt::LeftButton);
    });
    action("mmmAbout")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(form().findChild<TFormAbout*>(), nullptr) << "destroyed after it closed";
}

// --- Help ------------------------------------------------------------------------------------

TEST_F(ToolsTest, HelpOpensTheContentsOfTheDocument)
{
    open();
    action("mmmHelpTopic")->trigger();
    // The window is found as a child of the form and is still open after trigger() has returned,
    // so unlike the other dialogs it does not block.
    auto* help = form().findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser()->source(),
              QUrl::fromLocalFile(HelpWindow::documentPathFor(QCoreApplication::applicationDirPath())));
    EXPECT_TRUE(m_dialogs.calls().isEmpty());

    // Opening it again brings back the contents in the same window.
    help->browser()->setSource(QUrl(QStringLiteral("tools.html")));
    help->close();
    action("mmmHelpTopic")->trigger();
    EXPECT_EQ(form().findChildren<HelpWindow*>().size(), 1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->source().toString().endsWith(QStringLiteral("index.html")));
    EXPECT_EQ(action("mmmHelpTopic")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(ToolsTest, F1OpensTheHelp)
{
    open();
    form().activateWindow();
    // A shortcut fires only in the active window. activateWindow() is a request the window system
    // may grant late, while this call sets Qt's own record at once.
    QApplication::setActiveWindow(&form());
    QTest::keyClick(list(), Qt::Key_F1);
    auto* help = form().findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

TEST_F(ToolsTest, MissingHelpIsReportedWithItsPath)
{
    open();
    const QString missing = QStringLiteral("/nonexistent/share/velquin/help/index.html");
    form().setHelpDocumentPath(missing);
    action("mmmHelpTopic")->trigger();
    // Fatal, because front() below needs an entry.
    ASSERT_EQ(m_dialogs.calls().size(), 1);
    EXPECT_EQ(m_dialogs.calls().front().kind, ScriptedDialogs::CallKind::Tell);
    EXPECT_TRUE(m_dialogs.calls().front().text.contains(missing));
    auto* help = form().findChild<HelpWindow*>();
    // Either outcome will do: no window made, or one made and kept hidden.
    EXPECT_TRUE(help == nullptr || !help->isVisible());
}

// --- Second copy ---------------------------------------------------------------------------

TEST_F(ToolsTest, SecondCopyStartsTheProgramWithoutArguments)
{
    test::ScratchDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    const QString standIn = dir.filePath(QStringLiteral("stand-in"));
    {
        // The block closes the file before it is run; Linux refuses to execute a file that is
        // still open for writing.
        QFile script(standIn);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its argument count, $#, into the marker file. The quotes keep a path
        // with blanks in one piece.
        script.write("#!/bin/sh\necho \"$#\" > '" + marker.toUtf8() + "'\n");
    }
    QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    open();
    form().setSecondCopyProgram(standIn);
    action("mmmExec")->trigger();
    // The program runs on its own after trigger() returns, so the marker is polled for up to 10
    // seconds. Waiting for the newline keeps a half-written file from being taken as finished.
    QDeadlineTimer deadline(10000);
    while (!readFile(marker).endsWith('\n') && !deadline.hasExpired())
        QTest::qWait(20);
    // Zero arguments. If the program never started, the marker reads as empty and the test fails
    // here.
    EXPECT_EQ(readFile(marker), QByteArray("0\n"));
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
}

} // namespace
} // namespace velquin::test
