/*
 * Builds a window of fixed size for editing a list of commands and connects its controls to their
 * handlers. The constructor makes the tool bar, List1, a panel for each kind of command, the menus
 * and Popup1, and then binds them, because the connections use the stored pointers. Button, menu
 * and box handlers run through runGuarded, which joins nested handlers into one step of the undo
 * history; m_stepDepth and m_typingBox carry the state of that step. The window also filters the
 * events of its boxes and List1, so that menu shortcuts come before the keys of the focused
 * control.
 */
#include "ui/TForm1.h"

#include "i18n/Language.h"
#include "ui/AccessibleName.h"
#include "ui/AppIcon.h"
#include "ui/AppTitle.h"
#include "ui/ContextMenuKey.h"
#include "ui/DialogParts.h"
#include "ui/ShortcutNames.h"
#include "ui/ToolIcons.h"
#include "ui/WindowFont.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

namespace velquin {

namespace {

// Sizes in pixels, on which the fixed positions below rest. A panel starts at (200, 88), so it
// ends at x = 577 and y = 345, inside PnlBack, which ends at 585 and 353. A larger panel would
// need a larger PnlBack and client area.
constexpr int kClientWidth = 592;
constexpr int kClientHeight = 365;
constexpr int kPanelWidth = 377;
constexpr int kPanelHeight = 257;
constexpr int kEditHeight = 21;
constexpr int kCheckHeight = 17;

// List1 draws its items 13 pixels high; the Latin font of the English
// window needs a little more, or the underscores of EEID_ names are cut off.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the width that the base class finds for the text and replaces the height. With a font
    // 16 pixels high the English window gets lines of 16 pixels, while the other languages stay at
    // 13 whatever the font.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(DisplayLanguage() == Language::English ? std::max(13, option.fontMetrics.height()) : 13);
        return size;
    }
    // The selected line is blue while the list has the focus and grey
    // otherwise; the focused list frames its current line with dots, as on
    // Windows.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option is const and shared with the caller, so the colours are changed in a copy
        // that lasts for this one line.
        QStyleOptionViewItem item(option);
        // The delegate's parent is the list it draws for, as the constructor of TForm1 passes
        // List1. A delegate whose parent is no widget leaves the colours alone.
        const auto* view = qobject_cast<const QWidget*>(parent());
        if (view != nullptr && !view->hasFocus()) {
            // Both colour groups get the grey, so the result is the same whichever of them the
            // style picks for the line. The text colour changes with the background, since the
            // highlighted text colour is meant for the blue.
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                item.palette.setColor(group, QPalette::Highlight,
                                      item.palette.color(group, QPalette::Mid).lighter(112));
                item.palette.setColor(group, QPalette::HighlightedText, item.palette.color(group, QPalette::Text));
            }
        }
        QStyledItemDelegate::paint(painter, item, index);
        // The dots are drawn after the base class has painted the line, or its background would
        // cover them.
        if (!(option.state & QStyle::State_HasFocus))
            return;
        painter->save();
        QPen pen((option.state & QStyle::State_Selected) ? option.palette.color(QPalette::HighlightedText)
                                                         : option.palette.color(QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        // A pen one pixel wide draws a rectangle one pixel larger than its width and height.
        // Taking 1 off both keeps the right and bottom dots inside the line: a height of 13 is
        // passed as 12 and covers 13 rows.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    // Only a line that the list cuts with "…" shows whole in a tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() == QEvent::ToolTip) {
            // The option passed in does not carry the item's text yet. initStyleOption fills in
            // the text and font from the index, and both the text rectangle and the width below
            // depend on them.
            QStyleOptionViewItem item(option);
            initStyleOption(&item, index);
            const QStyle* style = view->style();
            const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
            // The style pads the text by this margin on both sides, so it counts twice. With a
            // margin of 3, a text of 100 pixels needs 106: in a rectangle of 110 it is shown whole
            // and gets no tip, in one of 104 it is cut and gets one.
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            if (item.fontMetrics.horizontalAdvance(item.text) + 2 * margin <= textRect.width()) {
                QToolTip::hideText();
                // The event counts as handled, so the base class does not show a tip after all.
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};

// Limits what the user types or pastes to `limit` characters, keeping as
// much of an insertion as fits, while text that the program puts in stays
// whole, however long: such a text can be shortened, not lengthened.
class TypingLimit : public QObject {
public:
    // The edit box owns this object, so a caller can create it with new and keep no pointer. The
    // limit is applied after the change has been made, by cutting the text again, and not through
    // the box's maximum length.
    TypingLimit(QLineEdit* edit, int limit)
        : QObject(edit)
        , m_edit(edit)
        , m_limit(limit)
    {
        // textEdited comes for the user's changes only, before textChanged,
        // so m_length still holds the length before the change.
        connect(edit, &QLineEdit::textEdited, this, [this] { cutInsertion(); });
        // It reads the box, not the signal's text: a cut made while a change
        // is announced comes before that change's own textChanged.
        connect(edit, &QLineEdit::textChanged, this, [this] { m_length = m_edit->text().size(); });
    }

private:
    // Cuts the end of what was just inserted, not the end of the text. With a limit of 36, pasting
    // 10 characters at position 5 into a text of 30 gives 40 with the cursor at 15; the excess is
    // 4, so characters 11 to 14 go and the cursor returns to 11. What stood behind the insertion
    // stays.
    void cutInsertion()
    {
        const QString text = m_edit->text();
        // A text that was already over the limit may keep its length. With a limit of 36 and a
        // text of 50, one more character gives an excess of 1 and is cut, while deleting one gives
        // -1 and passes.
        qsizetype excess = text.size() - std::max<qsizetype>(m_limit, m_length);
        if (excess <= 0)
            return;
        // The insertion ends at the cursor; its tail goes, and a character
        // beyond U+FFFF goes whole.
        qsizetype from = std::max<qsizetype>(0, m_edit->cursorPosition() - excess);
        // If the cut would fall between the two halves of a surrogate pair, it starts one earlier
        // and takes one more, so the first half is not left alone. The text then ends one short of
        // the allowed length.
        if (from > 0 && text.at(from - 1).isHighSurrogate() && text.at(from).isLowSurrogate()) {
            --from;
            ++excess;
        }
        // setText raises textChanged but not textEdited, so this method does not call itself, and
        // m_length is brought up to date by the connection above. It also moves the cursor to the
        // end, which is why the cursor is set again afterwards.
        m_edit->setText(QString(text).remove(from, excess));
        m_edit->setCursorPosition(static_cast<int>(from));
    }

    QLineEdit* m_edit;
    int m_limit;
    // Starts at 0 to match a box that is still empty. The object has to be attached before the
    // first text is put in, or the first edit would be measured against a wrong length.
    qsizetype m_length = 0;
};

// Places a label in front of the control it names, on its line and as high,
// with the text centred. Where the font is wider than the room, the label is
// narrowed a little so that nothing is hidden.
void placeBefore(QLabel* label, const QWidget* control)
{
    // The room runs from the label's left edge to the control's, less a gap of 2 pixels. A label
    // at 0 before a box at 72 has 70 pixels. The control therefore needs its geometry before this
    // is called.
    const int room = control->x() - label->x() - 2;
    auto textWidth = [label](const QFont& font) {
        // The flag leaves the "&" of the access key out of the measurement, as the label does not
        // draw it.
        return QFontMetrics(font).size(Qt::TextShowMnemonic, label->text()).width();
    };
    if (textWidth(label->font()) > room) {
        QFont font = label->font();
        // Tries 98 percent, then 96 and so on down to 80, and stops at the first width that fits.
        // A text that fits from the start never gets here and keeps its font unchanged.
        for (int stretch = 98; stretch >= 80 && textWidth(font) > room; stretch -= 2)
            font.setStretch(stretch);
        label->setFont(font);
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(label->x(), control->y(), room, control->height());
}

} // namespace

// The order of the steps matters. The model exists before List1 takes it, the menus before Popup1
// copies their texts, and the controls before their signals are connected. FormCreate comes after
// the connections, so the changes it makes reach the handlers as later ones do.
TForm1::TForm1(const QString& startupArgument, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_list(new CommandListModel(this))
    , m_startupArgument(startupArgument)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle());
    setWindowIcon(ProgramIcon());
    // The font is set before any child is made. Children inherit it, and newLabel and placeBefore
    // measure texts with it at once; a later change would leave their sizes wrong.
    setFont(WindowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    // The fixed size of the client area is what the window's own size hint is built from at the
    // end of the constructor.
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    buildToolBar(client);

    LabList = newLabel(client, tr("命令リスト(&T):"), 8, 32, 0, "LabList");
    List1 = new QListView(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(8, 48, 177, 305);
    List1->setModel(m_list);
    // The list is passed as the parent for two reasons: it owns the delegate, and the delegate
    // asks it for the focus when it paints.
    List1->setItemDelegate(new FixedHeightDelegate(List1));
    // Lets the view measure one item and use the result for the others. That holds because the
    // delegate gives each line the same height; items of different heights would need this turned
    // off.
    List1->setUniformItemSizes(true);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Makes the view send customContextMenuRequested, which connectHandlers answers with Popup1.
    List1->setContextMenuPolicy(Qt::CustomContextMenu);
    LabList->setBuddy(List1);
    NameAfterLabel(List1, LabList);
    NameScrollBars(List1);

    // A sunken frame behind the editor panels. They are its siblings, not its children, and lie on
    // top of it because they are created later. PnlMsg is a true child, so its position counts
    // from this frame.
    PnlBack = new QFrame(client);
    PnlBack->setObjectName(QStringLiteral("PnlBack"));
    PnlBack->setFrameShape(QFrame::Panel);
    PnlBack->setFrameShadow(QFrame::Sunken);
    PnlBack->setGeometry(192, 48, 393, 305);

    PnlMsg = new QLabel(PnlBack);
    PnlMsg->setObjectName(QStringLiteral("PnlMsg"));
    PnlMsg->setFrameShape(QFrame::Panel);
    PnlMsg->setFrameShadow(QFrame::Raised);
    PnlMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PnlMsg->setGeometry(8, 8, 377, 25);

    buildEditorPanels(client);
    buildRecordedNotice(client);
    buildMenus();
    buildPopup1();

    // These are the controls that can have the focus and see a key before the menus do. A new edit
    // box belongs in this list too, or it would keep keys such as Ctrl+Left for itself. The casts
    // give the braced list one element type.
    for (QWidget* widget :
         {static_cast<QWidget*>(List1), static_cast<QWidget*>(EditCmd), static_cast<QWidget*>(EditStr),
          static_cast<QWidget*>(EditStr2), static_cast<QWidget*>(EditFind), static_cast<QWidget*>(EditRepF),
          static_cast<QWidget*>(EditRepR), static_cast<QWidget*>(EditRepF2), static_cast<QWidget*>(EditRepR2),
          static_cast<QWidget*>(TxtEdit)})
        keepMenuShortcuts(widget);
    // LabList and the menu "ツール(&T)" share their access key
    // (sharedAccessKeyEvent).
    LabList->installEventFilter(this);
    menuBar()->installEventFilter(this);

    connectHandlers();
    connectAreas();
    InstallContextMenuKey();

    // The window is as large as its client area and the menu bar, and the
    // user cannot change that.
    adjustSize();
    setFixedSize(sizeHint());

    // runGuarded makes one step of all that FormCreate changes, and the handlers that it sets off
    // join that step.
    runGuarded([this] { FormCreate(); });
    // What start-up opened is where the history begins.
    m_history.clear();
    updateHistoryItems();
    fillRecentMenu();
}

// The child widgets are deleted by the base class destructors, after the members of this class are
// gone. A signal that arrived in between would run a handler on members that no longer exist, so
// these ties are cut here first.
TForm1::~TForm1()
{
    // The focus signals and the history's items go before the members they use.
    disconnect(qApp, nullptr, this, nullptr);
    m_historyItemsShown = false;
}

// Lays the tool bar out by fixed left edges. A button is 23 pixels wide and the next one touches
// it, as at 14, 37 and 60. A separator stands 3 pixels behind the last button of a group, and the
// next group begins 5 pixels after the separator's left edge: 60 + 23 = 83, then 86 and 91.
void TForm1::buildToolBar(QWidget* client)
{
    NewBevel(client, "BevBar1", QFrame::HLine, QRect(0, 0, kClientWidth, 2));
    NewBevel(client, "BevBar2", QFrame::HLine, QRect(0, 28, kClientWidth, 2));
    int separator = 0;
    // Numbers the separators in the order of the calls, from BevTool1 to BevTool9. A separator put
    // in between renames those after it.
    auto addSeparator = [&](int left) {
        ++separator;
        const QByteArray name = "BevTool" + QByteArray::number(separator);
        NewBevel(client, name.constData(), QFrame::VLine, QRect(left, 6, 2, 18));
    };

    addSeparator(9);
    spbNew = newToolButton(client, "spbNew", tr("命令リストのクリア"), 14);
    spbOpen = newToolButton(client, "spbOpen", tr("ファイルのクイックマクロ(*.eq3)から開く"), 37);
    spbSave = newToolButton(client, "spbSave", tr("ファイルにクイックマクロ(*.eq3)として保存"), 60);
    addSeparator(86);
    spbRecOpen = newToolButton(client, "spbRecOpen", tr("EmEditor記録のクイックマクロから開く"), 91);
    spbRecSave = newToolButton(client, "spbRecSave", tr("EmEditor記録のクイックマクロとして保存"), 114);
    addSeparator(140);
    spbIns = newToolButton(client, "spbIns", tr("ファイルのクイックマクロ(*.eq3)から追加挿入"), 145);
    spbRegIns = newToolButton(client, "spbRegIns", tr("EmEditor記録のクイックマクロから追加挿入"), 168);
    addSeparator(194);
    spbUp = newToolButton(client, "spbUp", tr("項目を上に移動"), 199);
    spbDown = newToolButton(client, "spbDown", tr("項目を下に移動"), 222);
    addSeparator(248);
    spbRepl = newToolButton(client, "spbRepl", tr("項目を次行に複製"), 253);
    spbDel = newToolButton(client, "spbDel", tr("項目を削除"), 276);
    addSeparator(302);
    spb1 = newToolButton(client, "spb1", tr("【cmdid】 コマンド入力を追加"), 307);
    spb2 = newToolButton(client, "spb2", tr("【put】 1文字入力を追加"), 330);
    spb3 = newToolButton(client, "spb3", tr("【input】 文字列入力を追加"), 353);
    spb4 = newToolButton(client, "spb4", tr("【find】 検索を追加"), 376);
    spb5 = newToolButton(client, "spb5", tr("【rep】 置換を追加"), 399);
    spb6 = newToolButton(client, "spb6", tr("【repal】 すべて置換を追加"), 422);
    spb7 = newToolButton(client, "spb7", tr("【conv】 文字変換を追加"), 445);
    addSeparator(471);
    spbDedtm = newToolButton(client, "spbDedtm", tr("直接編集モード"), 476);
    addSeparator(502);
    spbOption = newToolButton(client, "spbOption", tr("設定オプション"), 507);
    addSeparator(533);
}

// Makes the panels one above the other at the same place and leaves them all hidden, so that
// showing one is enough to switch. Positions inside a panel count from its own corner. The caption
// in front of an edit box is fitted by newLabeledEdit, while the help texts wrap at the panel's
// width.
void TForm1::buildEditorPanels(QWidget* client)
{
    // These two texts stand on several panels, so they are translated once and shared. A change
    // here shows on the find, rep and repal panels alike.
    const QString escapeFind = tr(
        "以下のエスケープシーケンスを必ず使用して下さい。[\\ = \\\\] [改行 = \\n] [タブ = \\t] [\" = \\\"]");
    const QString escapeTwice = tr(
        "エスケープシーケンスを使用するにチェックを付けた場合、例えばタブの場合、[\\t] ではなく [\\\\t] と入力して下さい。");

    // start
    PnlNone = newPanel(client, "PnlNone");
    newLabel(PnlNone, tr("クイックマクロの開始命令です。"), 8, 8, 0, "LabNone1");
    newLabel(PnlNone, tr("この命令の移動や削除はできません。"), 8, 32, 0, "LabNone2");

    // cmdid
    PnlCmd = newPanel(client, "PnlCmd");
    EditCmd = newLabeledEdit(PnlCmd, tr("コマンドID(&I):"), "LabCmd", "EditCmd", 72, 8, 281);
    // Limits typing and pasting to 36 characters. It is created while EditCmd is still empty and
    // before connectHandlers connects the box, so on each change its stored length is updated
    // before EditCmdChange runs.
    new TypingLimit(EditCmd, 36);
    // Turns the input method off for this box, so that no text can be composed in it.
    EditCmd->setAttribute(Qt::WA_InputMethodEnabled, false);
    spbAllCmd = new QToolButton(PnlCmd);
    spbAllCmd->setObjectName(QStringLiteral("spbAllCmd"));
    spbAllCmd->setGeometry(356, 8, 21, 21);
    spbAllCmd->setAutoRaise(true);
    spbAllCmd->setToolTip(tr("すべてのコマンド"));
    spbAllCmd->setAccessibleName(spbAllCmd->toolTip());
    // The button needs something to show even without a picture, so a missing icon is replaced by
    // the style's own arrow.
    if (const QIcon icon = ToolIcon(QStringLiteral("spbAllCmd")); !icon.isNull()) {
        spbAllCmd->setIcon(icon);
        spbAllCmd->setIconSize(QSize(16, 16));
    } else {
        spbAllCmd->setArrowType(Qt::DownArrow);
    }
    QLabel* labCmdAct = newLabel(PnlCmd, tr("動作:"), 0, 40, 0, "LabCmdAct");
    PnlCmdId = new QLabel(PnlCmd);
    PnlCmdId->setObjectName(QStringLiteral("PnlCmdId"));
    PnlCmdId->setFrameShape(QFrame::Panel);
    PnlCmdId->setFrameShadow(QFrame::Sunken);
    PnlCmdId->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PnlCmdId->setGeometry(72, 40, 281, 17);
    // Comes after the geometry of PnlCmdId, which it reads: the label begins at 0, the field at
    // 72, so the label gets 70 pixels and the field's height of 17.
    placeBefore(labCmdAct, PnlCmdId);
    newLabel(PnlCmd,
             tr("キーボードによるコマンド入力をします。コマンドIDか、コマンドIDに定義されている値を指定します。"), 0,
             72, kPanelWidth, "LabCmd1");
    newLabel(PnlCmd,
             tr("テキストボックスで右クリックをするか、テキストボックス横の下向き三角のボタンをクリックすると、"
                "コマンドIDを機能別に探す為のポップアップメニューが表示されます。"),
             0, 104, kPanelWidth, "LabCmd2");
    newLabel(PnlCmd,
             tr("なお、クイックマクロで記録のできないコマンドも指定することができますが、"
                "それらを使用すると適切な動作を行えない場合があるかも知れません。"),
             0, 152, kPanelWidth, "LabCmd3");

    // put
    PnlStr = newPanel(client, "PnlStr");
    EditStr = newLabeledEdit(PnlStr, tr("入力文字(&I):"), "LabStr", "EditStr", 72, 8, 41);
    EditStr->setAttribute(Qt::WA_InputMethodEnabled, false);
    newLabel(PnlStr,
             tr("IMEを使用しない直接入力です。1文字のみの入力となります。漢字や半角カタカナなどは使用できません。"), 0,
             40, kPanelWidth, "LabStr1");
    newLabel(PnlStr,
             tr("以下のエスケープシーケンスを必ず使用して下さい。[\\ = \\\\] [タブ = \\t] [\" = \\\"] "
                "[Enter = \\r、\\n]"),
             0, 80, kPanelWidth, "LabStr2");
    newLabel(PnlStr,
             tr("[\\r] と [\\n] はどちらも Enterキーの動作が再現されます。ですので、これらを指定すれば"
                "改行コードの違う文書でも適切に改行することができます。但し、インデントモードや"
                "上書き挿入モードの違いで動作が変わることに注意が必要です。"),
             0, 112, kPanelWidth, "LabStr3");

    // input
    PnlStr2 = newPanel(client, "PnlStr2");
    // The underscore in the label's name keeps it apart from LabStr2, a help text on the put
    // panel.
    EditStr2 = newLabeledEdit(PnlStr2, tr("入力文字列(&I):"), "LabStr2_", "EditStr2", 88, 8, 289);
    newLabel(PnlStr2, tr("IMEで入力した文字列です。"), 0, 40, 0, "LabStr21");
    newLabel(PnlStr2,
             tr("以下のエスケープシーケンスを必ず使用して下さい。[\\ = \\\\] [改行 = \\r\\n、\\r、\\n] "
                "[タブ = \\t] [\" = \\\"]"),
             0, 64, kPanelWidth, "LabStr22");

    // find
    PnlFind = newPanel(client, "PnlFind");
    EditFind = newLabeledEdit(PnlFind, tr("検索文字列(&I):"), "LabFind", "EditFind", 88, 8, 289);
    // The order of the entries is the order of the array, so ChkFind[0] is Chk1 and ChkFind[5] is
    // Chk6. Inserting one in the middle shifts the index of those behind it. Six boxes from 40
    // reach down to 137, and the help text begins at 152.
    ChkFind = newFlagBoxes(PnlFind, 40,
                           {
                               {"Chk1", tr("下方向へ検索する(&D)")},
                               {"Chk2", tr("大文字と小文字を区別する(&U)")},
                               {"Chk3", tr("エスケープシーケンスを使用する(&P)")},
                               {"Chk4", tr("検索文字列が無い時のステータスバー表示をしない(&N)")},
                               {"Chk5", tr("単語のみ検索する(&W)")},
                               {"Chk6", tr("文末（文頭）まで検索したら文頭（文末）に移動する(&M)")},
                           });
    newLabel(PnlFind, escapeFind, 0, 152, kPanelWidth, "LabFind1");
    newLabel(PnlFind, escapeTwice, 0, 184, kPanelWidth, "LabFind2");

    // rep
    PnlRep = newPanel(client, "PnlRep");
    EditRepF = newLabeledEdit(PnlRep, tr("検索文字列(&I):"), "LabRepF", "EditRepF", 88, 8, 289);
    EditRepR = newLabeledEdit(PnlRep, tr("置換文字列(&R):"), "LabRepR", "EditRepR", 88, 32, 289);
    // Three boxes here and four on the repal panel: the third one there, for the selected range,
    // has no partner here, so the box for whole words has index 2 in ChkRer1 and 3 in ChkRer2.
    ChkRer1 = newFlagBoxes(PnlRep, 64,
                           {
                               {"ChkRer11", tr("大文字と小文字を区別する(&U)")},
                               {"ChkRer12", tr("エスケープシーケンスを使用する(&P)")},
                               {"ChkRer13", tr("単語のみ検索する(&W)")},
                           });
    newLabel(PnlRep, tr("1回だけの置換を行います。"), 0, 128, 0, "LabRep1");
    newLabel(PnlRep, escapeFind, 0, 152, kPanelWidth, "LabRep2");
    newLabel(PnlRep, escapeTwice, 0, 184, kPanelWidth, "LabRep3");

    // repal
    PnlRep2 = newPanel(client, "PnlRep2");
    EditRepF2 = newLabeledEdit(PnlRep2, tr("検索文字列(&I):"), "LabRepF2", "EditRepF2", 88, 8, 289);
    EditRepR2 = newLabeledEdit(PnlRep2, tr("置換文字列(&R):"), "LabRepR2", "EditRepR2", 88, 32, 289);
    ChkRer2 = newFlagBoxes(PnlRep2, 64,
                           {
                               {"ChkRer21", tr("大文字と小文字を区別する(&U)")},
                               {"ChkRer22", tr("エスケープシーケンスを使用する(&P)")},
                               {"ChkRer23", tr("選択した範囲のみ(&S)")},
                               {"ChkRer24", tr("単語のみ検索する(&W)")},
                           });
    newLabel(PnlRep2, tr("すべて置換、もしくは選択範囲のすべて置換を行います。"), 0, 144, 0, "LabRep21");
    newLabel(PnlRep2, escapeFind, 0, 168, kPanelWidth, "LabRep22");
    newLabel(PnlRep2, escapeTwice, 0, 200, kPanelWidth, "LabRep23");

    // conv
    PnlConv = newPanel(client, "PnlConv");
    // The names, texts and tops are parallel arrays, read with one index. Each needs as many
    // entries as ChkC has boxes, since the loop runs to ChkC.size().
    const char* convNames[] = {"ChkC1", "ChkC2", "ChkC3", "ChkC4", "ChkC5", "ChkC6"};
    const QString convTexts[] = {
        tr("カタカナを対象(&K)"), tr("英数字を対象(&N)"),   tr("英数記号を対象(&R)"),
        tr("空白を対象(&P)"),     tr("カナ記号を対象(&M)"), tr("文章全部を対象(&A)"),
    };
    // The first five boxes are 16 pixels apart. The last one stands 24 below the fifth, which sets
    // it off from the others.
    const int convTops[] = {8, 24, 40, 56, 72, 96};
    for (std::size_t k = 0; k < ChkC.size(); ++k)
        ChkC[k] = newCheckBox(PnlConv, convNames[k], convTexts[k], 0, convTops[k], 160);
    const char* radNames[] = {"Rad1", "Rad2", "Rad3", "Rad4"};
    const QString radTexts[] = {
        tr("小文字に変換(&W)"),
        tr("大文字に変換(&U)"),
        tr("全角に変換(&V)"),
        tr("半角に変換(&S)"),
    };
    // Radio buttons with the same parent exclude each other, so being children of PnlConv is
    // enough to make these a group. The check boxes beside them stay independent.
    for (std::size_t k = 0; k < Rad.size(); ++k) {
        Rad[k] = new QRadioButton(radTexts[k], PnlConv);
        Rad[k]->setObjectName(QString::fromLatin1(radNames[k]));
        Rad[k]->setGeometry(168, 8 + 16 * static_cast<int>(k), 200, kCheckHeight);
    }

    // Direct edit mode.
    PnlEdit = newPanel(client, "PnlEdit");
    LabEdit = newLabel(PnlEdit, tr("エディタ(&D):"), 0, 8, 0, "LabEdit");
    BtnEditOk = new QPushButton(tr("適用(&S)"), PnlEdit);
    BtnEditOk->setObjectName(QStringLiteral("BtnEditOk"));
    BtnEditOk->setGeometry(96, 0, 89, 21);
    BtnEditCan = new QPushButton(tr("キャンセル(&C)"), PnlEdit);
    BtnEditCan->setObjectName(QStringLiteral("BtnEditCan"));
    BtnEditCan->setGeometry(192, 0, 89, 21);
    BtnEditRld = new QPushButton(tr("読み直し(&R)"), PnlEdit);
    BtnEditRld->setObjectName(QStringLiteral("BtnEditRld"));
    BtnEditRld->setGeometry(288, 0, 89, 21);
    for (QPushButton* button : {BtnEditOk, BtnEditCan, BtnEditRld})
        button->setAutoDefault(false);
    TxtEdit = new QPlainTextEdit(PnlEdit);
    TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
    TxtEdit->setGeometry(0, 24, kPanelWidth, 233);
    TxtEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LabEdit->setBuddy(TxtEdit);
    NameAfterLabel(TxtEdit, LabEdit);
    NameScrollBars(TxtEdit);

    // editorPanels does not include PnlEdit, which is why that panel is hidden by a line of its
    // own.
    for (QFrame* panel : editorPanels())
        panel->hide();
    PnlEdit->hide();
}

// Creates a menu item that the menu owns. An empty shortcut means none. The shortcut is set before
// the caller sees the action, and the loop at the end of buildMenus relies on it when it picks the
// items to add to the window.
QAction* TForm1::newAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, menu);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

// The submenu and the action that opens it get the same object name, so a search by name has to
// give the type as well. As a ShortcutMenu it shows its items' shortcuts by the window's names,
// although callers see a plain QMenu.
QMenu* TForm1::newSubmenu(QMenu* menu, const char* name, const QString& text)
{
    auto* submenu = new ShortcutMenu(text, menu);
    menu->addMenu(submenu);
    submenu->setObjectName(QString::fromLatin1(name));
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    return submenu;
}

namespace {

// Makes a top menu of the same class as the submenus. The bar owns it, and the caller sets its
// object name.
QMenu* addBarMenu(QMenuBar* bar, const QString& text)
{
    auto* menu = new ShortcutMenu(text, bar);
    bar->addMenu(menu);
    return menu;
}

} // namespace

// Fills the menu bar and keeps a pointer to each item for the handlers and for Popup1. At the end
// the items with a shortcut are also added to the window itself; menuShortcutEvent searches the
// window's actions, so an item in a menu missing from that loop would not be found there. The
// submenu mmmRecent is left out because its items have no shortcuts.
void TForm1::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu1"));

    mmmFile = addBarMenu(bar, tr("ファイル(&F)"));
    mmmFile->setObjectName(QStringLiteral("mmmFile"));
    mmmNew = newAction(mmmFile, "mmmNew", tr("命令リストのクリア(&N)..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    mmmFile->addSeparator();
    mmmOpen = newAction(mmmFile, "mmmOpen", tr("ファイルのクイックマクロ(*.eq3)から開く(&O)..."),
                        QKeySequence(Qt::CTRL | Qt::Key_O));
    mmmSave = newAction(mmmFile, "mmmSave", tr("ファイルにクイックマクロ(*.eq3)として保存(&S)..."),
                        QKeySequence(Qt::CTRL | Qt::Key_S));
    mmmFile->addSeparator();
    mmmRecOpen = newAction(mmmFile, "mmmRecOpen", tr("EmEditor記録のクイックマクロから開く(&Q)..."),
                           QKeySequence(Qt::CTRL | Qt::Key_Q));
    mmmRecSave = newAction(mmmFile, "mmmRecSave", tr("EmEditor記録のクイックマクロとして保存(&E)..."),
                           QKeySequence(Qt::CTRL | Qt::Key_E));
    mmmFile->addSeparator();
    mmmIns = newSubmenu(mmmFile, "mmmIns", tr("命令リストに追加挿入(&I)"));
    mmmInsFile = newAction(mmmIns, "mmmInsFile", tr("ファイルのクイックマクロ(*.eq3)から追加挿入(&O)..."));
    mmmInsReg = newAction(mmmIns, "mmmInsReg", tr("EmEditor記録のクイックマクロから追加挿入(&Q)..."));
    mmmFile->addSeparator();
    mmmEqmImp = newSubmenu(mmmFile, "mmmEqmImp", tr("旧形式のインポート(&P)"));
    mmmEqmToEq3 = newAction(mmmEqmImp, "mmmEqmToEq3", tr("EmEditor v2 形式(*.eqm)のクイックマクロ(&E)..."));
    mmmFile->addSeparator();
    mmmExec = newAction(mmmFile, "mmmExec", tr("アプリケーションの新規起動(&U)..."));
    mmmExit = newAction(mmmFile, "mmmExit", tr("アプリケーションの終了(&X)"));
    mmmFile->addSeparator();
    mmmRecent = newSubmenu(mmmFile, "mmmRecent", tr("最近使ったファイル(&R)"));
    // QMenu does not show the tool tips of its items unless this is set.
    mmmRecent->setToolTipsVisible(true);
    // The items are made once and without a text; fillRecentMenu is called at the end of the
    // constructor. The index starts at 0 and the names at 1, so mmmRecentFile[0] is mmmRecent1.
    for (std::size_t k = 0; k < mmmRecentFile.size(); ++k) {
        const QByteArray name = "mmmRecent" + QByteArray::number(static_cast<int>(k + 1));
        mmmRecentFile[k] = newAction(mmmRecent, name.constData(), QString());
    }
    mmmRecentNone = newAction(mmmRecent, "mmmRecentNone", tr("（なし）"));
    mmmRecentNone->setEnabled(false);
    mmmRecent->addSeparator();
    mmmRecentClear = newAction(mmmRecent, "mmmRecentClear", tr("一覧を消去(&C)"));

    mmmEdit = addBarMenu(bar, tr("編集(&E)"));
    mmmEdit->setObjectName(QStringLiteral("mmmEdit"));
    mmmCmd = newSubmenu(mmmEdit, "mmmCmd", tr("命令の追加(&C)"));
    mmmKey = newAction(mmmCmd, "mmmKey", tr("【cmdid】 コマンド入力を追加(&1)"), QKeySequence(Qt::CTRL | Qt::Key_1));
    mmmStr = newAction(mmmCmd, "mmmStr", tr("【put】 1文字入力を追加(&2)"), QKeySequence(Qt::CTRL | Qt::Key_2));
    mmmStr2 = newAction(mmmCmd, "mmmStr2", tr("【input】 文字列入力を追加(&3)"), QKeySequence(Qt::CTRL | Qt::Key_3));
    mmmFind = newAction(mmmCmd, "mmmFind", tr("【find】 検索を追加(&4)"), QKeySequence(Qt::CTRL | Qt::Key_4));
    mmmRep = newAction(mmmCmd, "mmmRep", tr("【rep】 置換を追加(&5)"), QKeySequence(Qt::CTRL | Qt::Key_5));
    mmmRep2 = newAction(mmmCmd, "mmmRep2", tr("【repal】 すべて置換を追加(&6)"), QKeySequence(Qt::CTRL | Qt::Key_6));
    mmmConv = newAction(mmmCmd, "mmmConv", tr("【conv】 文字変換を追加(&7)"), QKeySequence(Qt::CTRL | Qt::Key_7));
    mmmEdit->addSeparator();
    mmmEdtm = newSubmenu(mmmEdit, "mmmEdtm", tr("直接編集モード(&M)"));
    mmmDedtm = newAction(mmmEdtm, "mmmDedtm", tr("直接編集モードに入る(&M)"), QKeySequence(Qt::CTRL | Qt::Key_M));
    mmmEdtm->addSeparator();
    mmmEdtmSave = newAction(mmmEdtm, "mmmEdtmSave", tr("変更を適用して戻る(&S)..."));
    mmmEdtmCan = newAction(mmmEdtm, "mmmEdtmCan", tr("変更を適用しないで戻る(&C)..."));
    mmmEditRld = newAction(mmmEdtm, "mmmEditRld", tr("命令リストから読み直し(&R)..."));
    mmmEdtm->addSeparator();
    mmmCmdidIp = newAction(mmmEdtm, "mmmCmdidIp", tr("コマンドIDを入力(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D));
    mmmEdit->addSeparator();
    mmmRepl = newAction(mmmEdit, "mmmRepl", tr("項目を次行に複製(&R)"), QKeySequence(Qt::CTRL | Qt::Key_R));
    mmmDel = newAction(mmmEdit, "mmmDel", tr("項目を削除(&E)"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    mmmEdit->addSeparator();
    mmmUp = newAction(mmmEdit, "mmmUp", tr("項目を上に移動(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    mmmDown = newAction(mmmEdit, "mmmDown", tr("項目を下に移動(&D)"), QKeySequence(Qt::CTRL | Qt::Key_Down));
    mmmEdit->addSeparator();
    mmmNext = newAction(mmmEdit, "mmmNext", tr("次の項目に移動(&N)"), QKeySequence(Qt::CTRL | Qt::Key_Right));
    mmmPrev = newAction(mmmEdit, "mmmPrev", tr("前の項目に移動(&P)"), QKeySequence(Qt::CTRL | Qt::Key_Left));
    mmmEdit->addSeparator();
    mmmUndo = newAction(mmmEdit, "mmmUndo", tr("元に戻す(&Z)"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    mmmRedo = newAction(mmmEdit, "mmmRedo", tr("やり直し(&Y)"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Replaces the single shortcut set by newAction, so Ctrl+Y has to be named again. The first of
    // the two is the one the menu shows; both work.
    mmmRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    mmmTool = addBarMenu(bar, tr("ツール(&T)"));
    mmmTool->setObjectName(QStringLiteral("mmmTool"));
    mmmTo1 = newAction(mmmTool, "mmmTo1", tr("簡易文字列挿入(&S)..."));
    mmmTool->addSeparator();
    mmmCv1 = newAction(mmmTool, "mmmCv1", tr("【put】 の連続を 【input】 に変換(&P)..."));
    mmmCv2 = newAction(mmmTool, "mmmCv2", tr("【input】 の連続を一つにまとめる(&I)..."));
    mmmTool->addSeparator();
    mmmCode = newSubmenu(mmmTool, "mmmCode", tr("コード変換してコピー(&C)...."));
    mmmEepi = newAction(mmmCode, "mmmEepi", tr("EmEditorプラグイン用コード(&E)..."));
    // The items carry the numbers 1 and 2 as their data, which tell the two kinds of code apart
    // without comparing texts or names.
    mmmEepi->setData(1);
    mmmOrvc = newAction(mmmCode, "mmmOrvc", tr("Orvantic 用コード(&V)..."));
    mmmOrvc->setData(2);
    mmmTool->addSeparator();
    mmmOption = newAction(mmmTool, "mmmOption", tr("設定オプション(&O)..."));
    // Qt has two codes for this key, one for the main keyboard and one for the number pad, and
    // both should work. The first is shown, and ShortcutName spells it "Ctrl+Enter".
    mmmOption->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    mmmHelp = addBarMenu(bar, tr("ヘルプ(&H)"));
    mmmHelp->setObjectName(QStringLiteral("mmmHelp"));
    mmmHelpTopic = newAction(mmmHelp, "mmmHelpTopic", tr("ヘルプ(&H)..."), QKeySequence(Qt::Key_F1));
    mmmHelp->addSeparator();
    mmmAbout = newAction(mmmHelp, "mmmAbout", tr("バージョン情報(&V)..."));

    // Shortcuts act from anywhere in the window, also while a menu is closed.
    for (QMenu* menu : {mmmFile, mmmEdit, mmmTool, mmmHelp, mmmIns, mmmEqmImp, mmmCmd, mmmEdtm, mmmCode})
        for (QAction* action : menu->actions())
            if (!action->shortcut().isEmpty())
                addAction(action);

    // F10 opens the first menu, as on Windows and GNOME (Shift+F10 stays the
    // context-menu key). It is an action of the window, so that an edit box
    // cannot keep the key.
    auto* menuKey = new QAction(this);
    // The action appears in no menu, so it is owned by the window and not by one of the menus.
    menuKey->setObjectName(QStringLiteral("actMenuKey"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] {
        // It also works from a bar still lit after a menu closed.
        menuBar()->setActiveAction(nullptr);
        menuBar()->setActiveAction(mmmFile->menuAction());
    });
}

// Needs the menus to exist, as it takes the texts of the add commands from them. The items get no
// shortcuts of their own, so a key stays tied to the one item in the menu bar. bindCommand later
// joins them to the same handlers as their counterparts.
void TForm1::buildPopup1()
{
    Popup1 = new ShortcutMenu(this);
    Popup1->setObjectName(QStringLiteral("Popup1"));
    mmmCmdP = newSubmenu(Popup1, "mmmCmdP", tr("命令の追加(&C)"));
    mmmKeyP = newAction(mmmCmdP, "mmmKeyP", mmmKey->text());
    mmmStrP = newAction(mmmCmdP, "mmmStrP", mmmStr->text());
    mmmStr2P = newAction(mmmCmdP, "mmmStr2P", mmmStr2->text());
    mmmFindP = newAction(mmmCmdP, "mmmFindP", mmmFind->text());
    mmmRepP = newAction(mmmCmdP, "mmmRepP", mmmRep->text());
    mmmRep2P = newAction(mmmCmdP, "mmmRep2P", mmmRep2->text());
    mmmConvP = newAction(mmmCmdP, "mmmConvP", mmmConv->text());
    Popup1->addSeparator();
    mmmUpP = newAction(Popup1, "mmmUpP", tr("項目を上に移動(&U)"));
    mmmDownP = newAction(Popup1, "mmmDownP", tr("項目を下に移動(&D)"));
    Popup1->addSeparator();
    mmmReplP = newAction(Popup1, "mmmReplP", tr("項目を次行に複製(&R)"));
    mmmDelP = newAction(Popup1, "mmmDelP", tr("項目を削除(&E)"));
    Popup1->addSeparator();
    mmmDedtmP = newAction(Popup1, "mmmDedtmP", tr("直接編集モード(&M)"));
}

void TForm1::connectHandlers()
{
    // The user selects in List1 with the mouse or the keyboard.
    connect(List1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onListCurrentChanged(current.isValid() ? current.row() : -1); });
    // In normal mode a line is always selected: Ctrl+click or Ctrl+Space on
    // the selected item does not leave List1 without a highlighted line.
    connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Nothing is done while the program itself selects, while the store is being changed, or
        // when it has no selected line. Restoring the highlight can raise this signal again, but
        // then the view has a selection and the test ends there.
        if (m_programSelects == 0 && !m_list->isChanging() && m_list->selected() >= 0
            && !List1->selectionModel()->hasSelection())
            syncListView(m_list->selected());
    });
    // List1 shows the selection that the program makes in the store.
    connect(m_list, &CommandListModel::selectedChanged, this, [this](int index) { syncListView(index); });
    // The position counts from the viewport, not from the list with its frame, so the viewport has
    // to convert it. popup returns at once, without waiting for a choice.
    connect(List1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { Popup1->popup(List1->viewport()->mapToGlobal(pos)); });
    // Runs before the menu becomes visible, so Popup1Popup can still change the items for this
    // opening.
    connect(Popup1, &QMenu::aboutToShow, this, [this] { runGuarded([this] { Popup1Popup(); }); });

    // Moving to the next or previous item has no button and no item in Popup1, hence the lists of
    // one.
    bindCommand({mmmNext}, &TForm1::mmmNextClick);
    bindCommand({mmmPrev}, &TForm1::mmmPrevClick);

    // Add commands.
    bindCommand({spb1, mmmKey, mmmKeyP}, &TForm1::mmmKeyClick);
    bindCommand({spb2, mmmStr, mmmStrP}, &TForm1::mmmStrClick);
    bindCommand({spb3, mmmStr2, mmmStr2P}, &TForm1::mmmStr2Click);
    bindCommand({spb4, mmmFind, mmmFindP}, &TForm1::mmmFindClick);
    bindCommand({spb5, mmmRep, mmmRepP}, &TForm1::mmmRepClick);
    bindCommand({spb6, mmmRep2, mmmRep2P}, &TForm1::mmmRep2Click);
    bindCommand({spb7, mmmConv, mmmConvP}, &TForm1::mmmConvClick);

    // The change handlers run on every change of a text, the program's own
    // included, on every change of a check box, and for a radio button when
    // it becomes checked.
    auto onText = [this](QLineEdit* edit, void (TForm1::*handler)()) {
        // The box is noted before runGuarded is called, which takes the note when it begins a
        // step. A change that comes from within another handler is already part of that handler's
        // step, and the note is then dropped.
        connect(edit, &QLineEdit::textChanged, this, [this, edit, handler] {
            // The box's own text changed, so typing in it merges into one undo step.
            m_typingBox = edit;
            runGuarded([this, handler] { (this->*handler)(); });
        });
    };
    auto onCheck = [this](QCheckBox* box, void (TForm1::*handler)()) {
        connect(box, &QCheckBox::toggled, this,
                [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
    };
    // Controls that describe one command share a handler: EditRepFChange serves two edit boxes and
    // three check boxes. A change in any of them therefore runs the same code.
    onText(EditCmd, &TForm1::EditCmdChange);
    onText(EditStr, &TForm1::EditStrChange);
    onText(EditStr2, &TForm1::EditStr2Change);
    onText(EditFind, &TForm1::EditFindChange);
    for (QCheckBox* box : ChkFind)
        onCheck(box, &TForm1::EditFindChange);
    onText(EditRepF, &TForm1::EditRepFChange);
    onText(EditRepR, &TForm1::EditRepFChange);
    for (QCheckBox* box : ChkRer1)
        onCheck(box, &TForm1::EditRepFChange);
    onText(EditRepF2, &TForm1::EditRepF2Change);
    onText(EditRepR2, &TForm1::EditRepF2Change);
    for (QCheckBox* box : ChkRer2)
        onCheck(box, &TForm1::EditRepF2Change);
    for (QCheckBox* box : ChkC)
        onCheck(box, &TForm1::ChkC1Click);
    for (QRadioButton* radio : Rad)
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            // Choosing another radio button toggles two of them, the old one off and the new one
            // on. Acting on the checked one runs the handler once for each choice.
            if (checked)
                runGuarded([this] { ChkC1Click(); });
        });

    // List editing.
    bindCommand({spbDel, mmmDel, mmmDelP}, &TForm1::mmmDelClick);
    bindCommand({spbUp, mmmUp, mmmUpP}, &TForm1::mmmUpClick);
    bindCommand({spbDown, mmmDown, mmmDownP}, &TForm1::mmmDownClick);
    bindCommand({spbRepl, mmmRepl, mmmReplP}, &TForm1::mmmReplClick);
    bindCommand({spbNew, mmmNew}, &TForm1::mmmNewClick);

    bindCommand({mmmExit}, &TForm1::mmmExitClick);
}

// The later areas connect their handlers here, each through a function of
// its own file (bindCommand binds the tool bar button, the menu item and the
// Popup1 item of one command to one handler).
void TForm1::connectAreas()
{
    connectFileCommands();   // Files — TForm1Files.cpp
    connectPicker();         // Picker — TForm1Picker.cpp
    connectDirectEdit();     // Direct edit — TForm1DirectEdit.cpp
    connectToolCommands();   // Tools and dialogs — TForm1Tools.cpp
    connectHistory();        // Undo and redo — TForm1History.cpp
    connectRecentFiles();    // Recent files — TForm1RecentFiles.cpp
    connectAssists();        // Completion and live checking — TForm1Assist.cpp
    connectRecordedNotice(); // The registry file and the notice — TForm1Recorded.cpp
}

// Runs a handler and counts how deep handlers are nested. A click takes m_stepDepth from 0 to 1
// and begins a step; if it changes a box, that box's handler goes from 1 to 2 and back without
// beginning or ending one. When the click's handler is done, the count returns to 0 and the step
// ends. The count stays right as long as RunGuarded returns and throws nothing.
void TForm1::runGuarded(const std::function<void()>& handler)
{
    // The outermost handler is one step of the undo history.
    if (m_stepDepth++ == 0)
        beginListStep(std::exchange(m_typingBox, nullptr));
    // Cleared here as well because a nested call does not reach the exchange above. Otherwise the
    // box would stay noted and the next step, perhaps a click on a button, would be taken for
    // typing.
    m_typingBox = nullptr;
    RunGuarded(this, handler);
    // The count is lowered first, so endListStep already runs at depth 0, outside the step. It
    // gets a guard of its own because the one around the handler has ended.
    if (--m_stepDepth == 0)
        RunGuarded(this, [this] { endListStep(); });
}

// Finds out for each item whether it is an action or a button and connects the matching signal. A
// null pointer matches neither and is passed over without a message, so the items have to be built
// before they are bound. The handler is captured by value and stays valid after this call.
void TForm1::bindCommand(std::initializer_list<QObject*> items, void (TForm1::*handler)())
{
    for (QObject* item : items) {
        auto run = [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); };
        if (auto* action = qobject_cast<QAction*>(item))
            connect(action, &QAction::triggered, this, run);
        else if (auto* button = qobject_cast<QAbstractButton*>(item))
            connect(button, &QAbstractButton::clicked, this, run);
    }
}

// The panels share this one rectangle, 8 pixels in from the left edge of PnlBack and 7 below
// PnlMsg, which ends at y = 81.
QFrame* TForm1::newPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(200, 88, kPanelWidth, kPanelHeight);
    return panel;
}

// A width above 0 makes a text that wraps at that width and is as high as its lines need. A width
// of 0 makes one line, as large as its text. The height is worked out once, so the text and the
// font have to be final by then.
QLabel* TForm1::newLabel(QWidget* parent, const QString& text, int left, int top, int width, const char* name)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    if (width > 0) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(left, top, width, label->heightForWidth(width));
    } else {
        label->adjustSize();
        label->move(left, top);
    }
    return label;
}

// The height is fixed and the text does not wrap, so the width passed in has to hold the text. It
// is also the area that takes clicks.
QCheckBox* TForm1::newCheckBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left, top, width, kCheckHeight);
    return box;
}

// The compiler takes N from the length of the braced list and returns an array of just that size.
// If the list and the member that receives it differ in length, the assignment does not compile.
template <std::size_t N>
std::array<QCheckBox*, N> TForm1::newFlagBoxes(QWidget* panel, int top, const FlagBox (&flags)[N])
{
    std::array<QCheckBox*, N> boxes;
    // The boxes are 16 pixels apart and 17 high, so neighbours overlap by one pixel. From a top of
    // 40 the sixth box, with k = 5, stands at 120.
    for (std::size_t k = 0; k < N; ++k)
        boxes[k] = newCheckBox(panel, flags[k].name, flags[k].text, 0, top + 16 * static_cast<int>(k), kPanelWidth);
    return boxes;
}

QLineEdit* TForm1::newEdit(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Qt's default limit (32767) would cut a long string short when its line
    // is shown, and the panel would write the shorter line back.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setGeometry(left, top, width, kEditHeight);
    return edit;
}

// Makes an edit box with a label in front that names it and gives its
// access key.
QLineEdit* TForm1::newLabeledEdit(QWidget* panel, const QString& caption, const char* labelName, const char* editName,
                                  int left, int top, int width)
{
    // The label comes first at its natural size, and placeBefore fits it once the edit box has its
    // place. The buddy link is what sends the label's access key to the box.
    QLabel* label = newLabel(panel, caption, 0, top, 0, labelName);
    QLineEdit* edit = newEdit(panel, editName, left, top, width);
    label->setBuddy(edit);
    NameAfterLabel(edit, label);
    placeBefore(label, edit);
    return edit;
}

// The object name is also the key by which ToolIcon looks up the picture, so renaming a button
// changes its icon too. The hint is both tool tip and accessible name, as the button has no text
// of its own to read out.
QToolButton* TForm1::newToolButton(QWidget* parent, const char* name, const QString& hint, int left)
{
    auto* button = new QToolButton(parent);
    const QString objectName = QString::fromLatin1(name);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(ToolIcon(objectName));
    button->setIconSize(QSize(16, 16));
    button->setGeometry(left, 4, 23, 22);
    // A click leaves the focus where it was, for example in List1 or an edit box, so the user can
    // go on typing there.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Sends the control's events through eventFilter first, where menuShortcutEvent looks at them. The
// control must not outlive the window, which holds for the children it is used on.
void TForm1::keepMenuShortcuts(QWidget* widget)
{
    widget->installEventFilter(this);
}

// The window filters the events of some of its controls for four areas;
// each handler tells whether it used the event up.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The handlers are asked in this order and the first that answers true ends the search, so the
    // later ones do not see that event. True also keeps the event from the control itself.
    if (recordedMacroTipEvent(watched, event) || directEditEvent(watched, event) || sharedAccessKeyEvent(watched, event)
        || menuShortcutEvent(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Alt+T belongs to LabList and to the menu "ツール(&T)", and Qt would hand it
// to each in turn. The list takes the focus while it can, and the menu opens
// while it cannot.
bool TForm1::sharedAccessKeyEvent(QObject* watched, QEvent* event)
{
    // The window filters many controls, so events of other kinds and other receivers are turned
    // away first. The cast below is valid because of the test for the type.
    if (event->type() != QEvent::Shortcut || (watched != LabList && watched != menuBar()))
        return false;
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    // Acts when Qt reports that more than one receiver has the key and the key is the label's. The
    // key is read from the label's text, so it follows the translation. An access key that belongs
    // to one receiver alone goes on to Qt.
    if (!shortcut->isAmbiguous() || shortcut->key() != QKeySequence::mnemonic(LabList->text()))
        return false;
    // Qt may hand the event to the label or to the menu bar. The result depends on the state of
    // List1 and not on who received it, so pressing the key twice does not switch between the two.
    if (List1->isEnabled())
        List1->setFocus(Qt::ShortcutFocusReason);
    else
        menuBar()->setActiveAction(mmmTool->menuAction());
    return true;
}

// A key that an enabled menu item carries as its shortcut runs that item,
// also in an edit box that has a meaning of its own for the key (Ctrl+Left,
// Ctrl+Delete and so on). The menu comes first, so that every shortcut acts
// the same wherever the focus is.
bool TForm1::menuShortcutEvent(QObject* watched, QEvent* event)
{
    // Qt sends this event to the focused control before it looks for shortcuts. A control that
    // accepts it gets the key as ordinary typing, and the menu item does not run, so this is the
    // moment to step in.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // An arrow of the number pad counts as the arrow itself.
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key->key())));
    // The undo and redo keys in an edit box are the box's own.
    const bool editBox = qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched);
    // These are the window's own actions: the menu items with a shortcut that buildMenus added,
    // and the one for F10. A disabled item is passed over, so its key goes to the control as if
    // there were no such item.
    for (QAction* action : actions()) {
        if (!action->isEnabled() || (editBox && (action == mmmUndo || action == mmmRedo)))
            continue;
        // Looks at all shortcuts of an item and not just the one the menu shows, so Ctrl+Enter on
        // the number pad counts for mmmOption too.
        for (const QKeySequence& shortcut : action->shortcuts()) {
            // A partial match, such as the first part of a shortcut with several parts, does not
            // count.
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch) {
                // Ignoring the event and returning true belong together. The control does not see
                // the event and so cannot claim the key, and as it stays unaccepted, Qt goes on to
                // its shortcuts and triggers the item. Nothing is run from here, or the item would
                // run twice.
                event->ignore();
                return true;
            }
        }
    }
    return false;
}

// The panels in the order start, cmdid, put, input, find, rep, repal and conv. PnlEdit is left out
// because it belongs to the direct edit mode and not to a kind of command, so code that hides
// these has to deal with it separately. The pointers are null until buildEditorPanels has made the
// panels.
std::array<QFrame*, 8> TForm1::editorPanels() const
{
    return {PnlNone, PnlCmd, PnlStr, PnlStr2, PnlFind, PnlRep, PnlRep2, PnlConv};
}

} // namespace velquin
