// Where the recorded macro is kept, as the window shows it, and the bar that
// tells of a new recording when the window is activated, on a scripted
// registry file (VELQUIN_REGISTRY).
#include "support/ScratchDir.h"
#include "support/WholeMacro.h"
#include "ui/TForm1.h"

#include "platform/RegistryLocation.h"
#include "platform/RegistryStore.h"
#include "storage/RecordedMacro.h"
#include "ui/RecordedMacroWatch.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TFormOption.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velquin {
namespace {

using Image = std::vector<std::uint16_t>;

// put "A", put "B", put "C".
const Image kMacroA{2, 2, 0x41};
// The first 2 is the image marker, the second the record code of put, and 0x42 its character. The
// three images differ only in that character, so telling them apart takes a look at the contents,
// not just the length.
const Image kMacroB{2, 2, 0x42};
const Image kMacroC{2, 2, 0x43};

// Plays both sides of the exchange. record() is the host writing the registry file, activate() the
// user returning to the window. The notice tests go record, open, record, activate, because a
// recording is only new against what the window learned when it opened.
class TForm1RecordedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both variables are set before a test makes its window, so the settings and the registry
        // it uses lie in this test's own scratch directory.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_temp.filePath(QStringLiteral("config"))));
        qputenv("VELQUIN_REGISTRY", QFile::encodeName(registryFile()));
    }
    void TearDown() override
    {
        // The window goes first, while the variables still point into the scratch directory, so
        // nothing it does while closing can reach the user's real files.
        m_window.reset();
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("VELQUIN_REGISTRY");
    }

    QString registryFile() const { return m_temp.filePath(QStringLiteral("user.reg")); }

    // The host records `image`, or removes its recording (nullopt).
    void record(const std::optional<Image>& image)
    {
        // The store lives for this call only and is not shared with the window, which can learn of
        // a change only through the file.
        RegistryStore store(QFile::encodeName(registryFile()).toStdString());
        // The FirstRecording case passes nullopt before anything was recorded, so the delete also
        // has to cope with a value that is not there.
        if (image)
            WriteRecordedMacro(store, *image);
        else
            store.deleteValue(kQuickMacroKey, kQuickMacroValue);
    }

    // With `watching` false the window still has its RecordedMacroWatch child, which settle()
    // insists on; it is just not told to watch.
    TForm1& open(bool watching = true)
    {
        m_window = std::make_unique<TForm1>();
        // Comes before show(), so that an activation brought by showing the window already finds
        // the watch turned on.
        if (watching)
            m_window->watchRecordedMacro();
        m_window->show();
        settle(); // the first check learns what is recorded
        return *m_window;
    }

    // The user comes back to the window; returns once its check is done.
    void activate()
    {
        // Sent straight to the window, so the test does not depend on a window manager handing out
        // focus. sendEvent() returns after the handlers ran, so a check they start is already
        // under way when settle() looks.
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(m_window.get(), &event);
        settle();
    }
    void settle()
    {
        // A failed ASSERT leaves only settle(), not the test that called it.
        auto* watch = m_window->findChild<RecordedMacroWatch*>();
        ASSERT_NE(watch, nullptr);
        // Runs the event loop until the check is over, for 10 seconds at the longest. With no
        // check running it returns at once.
        EXPECT_TRUE(QTest::qWaitFor([watch] { return !watch->checking(); }, 10000));
        // One more round handles events the result has queued, such as a new layout, before a test
        // reads any geometry.
        QApplication::processEvents();
    }

    template <class T>
    T* find(const char* name) const
    {
        auto* found = m_window->findChild<T*>(QString::fromLatin1(name));
        // ASSERT_NE needs a function returning void, so a missing widget is reported with
        // EXPECT_NE and its name.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // isHidden() asks for the bar's own state; isVisible() would also depend on whether its
    // parents are shown.
    bool noticeShown() const { return !find<QFrame>("PnlRecNotice")->isHidden(); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    QStringList lines() const { return m_window->listModel().lineTexts(); }
    void setLines(std::vector<std::string> rest)
    {
        // WithStart puts the `start` line in front, so `rest` begins at row 1. Row 0 is the
        // current one, and the insert test relies on that.
        m_window->listModel().reset(test::WithStart(std::move(rest)), 0);
        // The model was changed directly, so the window has to be told to show the current line
        // again.
        m_window->ShowCurrentLine();
    }
    // The window opens while the host has recorded put "A", then holds
    // `rest` after start, and is activated after the host recorded put "B".
    void recordWhileAway(std::vector<std::string> rest = {})
    {
        record(kMacroA);
        open();
        // An empty `rest` leaves the list as the window opened it, with `start` alone.
        if (!rest.empty())
            setLines(std::move(rest));
        record(kMacroB);
        activate();
    }
    // Depends on VELQUIN_REGISTRY, so it is only meaningful between SetUp() and TearDown().
    static QString expectedLocation()
    {
        return QString::fromUtf8(DescribeRegistryLocation(ChooseRegistryLocation())).trimmed();
    }

    test::ScratchDir m_temp;
    ScriptedDialogs m_dialogs;
    // Declared last and so destroyed first: the scripted dialogs and the directory outlive the
    // window even without the reset in TearDown().
    std::unique_ptr<TForm1> m_window;
};

// --- Where the recorded macro is kept ------------------------------------------

TEST_F(TForm1RecordedTest, ToolTipsOfTheRecordedMacroCommandsNameTheRegistryFile)
{
    open(false);
    // The expected text is checked itself first. Were it empty or about another file, the
    // comparisons below could pass and prove nothing.
    ASSERT_FALSE(expectedLocation().isEmpty());
    EXPECT_TRUE(expectedLocation().contains(registryFile()));
    for (const char* name : {"spbRecOpen", "spbRecSave", "spbRegIns"}) {
        SCOPED_TRACE(name);
        auto* button = find<QToolButton>(name);
        const QString hint = button->accessibleName();
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        // The event goes out before toolTip() is read, so a text put together only on hovering is
        // in place by then.
        QApplication::sendEvent(button, &event);
        EXPECT_EQ(button->toolTip(), hint + QLatin1Char('\n') + expectedLocation());
    }
}

TEST_F(TForm1RecordedTest, OptionsDialogShowsWhereTheRecordedMacroIsKept)
{
    open(false);
    QString shown;
    bool opened = false;
    // Queued before the trigger, because trigger() does not return while the modal dialog is open;
    // the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormOption*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = true;
        // The text is copied out here, as the dialog may be gone once trigger() returns.
        shown = dialog->findChild<QPlainTextEdit*>(QStringLiteral("TxtRegistry"))->toPlainText();
        dialog->reject();
    });
    find<QAction>("mmmOption")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, expectedLocation());
}

// --- The notice of a new recording ---------------------------------------------

struct NoticeCase {
    const char* name;
    std::optional<Image> before; // recorded when the window opens
    std::optional<Image> after;  // recorded before it is activated again
    bool garbled;                // the registry file cannot be read then
    bool shown;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; otherwise
// a failure would show the struct as raw bytes.
void PrintTo(const NoticeCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoticeTest : public TForm1RecordedTest, public ::testing::WithParamInterface<NoticeCase> { };

TEST_P(NoticeTest, ShowsOnlyForANewRecordingAndChangesNothing)
{
    const NoticeCase& c = GetParam();
    record(c.before);
    TForm1& window = open();
    // Size and list position are taken before the second recording, as the base for the layout
    // checks at the end.
    const QSize size = window.size();
    const QRect list = find<QListView>("List1")->geometry();
    record(c.after);
    // Overwrites what record() has just stored, so the new macro is lost and the window meets a
    // file it cannot parse. That must pass silently, without a notice or a message.
    if (c.garbled) {
        QFile file(registryFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a registry file\n");
    }
    activate();
    EXPECT_EQ(noticeShown(), c.shown);
    EXPECT_EQ(lines(), QStringList{"start"});
    EXPECT_TRUE(m_dialogs.calls().isEmpty());
    // The bar takes its room from a taller window, not from the list. With a bar 30 high, the list
    // moves down by 30 at an unchanged size and the window grows by 30.
    const int room = c.shown ? find<QFrame>("PnlRecNotice")->height() : 0;
    EXPECT_EQ(find<QListView>("List1")->geometry(), list.translated(0, room));
    EXPECT_EQ(window.size(), size + QSize(0, room));
}

std::string noticeCaseName(const ::testing::TestParamInfo<NoticeCase>& info)
{
    return info.param.name;
}

// Only a macro that is there and differs from the known one is news: nothing to A and A to B show
// the bar, while A to A and A to nothing do not.
INSTANTIATE_TEST_SUITE_P(Cases, NoticeTest,
                         ::testing::Values(NoticeCase{"SameMacro", kMacroA, kMacroA, false, false},
                                           NoticeCase{"AnotherMacro", kMacroA, kMacroB, false, true},
                                           NoticeCase{"FirstRecording", std::nullopt, kMacroA, false, true},
                                           NoticeCase{"RecordingRemoved", kMacroA, std::nullopt, false, false},
                                           NoticeCase{"UnreadableRegistry", kMacroA, kMacroB, true, false}),
                         noticeCaseName);

TEST_F(TForm1RecordedTest, NoticeTellsOfTheRecording)
{
    recordWhileAway();
    ASSERT_TRUE(noticeShown());
    EXPECT_EQ(find<QLabel>("LabRecNotice")->text(),
              QStringLiteral("EmEditor で新しいクイックマクロが記録されました。"));
    const QRect bar = find<QFrame>("PnlRecNotice")->geometry();
    // QRect::bottom() is the last row inside the rectangle, so a bar at y 0 with height 30 ends at
    // 29 and a list starting at 30 passes.
    EXPECT_LT(bar.bottom(), find<QListView>("List1")->y());
    EXPECT_LT(bar.bottom(), find<QLabel>("LabList")->y());
}

TEST_F(TForm1RecordedTest, OpenFromTheNoticeReplacesTheListAfterTheQuestion)
{
    recordWhileAway({"put \"x\""});
    ASSERT_TRUE(noticeShown());
    // The answer is queued before the click, since the question is asked and answered while the
    // click is being handled.
    m_dialogs.queueAnswer(true);
    click("BtnRecNoticeOpen");
    EXPECT_EQ(lines(), (QStringList{"start", "put \"B\""}));
    EXPECT_FALSE(noticeShown());
    // With the bar gone the list is back at its usual place.
    EXPECT_EQ(find<QListView>("List1")->y(), 48);
    // What it opened is what the window knows now.
    activate();
    EXPECT_FALSE(noticeShown());
}

// No to the question of the notice's Open or Insert: the list stays as it
// was, and so does the notice.
class NoticeNoTest : public TForm1RecordedTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(NoticeNoTest, KeepsTheListAndTheNotice)
{
    recordWhileAway({"put \"x\""});
    ASSERT_TRUE(noticeShown());
    m_dialogs.queueAnswer(false);
    click(GetParam());
    // Exactly one question: a No must not lead to a second one.
    EXPECT_EQ(m_dialogs.messages().size(), 1);
    EXPECT_EQ(lines(), (QStringList{"start", "put \"x\""}));
    EXPECT_TRUE(noticeShown());
}

INSTANTIATE_TEST_SUITE_P(Buttons, NoticeNoTest, ::testing::Values("BtnRecNoticeOpen", "BtnRecNoticeIns"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Cuts the common 12 characters off, so the cases are called Open and
                             // Ins.
                             return std::string(param.param).substr(std::string_view("BtnRecNotice").size());
                         });

TEST_F(TForm1RecordedTest, InsertFromTheNoticeInsertsAfterTheSelection)
{
    recordWhileAway({"put \"x\""});
    m_dialogs.queueAnswer(true);
    auto* insert = find<QPushButton>("BtnRecNoticeIns");
    // Puts the focus where a user's click would leave it, so that the last check has a focus to
    // see moved.
    insert->setFocus(Qt::MouseFocusReason);
    click("BtnRecNoticeIns");
    // Row 0 is selected, so the new line becomes row 1 and the old one moves to row 2.
    EXPECT_EQ(lines(), (QStringList{"start", "put \"B\"", "put \"x\""}));
    EXPECT_FALSE(noticeShown());
    // The hidden button keeps no focus, or Space would insert again.
    EXPECT_EQ(m_window->focusWidget(), find<QListView>("List1"));
}

TEST_F(TForm1RecordedTest, IgnoredRecordingIsNotToldAgainButTheNextOneIs)
{
    recordWhileAway();
    // Ignoring makes B the known recording without touching the list. The next activation finds B
    // again and stays quiet, whereas C differs and is told.
    click("BtnRecNoticeIgnore");
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(lines(), QStringList{"start"});
    activate();
    EXPECT_FALSE(noticeShown());
    record(kMacroC);
    activate();
    EXPECT_TRUE(noticeShown());
}

TEST_F(TForm1RecordedTest, WhatTheWindowSavedIsNoNews)
{
    record(kMacroA);
    open();
    setLines({"put \"B\""});
    m_dialogs.queueAnswer(true);
    // The registry now holds B while the window learned A on opening. Without taking note of its
    // own save, it would report B as a new recording.
    find<QAction>("mmmRecSave")->trigger();
    activate();
    EXPECT_FALSE(noticeShown());
}

TEST_F(TForm1RecordedTest, NoticeCommandsFollowTheMenuCommands)
{
    recordWhileAway();
    find<QAction>("mmmDedtm")->trigger(); // direct edit mode locks them
    EXPECT_FALSE(find<QPushButton>("BtnRecNoticeOpen")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("BtnRecNoticeIns")->isEnabled());
    // Ignore leaves the list alone, so it has no reason to be locked.
    EXPECT_TRUE(find<QPushButton>("BtnRecNoticeIgnore")->isEnabled());
}

TEST_F(TForm1RecordedTest, WindowThatDoesNotWatchNeverReads)
{
    record(kMacroA);
    // The same A and then B shows the bar in a watching window, so the missing watch is all that
    // keeps it hidden here.
    open(false);
    record(kMacroB);
    activate();
    EXPECT_FALSE(noticeShown());
}

} // namespace
} // namespace velquin
