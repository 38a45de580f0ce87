// The recently used macro files: kept across a restart, opened as Open
// opens, a vanished file removed, shortened captions, the clear item.
#include "TForm1Fixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace velquin::test {
namespace {

// Opening a file with this content gives the list "start", "cmdid EEID_FILE_NEW", "put "a"", which
// the tests below compare against.
const QByteArray kExampleFile = QByteArray::fromHex("4551330002000100001002006100");
const QString kMissing = QStringLiteral("このファイルは存在しません。");
const QString kUnusable = QStringLiteral("このファイルは開けません。");
// Compared as a whole, so the line break inside has to stay \r\n.
const QString kOpenQuestion = QStringLiteral(
    "選択したファイルを開くと、現在開いている命令リストデータは\r\n失われますがよろしいですか？");

class RecentFilesTest : public TForm1Fixture {
protected:
    // The name may contain folders, which are created first. An existing file of that name is
    // overwritten, and a test uses this to spoil a file it opened before. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString writeFile(const QString& name, const QByteArray& content = kExampleFile)
    {
        const QString path = m_files.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    void openFile(const QString& path)
    {
        m_dialogs.queueFileName(path);
        // The question comes only when the list holds more than "start". An answer queued without
        // need would stay behind and be taken by a later question.
        if (lines().size() > 1)
            m_dialogs.queueAnswer(true);
        action("mmmOpen")->trigger();
    }
    // The paths the menu offers, newest first.
    QStringList offered()
    {
        // The paths come from the status tips, since captions may be shortened and have their
        // ampersands doubled. Hidden places are skipped.
        QStringList paths;
        for (int k = 1; k <= 8; ++k) {
            const QAction* item = action(("mmmRecent" + std::to_string(k)).c_str());
            if (item->isVisible())
                paths << item->statusTip();
        }
        return paths;
    }
    // The folder is deleted with its contents when the test's fixture is destroyed, so each test
    // starts with no files of another.
    QTemporaryDir m_files;
};

TEST_F(RecentFilesTest, OpenedAndSavedFilesComeFirstAndSurviveARestart)
{
    const QString a = writeFile(QStringLiteral("a.eq3"));
    const QString b = writeFile(QStringLiteral("b.eq3"));
    openFile(a);
    openFile(b);
    const QString saved = m_files.filePath(QStringLiteral("saved.eq3"));
    m_dialogs.queueFileName(saved);
    action("mmmSave")->trigger();
    // The list grows as a; b, a; saved, b, a. Opening a again moves it to the front instead of
    // adding it twice: a, saved, b.
    openFile(a); // once only, now first
    EXPECT_EQ(offered(), (QStringList{a, saved, b}));
    // A path this short appears uncut behind its access digit.
    EXPECT_EQ(action("mmmRecent1")->text(), QStringLiteral("&1 ") + a);
    EXPECT_EQ(action("mmmRecent3")->text(), QStringLiteral("&3 ") + b);
    EXPECT_FALSE(action("mmmRecentNone")->isVisible());
    EXPECT_TRUE(action("mmmRecentClear")->isEnabled());

    // A new window reads the same Tardo.ini.
    open();
    EXPECT_EQ(offered(), (QStringList{a, saved, b}));
    // The recent files outlive the window, but the commands do not.
    EXPECT_EQ(lines(), QStringList{"start"});
}

TEST_F(RecentFilesTest, KeepsTheLastEight)
{
    QStringList paths;
    for (int k = 1; k <= 9; ++k) {
        // Newest first, as the menu has it. After nine files the list is m9 to m1, and removing
        // the last leaves m9 to m2, the eight that are expected.
        paths.prepend(writeFile(QStringLiteral("m%1.eq3").arg(k)));
        openFile(paths.front());
    }
    paths.removeLast();
    EXPECT_EQ(offered(), paths);
    EXPECT_EQ(action("mmmRecent8")->text().left(3), QStringLiteral("&8 "));
}

TEST_F(RecentFilesTest, ChoosingOneOpensItAsOpenDoes)
{
    const QString a = writeFile(QStringLiteral("a.eq3"));
    openFile(a);
    setLines({"put \"x\"", "put \"y\""});
    // Drops the calls made so far, so messages() below holds just what the menu item causes.
    m_dialogs.clearCalls();

    // Answering no has to leave the list as it was.
    m_dialogs.queueAnswer(false);
    action("mmmRecent1")->trigger();
    EXPECT_EQ(m_dialogs.messages(), QStringList{kOpenQuestion});
    EXPECT_EQ(lines(), (QStringList{"start", "put \"x\"", "put \"y\""}));

    m_dialogs.queueAnswer(true);
    action("mmmRecent1")->trigger();
    EXPECT_EQ(lines(), (QStringList{"start", "cmdid EEID_FILE_NEW", "put \"a\""}));
    // Nothing left over means that each of the two answers was used by a question.
    EXPECT_EQ(m_dialogs.pendingAnswers(), 0U);

    // A file that can no longer be opened is refused as Open refuses it, and stays.
    writeFile(QStringLiteral("a.eq3"), QByteArray("EQ3"));
    m_dialogs.clearCalls();
    // The list still holds commands, yet no question comes before the refusal: the file is tried
    // first. Compare the next test, where a file that is gone loses its place.
    action("mmmRecent1")->trigger();
    EXPECT_EQ(m_dialogs.messages(), QStringList{kUnusable});
    EXPECT_EQ(offered(), QStringList{a});
}

TEST_F(RecentFilesTest, AVanishedFileIsRemovedWithTheMessageOfAMissingFile)
{
    const QString a = writeFile(QStringLiteral("a.eq3"));
    const QString b = writeFile(QStringLiteral("b.eq3"));
    openFile(a);
    openFile(b);
    ASSERT_TRUE(QFile::remove(a));
    m_dialogs.clearCalls();
    // b was opened last and is in place 1, so place 2 is a.
    action("mmmRecent2")->trigger();
    EXPECT_EQ(m_dialogs.messages(), QStringList{kMissing});
    EXPECT_EQ(m_dialogs.calls().front().icon, MessageIcon::Warning);
    EXPECT_EQ(offered(), QStringList{b});
    EXPECT_EQ(lines(), (QStringList{"start", "cmdid EEID_FILE_NEW", "put \"a\""})) << "the list stays";
    // A new window shows that the removal was written to the settings and not just taken out of
    // the open menu.
    open();
    EXPECT_EQ(offered(), QStringList{b});
}

TEST_F(RecentFilesTest, ALongPathIsShortenedInTheMiddleAndItsAmpersandsKept)
{
    // The folder name of 80 characters makes the path long enough to be shortened, and "a&b" puts
    // an ampersand into it.
    const QString deep = writeFile(QStringLiteral("a&b/") + QString(80, QLatin1Char('d'))
                                   + QStringLiteral("/マクロ.eq3"));
    openFile(deep);
    const QString caption = action("mmmRecent1")->text();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("&1 ")));
    EXPECT_TRUE(caption.endsWith(QStringLiteral("/マクロ.eq3"))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(m_files.path().left(5))) << "the beginning stays";
    EXPECT_TRUE(caption.contains(QStringLiteral("…")));
    // The 3 stands for the "&1 " in front. The caption has to be shorter than that and the full
    // path together.
    EXPECT_LT(caption.size(), 3 + deep.size());
    // The full path stays available in the tips, and offered() reads it from there.
    EXPECT_EQ(action("mmmRecent1")->statusTip(), deep);
    EXPECT_EQ(action("mmmRecent1")->toolTip(), deep);

    const QString amp = writeFile(QStringLiteral("x&y.eq3"));
    openFile(amp);
    // A single & in an action's text marks an access key and is not shown, so one that belongs to
    // the path is doubled.
    EXPECT_TRUE(action("mmmRecent1")->text().endsWith(QStringLiteral("x&&y.eq3")));
}

TEST_F(RecentFilesTest, TheLastItemClearsTheList)
{
    openFile(writeFile(QStringLiteral("a.eq3")));
    action("mmmRecentClear")->trigger();
    EXPECT_EQ(offered(), QStringList{});
    EXPECT_TRUE(action("mmmRecentNone")->isVisible());
    EXPECT_FALSE(action("mmmRecentClear")->isEnabled());
    // The cleared list has to be stored as well, or the entry would come back with the next
    // window.
    open();
    EXPECT_EQ(offered(), QStringList{});
}

TEST_F(RecentFilesTest, OffWhileDirectEditModeIsOn)
{
    openFile(writeFile(QStringLiteral("a.eq3")));
    action("mmmDedtm")->trigger();
    EXPECT_FALSE(action("mmmRecent1")->isEnabled());
    // Triggering the disabled item has to do nothing: the mode stays on.
    action("mmmRecent1")->trigger();
    EXPECT_TRUE(form().isDirectEditMode());
    action("mmmEdtmCan")->trigger();
    EXPECT_TRUE(action("mmmRecent1")->isEnabled());
}

// --- Two copies sharing one Tardo.ini ---------------------------------------------------

// One step of one of two windows: A opens a.eq3, B saves b.eq3, each reopens
// a file its menu offered from start-up (A s1.eq3, B s2.eq3), and A closes
// the options dialog, which writes the settings alone.
enum class Step { AOpens, BSaves, AReopens, BReopens, AOptions };

// A type of its own gives PrintTo something to be overloaded for, so a failing case is reported by
// its steps.
struct OrderCase {
    std::vector<Step> steps;
};

// Used for failure messages and for the names of the test cases, where GoogleTest allows no spaces
// or punctuation.
std::string stepName(Step step)
{
    switch (step) {
    case Step::AOpens: return "AOpens";
    case Step::BSaves: return "BSaves";
    case Step::AReopens: return "AReopens";
    case Step::BReopens: return "BReopens";
    case Step::AOptions: return "AOptions";
    }
    // Reached only with a value outside the enumeration; each enumerator returns above.
    return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrderCase.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    for (const Step step : c.steps)
        *os << stepName(step) << ' ';
}

// RecentFilesTest already brings in the test base class, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class TwoCopiesTest : public RecentFilesTest, public ::testing::WithParamInterface<OrderCase> { };

TEST_P(TwoCopiesTest, KeepBothCopiesEntriesInAnyOrder)
{
    const QString s1 = writeFile(QStringLiteral("s1.eq3"));
    const QString s2 = writeFile(QStringLiteral("s2.eq3"));
    // Has to be written before the windows are created, as both take their first list from it.
    writeSettingsFile("[Recent]\nFile1=" + QFile::encodeName(s1) + "\nFile2=" + QFile::encodeName(s2) + "\n");
    const QString a = writeFile(QStringLiteral("a.eq3"));
    const QString b = m_files.filePath(QStringLiteral("b.eq3"));
    // Whether a question comes depends on the order of the steps, so every question is answered
    // yes instead of queueing answers.
    m_dialogs.setDefaultAnswer(true);
    TForm1& first = open();
    // Created before any step runs, so both windows start from s1, s2 and neither has seen what
    // the other does next.
    TForm1 second;
    second.show();
    second.listModel().reset({"start", "put \"b\""}, 0);
    second.selectLine(0);
    second.ShowCurrentLine();

    // Looks an item up by its path, because its number changes with each file used. A path that is
    // not offered is recorded as a failure, so a step cannot be skipped unnoticed.
    const auto reopen = [](TForm1& window, const QString& path) {
        for (QAction* item : window.findChildren<QAction*>()) {
            if (item->objectName().startsWith(QStringLiteral("mmmRecent")) && item->isVisible()
                && item->statusTip() == path) {
                item->trigger();
                return;
            }
        }
        ADD_FAILURE() << "the menu does not offer " << path.toStdString();
    };
    QStringList expected{s1, s2};
    for (const Step step : GetParam().steps) {
        // The model of the expected list: the path used moves to the front and is never there
        // twice. Opening a, saving b, reopening s1 and then s2 turns s1, s2 into s2, s1, b, a.
        const auto used = [&](const QString& path) {
            expected.removeAll(path);
            expected.prepend(path);
        };
        switch (step) {
        case Step::AOpens:
            m_dialogs.queueFileName(a);
            first.findChild<QAction*>(QStringLiteral("mmmOpen"))->trigger();
            used(a);
            break;
        case Step::BSaves:
            m_dialogs.queueFileName(b);
            second.findChild<QAction*>(QStringLiteral("mmmSave"))->trigger();
            EXPECT_TRUE(QFile::exists(b)) << m_dialogs.messages().join(u'\n').toStdString();
            used(b);
            break;
        case Step::AReopens:
            reopen(first, s1);
            used(s1);
            break;
        case Step::BReopens:
            reopen(second, s2);
            used(s2);
            break;
        case Step::AOptions:
            // Set up before the trigger, which does not return while the dialog is open. This step
            // leaves `expected` alone, since writing the settings must not change the recent
            // files.
            whenDialogOpens<QDialog>([](QDialog& dialog) { dialog.accept(); });
            first.findChild<QAction*>(QStringLiteral("mmmOption"))->trigger();
            break;
        }
    }
    std::vector<std::string> stored;
    // The settings hold paths as encoded bytes, so the expected ones are encoded in the same way
    // before comparing.
    for (const QString& path : expected)
        stored.push_back(QFile::encodeName(path).toStdString());
    EXPECT_EQ(ReadSettings(first.settingsFilePath()).recentFiles, stored);
    // Each window's menu shows the file's list once it opens.
    for (TForm1* window : {&first, &second}) {
        QMenu* menu = window->findChild<QMenu*>(QStringLiteral("mmmRecent"));
        ASSERT_NE(menu, nullptr);
        // Sends the signal a menu gives before it opens, so it refreshes without being shown. The
        // window that did not take the last step would otherwise still show its older list.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QStringList shown;
        for (int k = 1; k <= 8; ++k) {
            const auto* item = window->findChild<QAction*>(QStringLiteral("mmmRecent%1").arg(k));
            if (item->isVisible())
                shown << item->statusTip();
        }
        EXPECT_EQ(shown.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    }
}

// Every order of the four opens and saves, with the options dialog of A
// closed at the end, and in the middle of some.
std::vector<OrderCase> everyOrder()
{
    // next_permutation goes through all 24 orders only when it starts from the smallest, so this
    // has to follow the order of the enumerators in Step.
    std::vector<Step> steps{Step::AOpens, Step::BSaves, Step::AReopens, Step::BReopens};
    std::vector<OrderCase> cases;
    do {
        cases.push_back({steps});
        // The settings are written once more at the end of each order, when A may hold a list
        // older than what B stored.
        cases.back().steps.push_back(Step::AOptions);
    } while (std::next_permutation(steps.begin(), steps.end()));
    // Here A writes its settings directly after B has saved, and further files are used after
    // that. With these two there are 24 + 2 = 26 cases.
    cases.push_back({{Step::BSaves, Step::AOptions, Step::AReopens}});
    cases.push_back({{Step::AOpens, Step::BSaves, Step::AOptions, Step::BReopens}});
    return cases;
}

// Names each case by its steps run together, such as AOpensBSavesAReopensBReopensAOptions. The
// names have to differ, so no sequence of steps may be listed twice.
INSTANTIATE_TEST_SUITE_P(Orders, TwoCopiesTest, ::testing::ValuesIn(everyOrder()), [](const auto& param) {
    std::string name;
    for (const Step step : param.param.steps)
        name += stepName(step);
    return name;
});

} // namespace
} // namespace velquin::test
