/*
 * Fills a popup menu from a constant table of rows. Each row gives its depth, and a single pass
 * rebuilds the nesting by keeping the chain of submenus that are open. Command leaves carry their
 * number as action data and report through one signal, while a second group of actions for text
 * editing is added afterwards and stays outside the command list. Both parts are built in the
 * constructor, so the lookup and the visibility switch can rely on their pointers being set.
 */
#include "ui/Popup2Menu.h"

#include <QAction>
#include <QString>

#include <array>
#include <string>
#include <vector>

namespace velquin {

namespace {

using Row = Popup2Row;

// A submenu row has no end marker: the first later row at `depth` or less closes it. The caption
// is a view onto a string literal, which lives as long as the program, so the static table may
// hold it.
constexpr Row menu(std::uint8_t depth, std::string_view caption)
{
    // The values follow the field order of Popup2Row, so a field moved or inserted there must be
    // moved here and in the helpers below. The 0 and the true are fillers: buildCommandTree reads
    // tag and enabled for Command rows only.
    return {depth, Row::Kind::Submenu, caption, 0, true};
}
// The tag becomes both the action's data and part of its object name: 4096 yields an item named
// mmmId4096. A repeated number would still make an item, but commandAction would return just the
// first.
constexpr Row cmd(std::uint8_t depth, std::string_view caption, std::int32_t tag)
{
    return {depth, Row::Kind::Command, caption, tag, true};
}
// A command that is listed but starts greyed out. It is still a Command row and so keeps its place
// in commandActions: commandAction(4217) finds such an item, though it cannot be chosen while
// disabled.
constexpr Row disabled(std::uint8_t depth, std::string_view caption, std::int32_t tag)
{
    return {depth, Row::Kind::Command, caption, tag, false};
}
// The depth decides which menu the line lands in: after commands of depth 2, sep(2) stays in their
// submenu, while sep(1) closes it and draws the line in its parent.
constexpr Row sep(std::uint8_t depth)
{
    return {depth, Row::Kind::Separator, {}, 0, true};
}

} // namespace

// The host editor's menus. A caption ending in [1/16] or [1/256] stands for
// the first command of a numbered range.
std::span<const Popup2Row> Popup2Menu::rows()
{
    // clang-format off
    static constexpr auto kRows = std::to_array<Row>({
        menu(0, QT_TR_NOOP("ファイル(&F)")),
            menu(1, QT_TR_NOOP("新規作成(&N)")),
                cmd(2, QT_TR_NOOP("新規作成(&N)"), 4096), cmd(2, QT_TR_NOOP("新規作成して貼り付け(&P)"), 4123), sep(2),
                cmd(2, QT_TR_NOOP("トレイアイコンを表示(&D)"), 4121),
            menu(1, QT_TR_NOOP("開く(&O)")),
                cmd(2, QT_TR_NOOP("開く(&O)"), 4097), cmd(2, QT_TR_NOOP("閉じて開く(&C)"), 4098), sep(2), cmd(2, QT_TR_NOOP("読み直し(&R)"), 4109),
            menu(1, QT_TR_NOOP("保存(&S)")),
                cmd(2, QT_TR_NOOP("上書き保存(&S)"), 4099), cmd(2, QT_TR_NOOP("名前を付けて保存(&A)"), 4100),
                cmd(2, QT_TR_NOOP("名前を変更して保存(&M)"), 4252), cmd(2, QT_TR_NOOP("すべて保存(&L)"), 4101),
            sep(1),
            menu(1, QT_TR_NOOP("挿入(&I)")),
                cmd(2, QT_TR_NOOP("最近挿入したファイル [1/16](&F)"), 4864), sep(2), cmd(2, QT_TR_NOOP("挿入(&I)"), 4108),
            menu(1, QT_TR_NOOP("文字コードを変更して読み直し(&D)")),
                cmd(2, QT_TR_NOOP("標準ANSI(&A)"), 4110), cmd(2, QT_TR_NOOP("Unicode(&U)"), 4257), cmd(2, QT_TR_NOOP("Unicode big endian(&B)"), 4261),
                cmd(2, QT_TR_NOOP("UTF-8(&8)"), 4258), cmd(2, QT_TR_NOOP("UTF-7(&7)"), 4259), sep(2),
                cmd(2, QT_TR_NOOP("日本語 Shift JIS(&S)"), 4263), cmd(2, QT_TR_NOOP("日本語 JIS(&J)"), 4111), cmd(2, QT_TR_NOOP("日本語 EUC(&E)"), 4112),
                sep(2), cmd(2, QT_TR_NOOP("定義されたコードページで読み直し [1/256](&R)"), 6656),
            menu(1, QT_TR_NOOP("文字コードを変更して保存(&C)")),
                cmd(2, QT_TR_NOOP("標準ANSIで保存(&A)"), 4102), cmd(2, QT_TR_NOOP("Unicodeで保存(&U)"), 4254),
                cmd(2, QT_TR_NOOP("Unicode big endianで保存(&B)"), 4260), cmd(2, QT_TR_NOOP("UTF-8で保存(&8)"), 4255),
                cmd(2, QT_TR_NOOP("UTF-7で保存(&7)"), 4256), sep(2),
                cmd(2, QT_TR_NOOP("日本語Shift JISで保存(&S)"), 4265), cmd(2, QT_TR_NOOP("日本語JISで保存(&J)"), 4103),
                cmd(2, QT_TR_NOOP("日本語EUCで保存(&E)"), 4104), sep(2),
                cmd(2, QT_TR_NOOP("定義されたコードページで保存 [1/256](&V)"), 7680),
            menu(1, QT_TR_NOOP("改行コードを変更して保存(&R)")),
                cmd(2, QT_TR_NOOP("CR+LFで保存(&S)"), 4105), cmd(2, QT_TR_NOOP("CRのみで保存(&C)"), 4106), cmd(2, QT_TR_NOOP("LFのみで保存(&L)"), 4107),
            sep(1),
            menu(1, QT_TR_NOOP("印刷(&P)")),
                cmd(2, QT_TR_NOOP("印刷(&P)"), 4114), cmd(2, QT_TR_NOOP("すぐに印刷(&N)"), 4115),
            sep(1),
            menu(1, QT_TR_NOOP("最近使ったファイル(&T)")),
                cmd(2, QT_TR_NOOP("最近使ったファイル [1/16](&T)"), 4609),
            menu(1, QT_TR_NOOP("最近使ったフォルダ(&F)")),
                cmd(2, QT_TR_NOOP("最近使ったフォルダ [1/16](&F)"), 4992),
            sep(1),
            menu(1, QT_TR_NOOP("終了(&E)")),
                cmd(2, QT_TR_NOOP("保存して終了(&E)"), 4116), cmd(2, QT_TR_NOOP("終了(&X)"), 4117), cmd(2, QT_TR_NOOP("すべて保存して終了(&V)"), 4118),
                cmd(2, QT_TR_NOOP("すべて保存(&Q)"), 4119), cmd(2, QT_TR_NOOP("保存しないで終了(&S)"), 4120),
        menu(0, QT_TR_NOOP("編集(&E)")),
            cmd(1, QT_TR_NOOP("元に戻す(&U)"), 4124), cmd(1, QT_TR_NOOP("やり直し(&R)"), 4125), sep(1),
            menu(1, QT_TR_NOOP("切り取り(&C)")),
                cmd(2, QT_TR_NOOP("切り取り(&T)"), 4126), sep(2), cmd(2, QT_TR_NOOP("行カット(&C)"), 4193),
            menu(1, QT_TR_NOOP("コピー(&O)")),
                cmd(2, QT_TR_NOOP("コピー(&C)"), 4127), cmd(2, QT_TR_NOOP("引用付きコピー(&Q)"), 4130), cmd(2, QT_TR_NOOP("コピーして選択解除(&E)"), 4128),
                cmd(2, QT_TR_NOOP("引用付きコピーして選択解除(&T)"), 4131), sep(2), cmd(2, QT_TR_NOOP("行コピー(&L)"), 4192), sep(2),
                cmd(2, QT_TR_NOOP("リンクをコピー(&O)"), 4140),
            menu(1, QT_TR_NOOP("貼り付け(&P)")),
                cmd(2, QT_TR_NOOP("貼り付け(&P)"), 4129), cmd(2, QT_TR_NOOP("ANSIで貼り付け(&A)"), 4262), cmd(2, QT_TR_NOOP("引用付き貼り付け(&Q)"), 4132),
                cmd(2, QT_TR_NOOP("改行付き貼り付け(&R)"), 4133), cmd(2, QT_TR_NOOP("引用と改行付き貼り付け(&I)"), 4134),
            menu(1, QT_TR_NOOP("削除(&D)")),
                cmd(2, QT_TR_NOOP("削除(&D)"), 4135), sep(2), cmd(2, QT_TR_NOOP("左を1文字削除(&B)"), 4186), cmd(2, QT_TR_NOOP("行削除(&L)"), 4190),
                cmd(2, QT_TR_NOOP("行右削除(&R)"), 4191), cmd(2, QT_TR_NOOP("単語の削除(&W)"), 4194),
            menu(1, QT_TR_NOOP("カーソル移動(&M)")),
                cmd(2, QT_TR_NOOP("1文字右へ(&C)"), 4156), cmd(2, QT_TR_NOOP("1文字左へ(&H)"), 4157), cmd(2, QT_TR_NOOP("1単語右へ(&W)"), 4158),
                cmd(2, QT_TR_NOOP("1単語左へ(&F)"), 4159), cmd(2, QT_TR_NOOP("1行上へ(&U)"), 4160), cmd(2, QT_TR_NOOP("1行下へ(&D)"), 4161),
                cmd(2, QT_TR_NOOP("1ページ上へ(&P)"), 4162), cmd(2, QT_TR_NOOP("1ページ下へ(&A)"), 4163), cmd(2, QT_TR_NOOP("文頭へ(&T)"), 4168),
                cmd(2, QT_TR_NOOP("文末へ(&B)"), 4169), cmd(2, QT_TR_NOOP("行頭へ(&M)"), 4164), cmd(2, QT_TR_NOOP("論理行の行頭へ(&G)"), 4165),
                cmd(2, QT_TR_NOOP("行末へ(&E)"), 4166), cmd(2, QT_TR_NOOP("論理行の行末へ(&I)"), 4167), cmd(2, QT_TR_NOOP("1行上へスクロール(&O)"), 4170),
                cmd(2, QT_TR_NOOP("1行下へスクロール(&S)"), 4171), cmd(2, QT_TR_NOOP("前の論理行(&V)"), 4269), cmd(2, QT_TR_NOOP("次の論理行(&L)"), 4268),
                sep(2), cmd(2, QT_TR_NOOP("挿入/上書きの切り替え(&/)"), 4142), cmd(2, QT_TR_NOOP("タブの右移動/インデント(&N)"), 4188),
                cmd(2, QT_TR_NOOP("逆インデント(&R)"), 4189),
            menu(1, QT_TR_NOOP("選択範囲の変更(&S)")),
                cmd(2, QT_TR_NOOP("すべて選択(&S)"), 4136), sep(2), cmd(2, QT_TR_NOOP("文字選択を開始(&E)"), 4153),
                cmd(2, QT_TR_NOOP("行選択を開始(&I)"), 4154), cmd(2, QT_TR_NOOP("箱型選択を開始(&C)"), 4155), cmd(2, QT_TR_NOOP("単語を選択(&W)"), 4251),
                sep(2), cmd(2, QT_TR_NOOP("選択範囲を1文字右へ(&G)"), 4172), cmd(2, QT_TR_NOOP("選択範囲を1文字左へ(&F)"), 4173),
                cmd(2, QT_TR_NOOP("選択範囲を1単語右へ(&O)"), 4174), cmd(2, QT_TR_NOOP("選択範囲を1単語左へ(&R)"), 4175),
                cmd(2, QT_TR_NOOP("選択範囲を1行上へ(&U)"), 4176), cmd(2, QT_TR_NOOP("選択範囲を1行下へ(&D)"), 4177),
                cmd(2, QT_TR_NOOP("選択範囲を1ページ上へ(&P)"), 4178), cmd(2, QT_TR_NOOP("選択範囲を1ページ下へ(&X)"), 4179),
                cmd(2, QT_TR_NOOP("選択範囲を行頭へ(&M)"), 4180), cmd(2, QT_TR_NOOP("選択範囲を論理行の行頭へ(&H)"), 4181),
                cmd(2, QT_TR_NOOP("選択範囲を行末へ(&N)"), 4182), cmd(2, QT_TR_NOOP("選択範囲を論理行の行末へ(&A)"), 4183),
                cmd(2, QT_TR_NOOP("選択範囲を文頭へ(&T)"), 4184), cmd(2, QT_TR_NOOP("選択範囲を文末へ(&B)"), 4185),
                cmd(2, QT_TR_NOOP("選択のキャンセル(&L)"), 4187), sep(2), cmd(2, QT_TR_NOOP("ジャンプ(&J)"), 4139),
            menu(1, QT_TR_NOOP("挿入(&I)")),
                cmd(2, QT_TR_NOOP("日付と時刻(&D)"), 4138), cmd(2, QT_TR_NOOP("時刻と日付(&T)"), 4137), cmd(2, QT_TR_NOOP("制御文字を入力(&C)"), 4197),
                sep(2), cmd(2, QT_TR_NOOP("上に行挿入(&A)"), 4195), cmd(2, QT_TR_NOOP("下に行挿入(&B)"), 4196), sep(2),
                cmd(2, QT_TR_NOOP("CRのみ挿入(&N)"), 4145), cmd(2, QT_TR_NOOP("LFのみ挿入(&L)"), 4146),
            menu(1, QT_TR_NOOP("高度な操作(&V)")),
                cmd(2, QT_TR_NOOP("改行を挿入(&I)"), 4143), cmd(2, QT_TR_NOOP("改行を削除(&D)"), 4144), sep(2),
                cmd(2, QT_TR_NOOP("大文字に変換(&U)"), 4149), cmd(2, QT_TR_NOOP("小文字に変換(&W)"), 4150), cmd(2, QT_TR_NOOP("半角に変換(&S)"), 4151),
                cmd(2, QT_TR_NOOP("全角に変換(&B)"), 4152), cmd(2, QT_TR_NOOP("半角/全角変換(&C)"), 4148), cmd(2, QT_TR_NOOP("Tabを空白に変換(&T)"), 4253),
                sep(2), cmd(2, QT_TR_NOOP("リンクを開く(&L)"), 4141), cmd(2, QT_TR_NOOP("タグ ジャンプ(&G)"), 4147),
                cmd(2, QT_TR_NOOP("漢字入力(&M)"), 4198), cmd(2, QT_TR_NOOP("再変換(&R)"), 4199), cmd(2, QT_TR_NOOP("書き換え禁止(&O)"), 4113),
        menu(0, QT_TR_NOOP("検索(&S)")),
            cmd(1, QT_TR_NOOP("検索(&F)"), 4200), cmd(1, QT_TR_NOOP("次を検索(&N)"), 4202), cmd(1, QT_TR_NOOP("前を検索(&P)"), 4203),
            cmd(1, QT_TR_NOOP("次の文字列を検索(&W)"), 4204), cmd(1, QT_TR_NOOP("前の文字列を検索(&O)"), 4205), sep(1),
            cmd(1, QT_TR_NOOP("置換(&R)"), 4201), sep(1), cmd(1, QT_TR_NOOP("検索文字列の強調を解除(&E)"), 4206), sep(1),
            cmd(1, QT_TR_NOOP("ファイルから検索(&I)"), 4207),
        menu(0, QT_TR_NOOP("表示(&V)")),
            cmd(1, QT_TR_NOOP("折り返さない(&N)"), 4208), cmd(1, QT_TR_NOOP("指定文字数で折り返し(&C)"), 4209),
            cmd(1, QT_TR_NOOP("ウィンドウの右端で折り返し(&W)"), 4210), sep(1), cmd(1, QT_TR_NOOP("ツール バー(&T)"), 4211),
            cmd(1, QT_TR_NOOP("ステータス バー(&S)"), 4212), sep(1),
            menu(1, QT_TR_NOOP("文字セット(&R)")),
                cmd(2, QT_TR_NOOP("標準(&N)"), 8704), cmd(2, QT_TR_NOOP("アラビア語(&A)"), 8705), cmd(2, QT_TR_NOOP("バルト言語(&B)"), 8706),
                cmd(2, QT_TR_NOOP("中央ヨーロッパ言語(&C)"), 8707), cmd(2, QT_TR_NOOP("簡体字中国語(&S)"), 8708), cmd(2, QT_TR_NOOP("繁体字中国語(&T)"), 8709),
                cmd(2, QT_TR_NOOP("キリル言語(&Y)"), 8710), cmd(2, QT_TR_NOOP("ギリシャ語(&G)"), 8711), cmd(2, QT_TR_NOOP("ヘブライ語(&H)"), 8712),
                cmd(2, QT_TR_NOOP("日本語(&J)"), 8713), cmd(2, QT_TR_NOOP("韓国語(&K)"), 8714), cmd(2, QT_TR_NOOP("タイ語(&I)"), 8715),
                cmd(2, QT_TR_NOOP("トルコ語(&U)"), 8716), cmd(2, QT_TR_NOOP("ベトナム語(&V)"), 8717), cmd(2, QT_TR_NOOP("西ヨーロッパ言語(&W)"), 8718),
            cmd(1, QT_TR_NOOP("フォントの設定(&O)"), 4218), sep(1), cmd(1, QT_TR_NOOP("文字コード(&H)"), 4213),
        menu(0, QT_TR_NOOP("ツール(&T)")),
            cmd(1, QT_TR_NOOP("クイック マクロの記録/停止(&R)"), 4216), disabled(1, QT_TR_NOOP("クイック マクロの実行(&Q)"), 4217), sep(1),
            menu(1, QT_TR_NOOP("現在の設定のプロパティ(&P)")),
                cmd(2, QT_TR_NOOP("プロパティ(&P)"), 4219), sep(2), cmd(2, QT_TR_NOOP("基本(&G)"), 8960), cmd(2, QT_TR_NOOP("スクロール(&S)"), 8961),
                cmd(2, QT_TR_NOOP("ファイル(&F)"), 8962), cmd(2, QT_TR_NOOP("バックアップ(&B)"), 8963), cmd(2, QT_TR_NOOP("自動保存(&A)"), 8964),
                cmd(2, QT_TR_NOOP("関連付け(&O)"), 8965), cmd(2, QT_TR_NOOP("禁則文字(&W)"), 8966), cmd(2, QT_TR_NOOP("分割禁止単語(&N)"), 8967),
                cmd(2, QT_TR_NOOP("強調文字列(&H)"), 8968), cmd(2, QT_TR_NOOP("コメント(&C)"), 8969), cmd(2, QT_TR_NOOP("表示(&D)"), 8970),
                cmd(2, QT_TR_NOOP("記号(&M)"), 8971), cmd(2, QT_TR_NOOP("印刷(&I)"), 8972), cmd(2, QT_TR_NOOP("リンク(&L)"), 8973),
                cmd(2, QT_TR_NOOP("キーボード(&K)"), 8974),
            menu(1, QT_TR_NOOP("設定の選択(&S)")),
                cmd(2, QT_TR_NOOP("設定の選択 [1/256](&S)"), 5120), sep(2), cmd(2, QT_TR_NOOP("設定の定義(&D)"), 4221),
            sep(1), cmd(1, QT_TR_NOOP("カスタマイズ(&C)"), 4222), cmd(1, QT_TR_NOOP("関連付け(&A)"), 4223), cmd(1, QT_TR_NOOP("ツールバーの変更(&T)"), 4224),
            cmd(1, QT_TR_NOOP("メニューの変更(&M)"), 4266), cmd(1, QT_TR_NOOP("コードページの定義(&D)"), 4264), sep(1),
            cmd(1, QT_TR_NOOP("プラグインの設定(&I)"), 4238),
        menu(0, QT_TR_NOOP("ウィンドウ(&W)")),
            cmd(1, QT_TR_NOOP("常に最上位(&A)"), 4239), sep(1), cmd(1, QT_TR_NOOP("分割(&S)"), 4240), cmd(1, QT_TR_NOOP("次ペイン(&E)"), 4214),
            cmd(1, QT_TR_NOOP("前ペイン(&I)"), 4215), sep(1), cmd(1, QT_TR_NOOP("重ねて表示(&C)"), 4241), cmd(1, QT_TR_NOOP("上下に並べて表示(&H)"), 4242),
            cmd(1, QT_TR_NOOP("左右に並べて表示(&V)"), 4243), cmd(1, QT_TR_NOOP("すべて最小化(&M)"), 4244), sep(1), cmd(1, QT_TR_NOOP("次(&N)"), 4245),
            cmd(1, QT_TR_NOOP("前(&P)"), 4246), sep(1), cmd(1, QT_TR_NOOP("開いているファイル [1/256](&F)"), 5376),
        menu(0, QT_TR_NOOP("ヘルプ(&H)")),
            cmd(1, QT_TR_NOOP("トピックの検索(&H)"), 4247), cmd(1, QT_TR_NOOP("ユーザー登録方法(&R)"), 4248),
            cmd(1, QT_TR_NOOP("エムソフト ホームページを表示(&S)"), 4249), sep(1), cmd(1, QT_TR_NOOP("バージョン情報(&A)"), 4250),
        menu(0, QT_TR_NOOP("プラグイン(&P)")),
            cmd(1, QT_TR_NOOP("プラグイン [1/256](&P)"), 5632),
        menu(0, QT_TR_NOOP("その他(&O)")),
            cmd(1, QT_TR_NOOP("すべてのコマンド(&L)"), 4267), cmd(1, QT_TR_NOOP("設定の選択(&S)"), 4220), cmd(1, QT_TR_NOOP("トレイアイコンを終了(&T)"), 4122),
    });
    // clang-format on
    return kRows;
}

Popup2Menu::Popup2Menu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("Popup2"));
    // Both builders append to the end of this menu, so the command tree has to come first for the
    // text-edit group to stand below it. A second run of either would add its items again.
    buildCommandTree();
    buildTextEditItems();
}

// Walks the rows with a stack of menus. The first row, at depth 0, finds only this menu and pushes
// a submenu; the next, at depth 1, pushes another inside it, and command 4096 at depth 2 lands
// there. The next row of depth 1 cuts the stack back to two entries, which puts its submenu beside
// the previous one.
void Popup2Menu::buildCommandTree()
{
    // open[d] is the menu that takes the rows of depth d.
    std::vector<QMenu*> open{this};
    for (const Popup2Row& row : rows()) {
        // Drops the submenus deeper than this row, so that the last entry is its parent. A row may
        // be one level deeper than the row before it only when that one is a Submenu, and never
        // more than one; otherwise resize pads the stack with null pointers and the parent is
        // null.
        open.resize(static_cast<std::size_t>(row.depth) + 1);
        QMenu* parentMenu = open.back();
        switch (row.kind) {
        // The new menu lands at index depth + 1, where rows one level deeper look for their
        // parent. QT_TR_NOOP only marked the caption for translation, so the lookup happens here.
        // tr needs a terminated string, which a string_view does not promise, hence the temporary
        // std::string; it lives until the full expression ends.
        case Popup2Row::Kind::Submenu: open.push_back(parentMenu->addMenu(tr(std::string(row.caption).c_str()))); break;
        case Popup2Row::Kind::Separator: parentMenu->addSeparator(); break;
        case Popup2Row::Kind::Command: {
            QAction* item = parentMenu->addAction(tr(std::string(row.caption).c_str()));
            item->setObjectName(QStringLiteral("mmmId%1").arg(row.tag));
            item->setData(row.tag);
            item->setEnabled(row.enabled);
            // With `this` as context the connection ends when the picker is destroyed. The lambda
            // copies the pointer, since the local variable is gone by the time of a click, and
            // passes on the action itself so that a receiver can read its number. Qt does not emit
            // triggered for a click on a disabled item.
            connect(item, &QAction::triggered, this, [this, item] { emit commandChosen(item); });
            // Only Command rows get here, in table order. The list does not own the actions; they
            // belong to the menus that created them.
            m_commands.append(item);
            break;
        }
        }
    }
}

// These actions carry no number and are not put in m_commands, so commandAction cannot return them
// and choosing one does not emit commandChosen. Code that wants to react to them connects to the
// actions it gets from the accessors.
void Popup2Menu::buildTextEditItems()
{
    m_textEditSeparator = addSeparator();
    m_textEditSeparator->setObjectName(QStringLiteral("mmm000Ec"));

    m_textEditMenu = addMenu(tr("テキスト編集(&X)"));
    m_textEditMenu->setObjectName(QStringLiteral("mmmTxtEc"));
    // A submenu is two objects, the QMenu and the action that stands for it in the parent menu.
    // Both get the same name, so a search by name must also give the type it wants.
    m_textEditMenu->menuAction()->setObjectName(QStringLiteral("mmmTxtEc"));

    // The submenu owns the action it creates, so the members set from this are plain pointers that
    // need no cleanup. The object name is kept apart from the caption and so stays the same in
    // each display language.
    const auto add = [this](const char* name, const QString& caption) {
        QAction* item = m_textEditMenu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    m_cut = add("mmmCutEc", tr("切り取り(&T)"));
    m_copy = add("mmmCpyEc", tr("コピー(&C)"));
    m_paste = add("mmmPstEc", tr("貼り付け(&P)"));
    m_delete = add("mmmDelEc", tr("削除(&D)"));
    // Not kept in a member: it lies inside the submenu and disappears along with it.
    m_textEditMenu->addSeparator();
    m_selectAll = add("mmmSalEc", tr("すべて選択(&A)"));
}

// Searches the leaves in menu order: 4097 is compared with 4096, 4123 and 4121 before it matches
// the fourth leaf. A numbered range has one leaf with its first number, so 4609 is found but 4610
// gives nullptr.
QAction* Popup2Menu::commandAction(int tag) const
{
    for (QAction* item : m_commands) {
        if (item->data().toInt() == tag)
            return item;
    }
    return nullptr;
}

void Popup2Menu::setTextEditItemsVisible(bool visible)
{
    m_textEditSeparator->setVisible(visible);
    // The submenu is hidden through its action, which is its entry in this menu; setVisible on the
    // QMenu itself would open or close it as a popup.
    m_textEditMenu->menuAction()->setVisible(visible);
}

// Asking the submenu's action is enough, because the setter switches the separator with it. The
// flag does not depend on the picker being open, and it starts as true, the default for an action.
bool Popup2Menu::textEditItemsVisible() const
{
    return m_textEditMenu->menuAction()->isVisible();
}

} // namespace velquin
