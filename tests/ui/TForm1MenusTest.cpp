// The main menu, the list's context menu and the tool bar: every item in its
// place with its caption and shortcut, and the labels' access keys.
#include "TForm1Fixture.h"

#include "ui/ShortcutNames.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>

namespace velquin::test {
namespace {

using MenusTest = TForm1Fixture;

// "name caption [shortcut]" per entry, "-" for a separator.
QStringList entries(const QMenu* menu)
{
    // Hidden and disabled actions are listed as well, so these lists pin names, captions,
    // separators and order. Visibility and enabled state need checks of their own.
    QStringList list;
    for (const QAction* item : menu->actions()) {
        // A separator has no caption to compare. Without this branch it would show up as its
        // object name and a trailing space.
        if (item->isSeparator()) {
            list << QStringLiteral("-");
            continue;
        }
        // As the menu shows it: the shortcut under the window's name.
        const auto* shown = qobject_cast<const ShortcutMenu*>(menu);
        // The cast gives null for a menu that is not a ShortcutMenu. The action's own text then
        // stands in, and brackets appear only if that text itself holds a tab.
        const QString text = shown != nullptr ? shown->shownText(item) : item->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        // Without a tab, indexOf gives -1 and left(-1) returns the whole string, so a caption
        // without a shortcut passes uncut. With one, mmmUndo's text splits at the tab and becomes
        // "mmmUndo 元に戻す(&Z) [Ctrl+Z]".
        QString entry = item->objectName() + QLatin1Char(' ') + text.left(tab);
        if (tab >= 0)
            entry += QStringLiteral(" [") + text.mid(tab + 1) + QLatin1Char(']');
        list << entry;
    }
    return list;
}

// The lists are written out in full, so adding, renaming or moving an item breaks this test until
// the matching list is changed. A submenu is one entry in its parent, under the same object name
// that find<QMenu>() uses to reach the submenu itself; mmmIns, for example, is looked up both
// ways.
TEST_F(MenusTest, MainMenuHoldsEveryItemInOrder)
{
    open();
    QStringList titles;
    for (const QAction* top : form().menuBar()->actions())
        titles << top->text();
    // The titles are compared with their & marks, since the letter after the mark is the Alt
    // access key.
    EXPECT_EQ(titles, (QStringList{"ファイル(&F)", "編集(&E)", "ツール(&T)", "ヘルプ(&H)"}));

    EXPECT_EQ(entries(find<QMenu>("mmmFile")),
              (QStringList{"mmmNew 命令リストのクリア(&N)... [Ctrl+N]", "-",
                           "mmmOpen ファイルのクイックマクロ(*.eq3)から開く(&O)... [Ctrl+O]",
                           "mmmSave ファイルにクイックマクロ(*.eq3)として保存(&S)... [Ctrl+S]", "-",
                           "mmmRecOpen EmEditor記録のクイックマクロから開く(&Q)... [Ctrl+Q]",
                           "mmmRecSave EmEditor記録のクイックマクロとして保存(&E)... [Ctrl+E]", "-",
                           "mmmIns 命令リストに追加挿入(&I)", "-", "mmmEqmImp 旧形式のインポート(&P)", "-",
                           "mmmExec アプリケーションの新規起動(&U)...", "mmmExit アプリケーションの終了(&X)", "-",
                           "mmmRecent 最近使ったファイル(&R)"}));
    // No file used yet: eight hidden places, a placeholder, the clear item off.
    const QMenu* recent = find<QMenu>("mmmRecent");
    // The numbered places have no caption yet, so their entries end in the space that entries()
    // puts after the object name.
    EXPECT_EQ(
        entries(recent),
        (QStringList{"mmmRecent1 ", "mmmRecent2 ", "mmmRecent3 ", "mmmRecent4 ", "mmmRecent5 ", "mmmRecent6 ",
                     "mmmRecent7 ", "mmmRecent8 ", "mmmRecentNone （なし）", "-", "mmmRecentClear 一覧を消去(&C)"}));
    // entries() cannot tell a hidden item from a shown one, hence these separate checks of one
    // numbered place, the placeholder and the clear item.
    EXPECT_FALSE(action("mmmRecent1")->isVisible());
    EXPECT_TRUE(action("mmmRecentNone")->isVisible());
    EXPECT_FALSE(action("mmmRecentClear")->isEnabled());
    EXPECT_EQ(entries(find<QMenu>("mmmIns")),
              (QStringList{"mmmInsFile ファイルのクイックマクロ(*.eq3)から追加挿入(&O)...",
                           "mmmInsReg EmEditor記録のクイックマクロから追加挿入(&Q)..."}));
    EXPECT_EQ(entries(find<QMenu>("mmmEqmImp")),
              QStringList{"mmmEqmToEq3 EmEditor v2 形式(*.eqm)のクイックマクロ(&E)..."});
    // Only the first shortcut of an action reaches its entry. mmmRedo therefore shows Ctrl+Y here,
    // and its second key is checked on the action below.
    EXPECT_EQ(entries(find<QMenu>("mmmEdit")),
              (QStringList{"mmmCmd 命令の追加(&C)", "-", "mmmEdtm 直接編集モード(&M)", "-",
                           "mmmRepl 項目を次行に複製(&R) [Ctrl+R]", "mmmDel 項目を削除(&E) [Ctrl+Delete]", "-",
                           "mmmUp 項目を上に移動(&U) [Ctrl+Up]", "mmmDown 項目を下に移動(&D) [Ctrl+Down]", "-",
                           "mmmNext 次の項目に移動(&N) [Ctrl+Right]", "mmmPrev 前の項目に移動(&P) [Ctrl+Left]", "-",
                           "mmmUndo 元に戻す(&Z) [Ctrl+Z]", "mmmRedo やり直し(&Y) [Ctrl+Y]"}));
    // Ctrl+Shift+Z redoes as well.
    EXPECT_EQ(
        action("mmmRedo")->shortcuts(),
        (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    // The access digit and the Ctrl digit of an item agree, 1 to 7 in menu order, so moving an
    // item means changing both.
    EXPECT_EQ(
        entries(find<QMenu>("mmmCmd")),
        (QStringList{"mmmKey 【cmdid】 コマンド入力を追加(&1) [Ctrl+1]", "mmmStr 【put】 1文字入力を追加(&2) [Ctrl+2]",
                     "mmmStr2 【input】 文字列入力を追加(&3) [Ctrl+3]", "mmmFind 【find】 検索を追加(&4) [Ctrl+4]",
                     "mmmRep 【rep】 置換を追加(&5) [Ctrl+5]", "mmmRep2 【repal】 すべて置換を追加(&6) [Ctrl+6]",
                     "mmmConv 【conv】 文字変換を追加(&7) [Ctrl+7]"}));
    EXPECT_EQ(entries(find<QMenu>("mmmEdtm")),
              (QStringList{"mmmDedtm 直接編集モードに入る(&M) [Ctrl+M]", "-", "mmmEdtmSave 変更を適用して戻る(&S)...",
                           "mmmEdtmCan 変更を適用しないで戻る(&C)...", "mmmEditRld 命令リストから読み直し(&R)...", "-",
                           "mmmCmdidIp コマンドIDを入力(&D) [Ctrl+D]"}));
    EXPECT_EQ(
        entries(find<QMenu>("mmmTool")),
        (QStringList{"mmmTo1 簡易文字列挿入(&S)...", "-", "mmmCv1 【put】 の連続を 【input】 に変換(&P)...",
                     "mmmCv2 【input】 の連続を一つにまとめる(&I)...", "-", "mmmCode コード変換してコピー(&C)....", "-",
                     "mmmOption 設定オプション(&O)... [Ctrl+Enter]"}));
    // Ctrl+Enter on the keypad as well.
    EXPECT_EQ(action("mmmOption")->shortcuts().size(), 2);
    EXPECT_EQ(entries(find<QMenu>("mmmCode")),
              (QStringList{"mmmEepi EmEditorプラグイン用コード(&E)...", "mmmOrvc Orvantic 用コード(&V)..."}));
    // The two code items are told apart by the number in their data. toInt() gives 0 for an action
    // without data, so 1 and 2 also show that the data was set.
    EXPECT_EQ(action("mmmEepi")->data().toInt(), 1);
    EXPECT_EQ(action("mmmOrvc")->data().toInt(), 2);
    EXPECT_EQ(entries(find<QMenu>("mmmHelp")),
              (QStringList{"mmmHelpTopic ヘルプ(&H)... [F1]", "-", "mmmAbout バージョン情報(&V)..."}));
}

// Qt's own text for these keys is "Del" and "Return", and ShortcutName has to replace both, with a
// modifier or without. It is called here directly, with no window open.
TEST(ShortcutNames, DeleteAndEnterAreSpelledOut)
{
    EXPECT_EQ(ShortcutName(QKeySequence(Qt::CTRL | Qt::Key_Delete)), QStringLiteral("Ctrl+Delete"));
    EXPECT_EQ(ShortcutName(QKeySequence(Qt::CTRL | Qt::Key_Return)), QStringLiteral("Ctrl+Enter"));
    EXPECT_EQ(ShortcutName(QKeySequence(Qt::Key_Delete)), QStringLiteral("Delete"));
    // Keys whose Qt name is already the wanted one have to come through unchanged.
    EXPECT_EQ(ShortcutName(QKeySequence(Qt::CTRL | Qt::Key_Up)), QStringLiteral("Ctrl+Up"));
    EXPECT_EQ(ShortcutName(QKeySequence(Qt::CTRL | Qt::Key_1)), QStringLiteral("Ctrl+1"));
    EXPECT_EQ(ShortcutName(QKeySequence(Qt::Key_F1)), QStringLiteral("F1"));
}

// The help's table of menu commands gives each shortcut under the name the
// menu shows.
TEST_F(MenusTest, HelpNamesEveryShortcutAsTheMenuShowsIt)
{
    open();
    // The help page is read from the source tree. VELQUIN_SOURCE_DIR has to be a string literal,
    // because it is joined to the rest of the path by literal concatenation.
    QFile file(QStringLiteral(VELQUIN_SOURCE_DIR "/data/help/menus.html"));
    // Stops the test here, as an unread page would make every row below fail and hide the real
    // cause.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    int checked = 0;
    // findChildren searches the whole tree below the window, so submenus such as mmmCmd are
    // covered without being named.
    for (QMenu* menu : form().findChildren<QMenu*>()) {
        const auto* shown = qobject_cast<const ShortcutMenu*>(menu);
        // Only a ShortcutMenu can say under which name it shows a shortcut, so other menus are
        // passed over.
        if (shown == nullptr)
            continue;
        for (const QAction* item : menu->actions()) {
            if (item->shortcut().isEmpty())
                continue;
            QString caption = item->text();
            // The help page writes captions without the & mark: "元に戻す(&Z)" is looked up as
            // "元に戻す(Z)".
            caption.remove(QLatin1Char('&'));
            const QString text = shown->shownText(item);
            const QString name = text.mid(text.indexOf(QLatin1Char('\t')) + 1);
            // Caption and shortcut must stand in neighbouring cells with exactly this markup
            // between them. For mmmUndo the text searched for is "元に戻す(Z)</td><td>Ctrl+Z</td>", so
            // reformatting the table in the page fails the test.
            const QString row = caption + QStringLiteral("</td><td>") + name + QStringLiteral("</td>");
            EXPECT_TRUE(help.contains(row)) << row.toStdString();
            ++checked;
        }
    }
    // Keeps the loops from passing without having compared anything. The sum is 5 in mmmFile, 8 in
    // mmmEdit, 7 in mmmCmd, 2 in mmmEdtm, 1 in mmmTool and 1 in mmmHelp; it changes whenever an
    // item gains or loses its shortcut.
    EXPECT_EQ(checked, 24);
}

// The items are actions of their own, named like those of the main menu with a P added. If both
// held the same key in one window, Qt would treat the key as ambiguous and trigger neither action.
TEST_F(MenusTest, ListContextMenuHasNoShortcuts)
{
    open();
    // mmmDedtmP carries the caption of the submenu mmmEdtm, not that of the item mmmDedtm.
    EXPECT_EQ(
        entries(find<QMenu>("Popup1")),
        (QStringList{"mmmCmdP 命令の追加(&C)", "-", "mmmUpP 項目を上に移動(&U)", "mmmDownP 項目を下に移動(&D)", "-",
                     "mmmReplP 項目を次行に複製(&R)", "mmmDelP 項目を削除(&E)", "-", "mmmDedtmP 直接編集モード(&M)"}));
    EXPECT_EQ(entries(find<QMenu>("mmmCmdP")),
              (QStringList{"mmmKeyP 【cmdid】 コマンド入力を追加(&1)", "mmmStrP 【put】 1文字入力を追加(&2)",
                           "mmmStr2P 【input】 文字列入力を追加(&3)", "mmmFindP 【find】 検索を追加(&4)",
                           "mmmRepP 【rep】 置換を追加(&5)", "mmmRep2P 【repal】 すべて置換を追加(&6)",
                           "mmmConvP 【conv】 文字変換を追加(&7)"}));
}

TEST_F(MenusTest, ToolBarButtonsSitInTheirPlacesWithHintAndPicture)
{
    open();
    struct Button {
        const char* name;
        int left;
        const char* hint;
    };
    // Ordered from left to right, which the overlap check below relies on. Buttons of a group are
    // 23 apart, and 8 pixels lie between groups: spbSave ends at 60 + 23 = 83 and spbRecOpen
    // starts at 91. The hints are the menu captions without access key, dots and shortcut.
    const Button buttons[] = {{"spbNew", 14, "命令リストのクリア"},
                              {"spbOpen", 37, "ファイルのクイックマクロ(*.eq3)から開く"},
                              {"spbSave", 60, "ファイルにクイックマクロ(*.eq3)として保存"},
                              {"spbRecOpen", 91, "EmEditor記録のクイックマクロから開く"},
                              {"spbRecSave", 114, "EmEditor記録のクイックマクロとして保存"},
                              {"spbIns", 145, "ファイルのクイックマクロ(*.eq3)から追加挿入"},
                              {"spbRegIns", 168, "EmEditor記録のクイックマクロから追加挿入"},
                              {"spbUp", 199, "項目を上に移動"},
                              {"spbDown", 222, "項目を下に移動"},
                              {"spbRepl", 253, "項目を次行に複製"},
                              {"spbDel", 276, "項目を削除"},
                              {"spb1", 307, "【cmdid】 コマンド入力を追加"},
                              {"spb2", 330, "【put】 1文字入力を追加"},
                              {"spb3", 353, "【input】 文字列入力を追加"},
                              {"spb4", 376, "【find】 検索を追加"},
                              {"spb5", 399, "【rep】 置換を追加"},
                              {"spb6", 422, "【repal】 すべて置換を追加"},
                              {"spb7", 445, "【conv】 文字変換を追加"},
                              {"spbDedtm", 476, "直接編集モード"},
                              {"spbOption", 507, "設定オプション"}};
    int previousRight = 0;
    for (const Button& b : buttons) {
        auto* button = find<QToolButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), QRect(b.left, 4, 23, 22)) << b.name;
        // The hints are narrow literals holding UTF-8, so they have to be decoded before they are
        // compared with a QString.
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
        EXPECT_FALSE(button->icon().isNull()) << b.name;
        // Compares the table with itself. Since the geometry was just matched against the same
        // row, it follows that the buttons do not overlap either.
        EXPECT_GE(b.left, previousRight) << b.name;
        previousRight = b.left + 23;
    }
    // The group separators: vertical lines 2 x 18 at top 6, and the two
    // horizontal lines above and below the bar.
    QList<int> separators;
    // Asking for QFrame also finds classes derived from it, QLabel among them. Limiting the search
    // to direct children and testing shape, size and top leaves the separators.
    for (const QFrame* line : form().centralWidget()->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
        if (line->frameShape() == QFrame::VLine && line->geometry().size() == QSize(2, 18) && line->y() == 6)
            separators << line->x();
    }
    // findChildren gives no order by position, so the places are sorted before they are compared.
    std::sort(separators.begin(), separators.end());
    // A separator after a group stands 3 pixels behind its last button and 5 before the next: 83 +
    // 3 = 86 and 86 + 5 = 91. The first one, at 9, keeps the same 5 pixels before spbNew at 14,
    // and the last, at 533, closes the bar behind spbOption.
    EXPECT_EQ(separators, (QList<int>{9, 86, 140, 194, 248, 302, 471, 502, 533}));
    // The buttons reach from 4 to 26, so they fit between the upper line, which ends at 2, and the
    // lower one, which starts at 28.
    EXPECT_EQ(widget("BevBar1")->geometry(), QRect(0, 0, 592, 2));
    EXPECT_EQ(widget("BevBar2")->geometry(), QRect(0, 28, 592, 2));
}

// The check boxes and radio buttons of the panels: caption and place.
TEST_F(MenusTest, PanelButtonsCarryTheirCaptionsInTheirPlaces)
{
    open();
    struct Item {
        const char* name;
        const char* caption;
        int left;
        int top;
    };
    // Places count from the parent widget, so ChkRer11 and ChkRer21 can both be at (0, 64).
    const Item items[] = {{"Chk1", "下方向へ検索する(&D)", 0, 40},
                          {"Chk2", "大文字と小文字を区別する(&U)", 0, 56},
                          {"Chk3", "エスケープシーケンスを使用する(&P)", 0, 72},
                          {"Chk4", "検索文字列が無い時のステータスバー表示をしない(&N)", 0, 88},
                          {"Chk5", "単語のみ検索する(&W)", 0, 104},
                          {"Chk6", "文末（文頭）まで検索したら文頭（文末）に移動する(&M)", 0, 120},
                          {"ChkRer11", "大文字と小文字を区別する(&U)", 0, 64},
                          {"ChkRer12", "エスケープシーケンスを使用する(&P)", 0, 80},
                          {"ChkRer13", "単語のみ検索する(&W)", 0, 96},
                          {"ChkRer21", "大文字と小文字を区別する(&U)", 0, 64},
                          {"ChkRer22", "エスケープシーケンスを使用する(&P)", 0, 80},
                          {"ChkRer23", "選択した範囲のみ(&S)", 0, 96},
                          {"ChkRer24", "単語のみ検索する(&W)", 0, 112},
                          {"ChkC1", "カタカナを対象(&K)", 0, 8},
                          {"ChkC2", "英数字を対象(&N)", 0, 24},
                          {"ChkC3", "英数記号を対象(&R)", 0, 40},
                          {"ChkC4", "空白を対象(&P)", 0, 56},
                          {"ChkC5", "カナ記号を対象(&M)", 0, 72},
                          {"ChkC6", "文章全部を対象(&A)", 0, 96},
                          {"Rad1", "小文字に変換(&W)", 168, 8},
                          {"Rad2", "大文字に変換(&U)", 168, 24},
                          {"Rad3", "全角に変換(&V)", 168, 40},
                          {"Rad4", "半角に変換(&S)", 168, 56}};
    for (const Item& item : items) {
        // QAbstractButton is the common base of check boxes and radio buttons, so one loop serves
        // both kinds.
        auto* button = find<QAbstractButton>(item.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(button->pos(), QPoint(item.left, item.top)) << item.name;
        // The size hint depends on the caption, the font and the style, so a longer caption may
        // need a wider button.
        EXPECT_LE(button->sizeHint().width(), button->width()) << item.name; // nothing cut off
    }
}

TEST_F(MenusTest, LabelsHandTheirAccessKeyToTheirControl)
{
    open();
    const std::pair<const char*, const char*> pairs[] = {
        {"LabList", "List1"},      {"LabCmd", "EditCmd"},   {"LabStr", "EditStr"},   {"LabStr2_", "EditStr2"},
        {"LabFind", "EditFind"},   {"LabRepF", "EditRepF"}, {"LabRepR", "EditRepR"}, {"LabRepF2", "EditRepF2"},
        {"LabRepR2", "EditRepR2"}, {"LabEdit", "TxtEdit"}};
    // A label passes the focus on only if it has a buddy; the & in its text is not enough by
    // itself.
    for (const auto& [label, control] : pairs)
        EXPECT_EQ(find<QLabel>(label)->buddy(), widget(control)) << label;
    EXPECT_EQ(find<QLabel>("LabList")->text(), QStringLiteral("命令リスト(&T):"));
}

// Alt+T is the access key of LabList and of the menu "ツール(&T)": the label
// comes first, every time, while List1 can take the focus; else the menu opens.
TEST_F(MenusTest, ListLabelAccessKeyComesBeforeTheToolsMenu)
{
    open();
    QApplication::setActiveWindow(&form());
    // Without an active window there is no focus widget, and the key presses below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    // Adding a find command puts the focus into EditFind, so the focus starts outside the list and
    // has to move when the key works.
    action("mmmFind")->trigger();
    ASSERT_EQ(QApplication::focusWidget(), edit("EditFind"));
    // Qt can hand an ambiguous key to its owners in turn, so one press might reach the label by
    // luck. Repeating it shows that the label wins each time.
    for (int press = 0; press < 3; ++press) {
        // The press before left the focus in the list, where another press could not be seen to
        // move it.
        edit("EditFind")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), list()) << press;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << press;
        // Reached with a popup only after the check above has failed. Closing it keeps the next
        // press from going to the menu.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // A disabled widget cannot take the focus, which leaves the menu as the one use of the key.
    list()->setEnabled(false);
    edit("EditFind")->setFocus();
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), find<QMenu>("mmmTool")) << press;
        // The menu has to be closed again, or the second press would meet an open popup instead of
        // opening one.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

} // namespace
} // namespace velquin::test
