// The properties dialog (request 2305): its controls, the folder it shows,
// OK with and without the program, Cancel, the folder browser, and what is
// stored.
#include "PlugInHarness.h"

#include "plugin/DialogUnits.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <filesystem>
#include <fstream>

namespace velquin::test {
namespace {

constexpr const char* kNoProgram = "指定したフォルダに Tardo.exe がありません。";
constexpr const char* kTooLong = "指定したフォルダのパスが長すぎます。";

// Fixture for the properties request. Each test queues a script that acts as the user, then sends
// the request, which returns only once the dialog has ended. Scripts are used up in order, one per
// opened dialog.
class PropertiesDialogTest : public PlugInTest {
protected:
    // The result is 1 after OK and after Cancel alike, so the tests tell the two apart by the
    // stored path and the messages.
    LRESULT showProperties() { return m_api->plugInProc(m_host.hwnd(), 2305, 0, 0); }

    void expectWarning(std::size_t index, const std::string& text)
    {
        // Guards the index below. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_LT(index, m_host.user.messages.size());
        const MessageBoxCall& call = m_host.user.messages[index];
        EXPECT_EQ(call.text, text);
        EXPECT_EQ(call.caption, "EmEditor");
        EXPECT_EQ(call.type, UINT(VELQUIN_MB_OK | VELQUIN_MB_ICONWARNING));
    }
};

TEST_F(PropertiesDialogTest, ControlsSitAtTheirPlacesInDialogUnits)
{
    struct Control {
        const char* name;
        int id;
        QString text;
        QRect units;
    };
    // Positions and sizes are in dialog units, not pixels. BtnBrowse ends at 118 + 13 = 131 and
    // the right-hand buttons start at 139, so the line at 135 stands in the gap between them.
    const Control controls[] = {
        {"LabFolder", 1007, QStringLiteral("Tardo.exe のあるフォルダ(&P):"), QRect(5, 5, 130, 10)},
        {"EditFolder", 1002, QString(), QRect(5, 15, 110, 12)},
        {"BtnBrowse", 3, QStringLiteral("..."), QRect(118, 15, 13, 13)},
        {"BtnOK", 1, QStringLiteral("OK"), QRect(139, 5, 50, 13)},
        {"BtnCancel", 2, QStringLiteral("キャンセル"), QRect(139, 20, 50, 13)},
        {"BevLine", 1000, QString(), QRect(135, 5, 1, 45)},
    };
    // The script captures the table by reference. That holds because it runs inside
    // showProperties() below, while the table still exists.
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Execute TARDO のプロパティ"));
        EXPECT_TRUE(dialog.font().families().contains(QStringLiteral("IPAPGothic")));
        EXPECT_EQ(dialog.font().pixelSize(), 13);
        // Built from the dialog's own font, so the expected pixels follow the font that the checks
        // above pin down.
        const DialogUnits units(dialog.font());
        EXPECT_EQ(dialog.size(), QSize(units.toPixelsX(193), units.toPixelsY(53)));
        for (const Control& c : controls) {
            auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(c.name));
            // ASSERT returns from the enclosing function, so this lambda must return void. It
            // leaves the script before the null pointer would be used.
            ASSERT_NE(widget, nullptr) << c.name;
            EXPECT_EQ(widget->property("controlId").toInt(), c.id) << c.name;
            EXPECT_EQ(widget->geometry(),
                      units.toPixels(c.units.x(), c.units.y(), c.units.width(), c.units.height()))
                << c.name;
            // EditFolder and BevLine match neither this cast nor the next, so their empty texts in
            // the table are not compared.
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                EXPECT_EQ(label->text(), c.text);
            }
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                EXPECT_EQ(button->text(), c.text);
            }
        }
        EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("BtnOK"))->isDefault());
        // The buddy is what the label's &P mnemonic moves the focus to. Without it the shortcut
        // would not reach the edit.
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabFolder"))->buddy(), folderEdit(dialog));
        auto* line = dialog.findChild<QFrame*>(QStringLiteral("BevLine"));
        EXPECT_EQ(line->frameShape(), QFrame::VLine);
        EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    ASSERT_EQ(m_host.user.dialogParents.size(), 1u);
    EXPECT_EQ(m_host.user.dialogParents[0], m_host.widget()); // owned by the host window
}

TEST_F(PropertiesDialogTest, OpensCentredOnTheHostWindowAndStaysOnTheDesktop)
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        QRect host;
        bool keptInside; // the centred place would stick out past the right or bottom edge
    };
    // The second host starts 150 left of and 60 above the desktop's last pixel, half its own 300 x
    // 120. Its centre is therefore near the bottom right corner, and a dialog centred there would
    // stick out on both sides.
    const Case cases[] = {
        {QRect(100, 80, 601, 401), false},
        {QRect(desktop.right() - 150, desktop.bottom() - 60, 300, 120), true},
    };
    for (const Case& c : cases) {
        QWidget* host = m_host.widget();
        host->setGeometry(c.host);
        host->show();
        // Copied out by the script, because the dialog has closed by the time the place is
        // checked.
        QPoint opened;
        QSize size;
        m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
            opened = dialog.frameGeometry().topLeft();
            size = dialog.frameGeometry().size();
            clickButton(dialog, "BtnCancel");
        });
        EXPECT_EQ(showProperties(), 1);
        const QRect frame = host->frameGeometry();
        if (c.keptInside) {
            // Uses x + width because QRect::right() is one less. On a desktop from 0 to a width of
            // 1000, a dialog 300 wide must open at 700 and cover columns 700 to 999.
            EXPECT_EQ(opened, QPoint(desktop.x() + desktop.width() - size.width(),
                                     desktop.y() + desktop.height() - size.height()));
        } else {
            // Both halves are integer divisions. A frame at 100 that is 601 wide and a dialog 300
            // wide give 100 + 300 - 150 = 250.
            EXPECT_EQ(opened, QPoint(frame.x() + frame.width() / 2 - size.width() / 2,
                                     frame.y() + frame.height() / 2 - size.height() / 2));
        }
        host->hide();
    }
}

TEST_F(PropertiesDialogTest, ShowsTheStoredFolderAndCreatesTheKey)
{
    // A start value that is not empty, so a script that never ran cannot pass for the empty folder
    // expected below.
    QString shown = QStringLiteral("unset");
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        shown = folderEdit(dialog)->text();
        EXPECT_EQ(dialog.focusWidget(), folderEdit(dialog)); // the default focus
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_EQ(shown, QString()); // no Path: the empty folder
    EXPECT_TRUE(keyExists());    // the key was opened with create
    EXPECT_EQ(storedPath(), std::nullopt);

    // The second round checks that a stored folder comes back unchanged, with its non-ASCII name
    // and its trailing slash.
    storePath("/opt/ツール/");
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        shown = folderEdit(dialog)->text();
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_EQ(shown, QStringLiteral("/opt/ツール/"));
}

TEST_F(PropertiesDialogTest, OkStoresTheFolderAsTyped)
{
    const std::string folder = path("フォルダ あ");
    makeStandIn(folder);
    // Both spellings lead to the same program file, so both are accepted. The slash must be
    // neither added nor removed on the way to the registry.
    for (const std::string& typed : {folder, folder + "/"}) {
        m_host.user.dialogScripts.push_back(okWith(typed));
        EXPECT_EQ(showProperties(), 1);
        EXPECT_EQ(storedPath(), typed);
    }
    EXPECT_TRUE(m_host.user.messages.empty());
}

TEST_F(PropertiesDialogTest, OkWithoutTheProgramWarnsAndStoresNothing)
{
    const std::string folder = path("empty program");
    std::filesystem::create_directories(folder);
    std::ofstream{folder + "/tardo"}; // zero length counts as missing
    storePath("/kept");
    bool stillOpen = false;
    // One answer for each warning box, in the order in which the boxes come up.
    m_host.user.answers = {VELQUIN_IDOK, VELQUIN_IDOK};
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        // okWith() gives a script. Here two of them are called directly on one dialog, which works
        // only if the first refusal leaves it open.
        okWith(path("nowhere"))(dialog);
        okWith(folder)(dialog);
        // Read before the Cancel click, which closes the dialog and would make the check
        // meaningless.
        stillOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        EXPECT_EQ(folderEdit(dialog)->text(), QString::fromStdString(folder));
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(m_host.user.messages.size(), 2u);
    expectWarning(0, kNoProgram);
    expectWarning(1, kNoProgram);
    EXPECT_NE(m_host.user.messages[0].parent, m_host.widget()); // owned by the dialog
    EXPECT_EQ(storedPath(), "/kept");
}

TEST_F(PropertiesDialogTest, WarningThenOkOnceTheFolderIsRight)
{
    const std::string folder = path("tools");
    makeStandIn(folder);
    m_host.user.answers = {VELQUIN_IDOK};
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        okWith(path("wrong"))(dialog);
        // No Cancel follows, so this second OK has to close the dialog by itself.
        okWith(folder)(dialog);
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_EQ(storedPath(), folder);
}

TEST_F(PropertiesDialogTest, CancelStoresNothing)
{
    const std::string folder = path("tools");
    // The typed folder holds the program, so OK would have stored it. An unchanged "/before" is
    // thus due to Cancel and not to a refused folder.
    makeStandIn(folder);
    storePath("/before");
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        typeFolder(dialog, folder);
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_EQ(storedPath(), "/before");

    // Esc and the close box close with Cancel as well.
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        typeFolder(dialog, folder);
        dialog.close();
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_EQ(storedPath(), "/before");
    EXPECT_TRUE(m_host.user.messages.empty());
}

TEST_F(PropertiesDialogTest, BrowseReplacesTheFolderUnlessCancelled)
{
    QStringList seen;
    // What the folder browser gives on each click: first a picked folder, then nullopt for a
    // cancelled browser.
    m_host.user.folders = {std::string("/picked/フォルダ"), std::nullopt};
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        typeFolder(dialog, "/typed");
        clickButton(dialog, "BtnBrowse");
        seen << folderEdit(dialog)->text();
        clickButton(dialog, "BtnBrowse");
        // The cancelled browser must keep the text of the moment, the folder picked before, and
        // not go back to "/typed".
        seen << folderEdit(dialog)->text();
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_EQ(seen, QStringList({QStringLiteral("/picked/フォルダ"), QStringLiteral("/picked/フォルダ")}));
    ASSERT_EQ(m_host.user.browseTitles.size(), 2u);
    EXPECT_EQ(m_host.user.browseTitles[0], "Tardo.exe のあるフォルダを選択して下さい");
    EXPECT_FALSE(m_host.user.browseStarts[0].empty());
}

TEST_F(PropertiesDialogTest, BrowseStartsAtTheDesktopOrElseAtHome)
{
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const std::string home = path("home");
    std::filesystem::create_directories(home);
    qputenv("HOME", QByteArray::fromStdString(home));
    // The user's own configuration can name another desktop folder. An empty place for it leaves
    // the result to the scratch home alone.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/.config"));
    m_host.user.folders = {std::nullopt, std::nullopt};
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        clickButton(dialog, "BtnBrowse"); // no desktop folder yet
        // Made between two clicks in the same dialog, so the start folder has to be worked out
        // anew for each click.
        std::filesystem::create_directories(home + "/Desktop");
        clickButton(dialog, "BtnBrowse");
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    qputenv("HOME", oldHome);
    // A null value means that the variable was not set, which differs from set but empty, so it is
    // removed again.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(m_host.user.browseStarts, std::vector<std::string>({home, home + "/Desktop"}));
}

TEST_F(PropertiesDialogTest, FoldersTooLongForTheBufferAreRefused)
{
    // A folder of more than 1023 bytes, and one whose program path would
    // not fit, whether typed or stored by someone else.
    const std::string tooLong = "/" + std::string(1100, 'x');
    // 1020 bytes, within the 1023 allowed for a folder, but "/tardo" adds 6 and makes 1026.
    const std::string pathTooLong = "/" + std::string(1019, 'y');
    storePath(tooLong);
    QString shown;
    m_host.user.answers = {VELQUIN_IDOK, VELQUIN_IDOK};
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        shown = folderEdit(dialog)->text();
        // OK on the stored text as it stands: a folder already in the registry is checked like a
        // typed one.
        clickButton(dialog, "BtnOK");
        okWith(pathTooLong)(dialog);
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_EQ(shown.toStdString(), tooLong); // shown whole, never cut
    ASSERT_EQ(m_host.user.messages.size(), 2u);
    expectWarning(0, kTooLong);
    expectWarning(1, kTooLong);
    EXPECT_EQ(storedPath(), tooLong);
}

TEST_F(PropertiesDialogTest, ARegistryThatCannotBeWrittenIsReported)
{
    const std::string folder = path("tools");
    makeStandIn(folder);
    const std::string garbage = "this is not a registry file\n\x01\x02";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the dialog opens.
    std::ofstream(m_registry) << garbage;
    m_host.user.answers = {VELQUIN_IDOK};
    bool stillOpen = false;
    m_host.user.dialogScripts.push_back([&](QDialog& dialog) {
        okWith(folder)(dialog);
        stillOpen = dialog.result() != QDialog::Accepted;
        clickButton(dialog, "BtnCancel");
    });
    EXPECT_EQ(showProperties(), 1);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(m_host.user.messages.size(), 1u);
    // rfind with position 0 matches only at the start. The text after the line break is left open
    // and is printed on failure.
    EXPECT_EQ(m_host.user.messages[0].text.rfind("フォルダをレジストリに保存できません。\n", 0), 0u)
        << m_host.user.messages[0].text;
    std::ifstream in(m_registry);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The unreadable file must stay byte for byte as it was, not be replaced by a new registry.
    EXPECT_EQ(after, garbage);
}

} // namespace
} // namespace velquin::test
