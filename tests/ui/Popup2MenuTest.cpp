/*
 * Checks the command tree of Popup2Menu, made anew for each test and never popped up: the actions
 * are read and triggered directly. The tags and captions of its leaves are held against the
 * command-ID tables, against the menu's own row table and against fixed lists of titles. Two kinds
 * of leaves run through the tests: host commands, which carry their number as action data and are
 * reported by commandChosen, and the text-edit items, which carry no data and are not reported.
 */
#include "ui/Popup2Menu.h"

#include <QAction>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/CmdIdTable.h"

namespace velquin {
namespace {

// Titles of the visible entries of `menu` ("-" for a separator).
QStringList entryTitles(const QMenu* menu)
{
    QStringList titles;
    for (const QAction* action : menu->actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

// Looks one level down only and compares the whole caption, access key included. Gives nullptr
// when no submenu has that title.
QMenu* submenu(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Every leaf of the tree below `menu`, in menu order.
void collectLeaves(const QMenu* menu, QList<QAction*>& leaves)
{
    for (QAction* action : menu->actions()) {
        // An action that opens a submenu is not a leaf itself. Going into it on the spot keeps the
        // leaves in the order a reader meets them.
        if (action->menu() != nullptr)
            collectLeaves(action->menu(), leaves);
        else if (!action->isSeparator())
            leaves << action;
    }
}

class Popup2MenuTest : public ::testing::Test {
protected:
    Popup2Menu m_menu;
};

TEST_F(Popup2MenuTest, LeavesAreEachCommandOnceAndTheFirstOfEachRange)
{
    // A multiset, so a command placed twice in the menu shows up as a difference; a plain set
    // would hide it.
    std::multiset<int> expected;
    for (const CmdIdEntry& entry : CmdIdEntries())
        expected.insert(entry.number);
    for (const CmdIdRange& range : CmdIdRanges())
        expected.insert(range.first);
    // Pins the size of the tables first: a command added to them has to be added to this count and
    // to the menu.
    ASSERT_EQ(expected.size(), 199u);

    QList<QAction*> leaves;
    collectLeaves(&m_menu, leaves);
    std::multiset<int> tags;
    for (QAction* leaf : leaves) {
        // The text-edit items have no data; toInt() would turn each of them into a 0 that the
        // tables do not hold.
        if (leaf->data().isValid())
            tags.insert(leaf->data().toInt());
    }
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(m_menu.commandActions().size(), 199);
    // The leaves without a tag are the five text-edit items.
    EXPECT_EQ(leaves.size(), 199 + 5);
}

TEST_F(Popup2MenuTest, RangeCaptionsCarryTheFirstNumberOfTheirRange)
{
    // Matches a caption that ends in a range mark and an access key, such as "[1/16](&T)".
    const QRegularExpression rangeMark(QStringLiteral(R"(\[1/(16|256)\]\(&.\)$)"));
    std::set<int> firsts;
    for (const CmdIdRange& range : CmdIdRanges())
        firsts.insert(range.first);
    std::set<int> marked;
    for (const QAction* leaf : m_menu.commandActions()) {
        if (rangeMark.match(leaf->text()).hasMatch())
            marked.insert(leaf->data().toInt());
    }
    // Equality works both ways: a range whose first command lacks the mark fails, and so does a
    // single command that bears one.
    EXPECT_EQ(marked, firsts);
}

TEST_F(Popup2MenuTest, CaptionsKeepTheirWrittenAccessKeyOnly)
{
    // One "&" in the whole caption, inside the closing brackets. The key itself may be any
    // character but "&", as "(&/)" below shows.
    const QRegularExpression oneKey(QStringLiteral(R"(^[^&]+\(&[^&]\)$)"));
    for (const QAction* leaf : m_menu.commandActions())
        EXPECT_TRUE(oneKey.match(leaf->text()).hasMatch()) << leaf->text().toStdString();
    EXPECT_EQ(m_menu.commandAction(4609)->text(), QStringLiteral("最近使ったファイル [1/16](&T)"));
    EXPECT_EQ(m_menu.commandAction(4142)->text(), QStringLiteral("挿入/上書きの切り替え(&/)"));
}

TEST_F(Popup2MenuTest, OnlyRunningTheQuickMacroIsDisabled)
{
    QStringList disabledLeaves;
    for (const QAction* leaf : m_menu.commandActions()) {
        if (!leaf->isEnabled())
            disabledLeaves << leaf->text();
    }
    // Comparing the whole list also catches a second leaf that became disabled.
    EXPECT_EQ(disabledLeaves, QStringList{QStringLiteral("クイック マクロの実行(&Q)")});
    EXPECT_EQ(m_menu.commandAction(4217)->text(), QStringLiteral("クイック マクロの実行(&Q)"));
}

TEST_F(Popup2MenuTest, TopLevelFollowsTheHostMenusThenTheTextEditItems)
{
    EXPECT_EQ(entryTitles(&m_menu),
              (QStringList{"ファイル(&F)", "編集(&E)", "検索(&S)", "表示(&V)", "ツール(&T)", "ウィンドウ(&W)",
                           "ヘルプ(&H)", "プラグイン(&P)", "その他(&O)", "-", "テキスト編集(&X)"}));
    // The nine host menus take the places 0 to 8, so the separator stands at 9 and the text-edit
    // menu at 10.
    EXPECT_EQ(m_menu.actions().at(9), m_menu.textEditSeparator());
    EXPECT_EQ(m_menu.textEditSeparator()->objectName(), "mmm000Ec");
    EXPECT_EQ(m_menu.textEditMenu()->objectName(), "mmmTxtEc");
    EXPECT_EQ(m_menu.objectName(), "Popup2");
}

TEST_F(Popup2MenuTest, SubmenusKeepTheirOrderAndSeparators)
{
    const QMenu* file = submenu(&m_menu, "ファイル(&F)");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(entryTitles(file),
              (QStringList{"新規作成(&N)", "開く(&O)", "保存(&S)", "-", "挿入(&I)", "文字コードを変更して読み直し(&D)",
                           "文字コードを変更して保存(&C)", "改行コードを変更して保存(&R)", "-", "印刷(&P)", "-",
                           "最近使ったファイル(&T)", "最近使ったフォルダ(&F)", "-", "終了(&E)"}));
    EXPECT_EQ(entryTitles(submenu(file, "新規作成(&N)")),
              (QStringList{"新規作成(&N)", "新規作成して貼り付け(&P)", "-", "トレイアイコンを表示(&D)"}));

    const QMenu* search = submenu(&m_menu, "検索(&S)");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(entryTitles(search),
              (QStringList{"検索(&F)", "次を検索(&N)", "前を検索(&P)", "次の文字列を検索(&W)", "前の文字列を検索(&O)",
                           "-", "置換(&R)", "-", "検索文字列の強調を解除(&E)", "-", "ファイルから検索(&I)"}));

    const QMenu* tools = submenu(&m_menu, "ツール(&T)");
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(
        entryTitles(tools),
        (QStringList{"クイック マクロの記録/停止(&R)", "クイック マクロの実行(&Q)", "-", "現在の設定のプロパティ(&P)",
                     "設定の選択(&S)", "-", "カスタマイズ(&C)", "関連付け(&A)", "ツールバーの変更(&T)",
                     "メニューの変更(&M)", "コードページの定義(&D)", "-", "プラグインの設定(&I)"}));

    const QMenu* charset = submenu(submenu(&m_menu, "表示(&V)"), "文字セット(&R)");
    ASSERT_NE(charset, nullptr);
    // The tags 8704 to 8718 span 15 numbers, as many as the submenu has entries.
    EXPECT_EQ(charset->actions().size(), 15);
    EXPECT_EQ(charset->actions().front()->data().toInt(), 8704);
    EXPECT_EQ(charset->actions().back()->data().toInt(), 8718);
}

TEST_F(Popup2MenuTest, TreeIsBuiltFromTheTableInItsOrder)
{
    QList<int> fromTable;
    for (const Popup2Row& row : Popup2Menu::rows()) {
        // Rows of other kinds give no command leaf, so their tags stay out of the comparison.
        if (row.kind == Popup2Row::Kind::Command)
            fromTable << row.tag;
    }
    QList<int> fromMenu;
    for (const QAction* leaf : m_menu.commandActions())
        fromMenu << leaf->data().toInt();
    EXPECT_EQ(fromMenu, fromTable);
    EXPECT_EQ(fromMenu.front(), 4096);
    // The order is the table's, not that of the numbers: 4122 comes last although 8704 stands
    // before it in the tree.
    EXPECT_EQ(fromMenu.back(), 4122);
}

TEST_F(Popup2MenuTest, TextEditItemsHaveNamesCaptionsAndNoTag)
{
    EXPECT_EQ(entryTitles(m_menu.textEditMenu()),
              (QStringList{"切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除(&D)", "-", "すべて選択(&A)"}));
    const QList<QAction*> items = {m_menu.cutAction(), m_menu.copyAction(), m_menu.pasteAction(), m_menu.deleteAction(),
                                   m_menu.selectAllAction()};
    const QStringList names = {"mmmCutEc", "mmmCpyEc", "mmmPstEc", "mmmDelEc", "mmmSalEc"};
    // Items and names are paired by position, so both lists must keep the same order.
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->objectName(), names[i]);
        EXPECT_FALSE(items[i]->data().isValid());
        // The lookup by object name must lead to the same action that the accessor returns.
        EXPECT_EQ(m_menu.findChild<QAction*>(names[i]), items[i]);
    }
}

TEST_F(Popup2MenuTest, TextEditItemsCanBeHiddenAndShownAgain)
{
    EXPECT_TRUE(m_menu.textEditItemsVisible());
    m_menu.setTextEditItemsVisible(false);
    EXPECT_FALSE(m_menu.textEditItemsVisible());
    // QAction::isVisible() tells the action's own setting, so this holds without opening the menu.
    // For the submenu it is the menuAction() that counts, as that is its entry in the parent.
    EXPECT_FALSE(m_menu.textEditSeparator()->isVisible());
    EXPECT_FALSE(m_menu.textEditMenu()->menuAction()->isVisible());
    m_menu.setTextEditItemsVisible(true);
    EXPECT_TRUE(m_menu.textEditSeparator()->isVisible());
    EXPECT_TRUE(m_menu.textEditMenu()->menuAction()->isVisible());
}

TEST_F(Popup2MenuTest, ChoosingALeafReportsIt)
{
    // The spy has to exist before the trigger, since it records only signals sent after it is
    // connected.
    QSignalSpy chosen(&m_menu, &Popup2Menu::commandChosen);
    QAction* fileNew = m_menu.commandAction(4096);
    ASSERT_NE(fileNew, nullptr);
    fileNew->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<QAction*>(), fileNew);

    m_menu.commandAction(4217)->trigger(); // disabled: nothing happens
    m_menu.cutAction()->trigger();         // not a host command
    // Still the one report from above: neither of the last two triggers added to it.
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(m_menu.commandAction(1), nullptr);
}

} // namespace
} // namespace velquin
