// Display of the selected line, focus, selection and the command states.
#include "ui/TForm1.h"

#include "model/CmdIdTable.h"
#include "model/Escapes.h"
#include "model/MacroLine.h"
#include "storage/ImageCodec.h"
#include "ui/EditText.h"
#include "ui/ItemStates.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include <charconv>
#include <optional>

namespace velquin {

namespace {

QString text(const std::string& utf8)
{
    return TextOfUtf8(utf8);
}

// A token read as a decimal integer: an optional sign and digits, nothing else.
std::optional<long long> decimal(const std::string& token)
{
    std::string_view digits = token;
    bool negative = false;
    // std::from_chars accepts no leading plus, so the sign is taken off first and put back on the
    // result.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // An empty token and a lone sign both end here.
    if (digits.empty())
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both checks are needed: "2x" parses as 2 but stops before the end, while a number too large
    // for long long gives an error.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

bool TForm1::isDirectEditMode() const
{
    // isHidden() tells whether the panel itself was hidden, so the answer does not depend on the
    // window being on screen yet.
    return !PnlEdit->isHidden();
}

void TForm1::selectLine(int index)
{
    m_list->select(index);
    syncListView(index);
}

void TForm1::syncListView(int index)
{
    // While this is above zero, onListCurrentChanged takes no move of the view for a click. It is
    // a counter, so an inner section that ends does not lift the guard of an outer one.
    ++m_programSelects;
    const QModelIndex current = index >= 0 ? m_list->index(index, 0) : QModelIndex();
    if (current.isValid()) {
        List1->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        List1->scrollTo(current);
    } else {
        // Without a valid row, the highlight and the current index are both dropped, as clearing
        // the selection alone keeps the current index.
        List1->selectionModel()->clearSelection();
        List1->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    --m_programSelects;
}

void TForm1::onListCurrentChanged(int row)
{
    // The view moves its current row by itself while the list changes, and
    // follows the program's selections: neither is a click.
    if (m_programSelects > 0 || m_list->isChanging())
        return;
    if (row < 0 || row == m_list->selected())
        return;
    // The view is already on the row, so just the model is told. The guard is lifted before
    // List1Click runs as a guarded handler of its own.
    ++m_programSelects;
    m_list->select(row);
    --m_programSelects;
    runGuarded([this] { List1Click(); });
}

void TForm1::List1Click()
{
    ShowCurrentLine();
}

void TForm1::FormShow()
{
    PnlBack->move(192, 48);
    for (QFrame* panel : editorPanels()) {
        // The panels share one position because showPanel leaves a single one of them open.
        panel->move(200, 88);
        panel->hide();
        panel->setFrameShape(QFrame::NoFrame);
    }
    PnlEdit->move(200, 88);
    PnlEdit->hide();
    PnlEdit->setFrameShape(QFrame::NoFrame);
    for (QAction* action : {mmmEdtmSave, mmmEdtmCan, mmmEditRld, mmmCmdidIp})
        action->setEnabled(false);
    selectLine(0);
    ShowCurrentLine();
}

void TForm1::showPanel(QFrame* panel)
{
    // The wanted panel is shown before the others are hidden, so there is no moment without one.
    panel->show();
    for (QFrame* other : editorPanels())
        if (other != panel)
            other->hide();
}

void TForm1::ShowCurrentLine()
{
    // Filling the panels may rewrite the line in their form: that alone is
    // no step of the undo history.
    const std::size_t journalBefore = m_journal.size();
    const int selected = m_list->selected();
    if (selected >= 0 && selected < m_list->count()) {
        // The view hears of the line once, after filling, if at all.
        struct HeldNotices {
            CommandListModel& model;
            ~HeldNotices() { model.releaseRowNotices(); }
        } held{*m_list};
        m_list->holdRowNotices(selected);
        // A copy from before the filling: the tokens come from it, so a handler that rewrites the
        // line midway does not change what the remaining controls receive.
        const std::string shown = m_list->line(selected);
        const MacroTokens t = SplitMacroLine(shown, 10);
        auto arg = [&t](std::size_t k) { return text(UnquoteToken(t[k])); };
        // Clears all boxes, then checks those whose token is exactly 1; any other token leaves its
        // box clear. For find, token 0 is the keyword and token 1 the text, so the flags start at
        // 2.
        auto fillFlags = [&t](auto& boxes, std::size_t firstToken) {
            for (QCheckBox* box : boxes)
                box->setChecked(false);
            for (std::size_t k = 0; k < boxes.size(); ++k)
                boxes[k]->setChecked(t[firstToken + k] == "1");
        };

        switch (KindOfKeyword(t[0])) {
        case CommandKind::Start:
            PnlMsg->setText(tr(" 【start】 クイックマクロの開始"));
            showPanel(PnlNone);
            break;
        case CommandKind::Cmdid:
            PnlMsg->setText(tr(" 【cmdid】 コマンド入力"));
            showPanel(PnlCmd);
            // The argument is shown as it stands, since EditCmdChange writes it without quotes;
            // the text commands go through UnquoteToken.
            showCmdId(text(t[1]));
            break;
        case CommandKind::Put:
            PnlMsg->setText(tr(" 【put】 1文字入力"));
            showPanel(PnlStr);
            PutText(EditStr, text(std::string(PutSpelling(UnquoteToken(t[1])))));
            break;
        case CommandKind::Input:
            PnlMsg->setText(tr(" 【input】 文字列入力"));
            showPanel(PnlStr2);
            PutText(EditStr2, arg(1));
            break;
        case CommandKind::Find:
            PnlMsg->setText(tr(" 【find】 検索"));
            showPanel(PnlFind);
            PutText(EditFind, arg(1));
            fillFlags(ChkFind, 2);
            break;
        case CommandKind::Rep:
            PnlMsg->setText(tr(" 【rep】 置換"));
            showPanel(PnlRep);
            PutText(EditRepF, arg(1));
            PutText(EditRepR, arg(2));
            fillFlags(ChkRer1, 3);
            break;
        case CommandKind::Repal:
            PnlMsg->setText(tr(" 【repal】 すべて置換"));
            showPanel(PnlRep2);
            PutText(EditRepF2, arg(1));
            PutText(EditRepR2, arg(2));
            fillFlags(ChkRer2, 3);
            break;
        case CommandKind::Conv:
            PnlMsg->setText(tr(" 【conv】 文字変換"));
            showPanel(PnlConv);
            fillFlags(ChkC, 1);
            // A mode outside 0 to 3, or none, keeps the radio buttons as they are.
            if (const auto mode = decimal(t[7]); mode && *mode >= 0 && *mode < 4)
                Rad[static_cast<std::size_t>(*mode)]->setChecked(true);
            break;
        // An unknown keyword leaves the open panel and the message as they were.
        case CommandKind::None: break;
        }
        // Filling may rewrite the line in its panel's form. Where that form
        // would store something else (a conv mode the buttons do not show,
        // text the tokenizer would read otherwise), the line keeps its text:
        // showing a line never changes what it stores.
        if (const std::string rewritten = m_list->line(selected); rewritten != shown && !StoresAlike(rewritten, shown))
            m_list->setLine(selected, shown);
    }
    // Popup1Popup compares this with the selection to see whether the panels are out of date.
    m_shownIndex = selected;
    // endListStep drops a step whose journal holds display entries alone. One rewrite by the
    // filling gives 1 against 1 and no step; an insertion before it gives 2 against 1, and the
    // whole journal is kept.
    m_displayEntries += m_journal.size() - journalBefore;
    UpdateCommandStates();
}

// Gives the focus to the main control of the first panel in the table that is not hidden, so the
// right panel must be open before the call.
void TForm1::FocusCurrentEditor()
{
    const std::pair<QFrame*, QWidget*> primaries[] = {
        {PnlNone, List1},   {PnlCmd, EditCmd},    {PnlStr, EditStr},  {PnlStr2, EditStr2}, {PnlFind, EditFind},
        {PnlRep, EditRepF}, {PnlRep2, EditRepF2}, {PnlConv, ChkC[0]}, {PnlEdit, TxtEdit},
    };
    for (const auto& [panel, control] : primaries) {
        if (!panel->isHidden()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TForm1::mmmNextClick()
{
    // There is no range check here; UpdateCommandStates turns the command off on the last line,
    // and mmmPrev on the first.
    selectLine(m_list->selected() + 1);
    ShowCurrentLine();
    FocusCurrentEditor();
}

void TForm1::mmmPrevClick()
{
    selectLine(m_list->selected() - 1);
    ShowCurrentLine();
    FocusCurrentEditor();
}

void TForm1::UpdateCommandStates()
{
    const int count = m_list->count();
    const int i = m_list->selected();
    SetItemsEnabled({mmmNew, spbNew, mmmSave, spbSave, mmmRecSave, spbRecSave, mmmEepi, mmmOrvc}, count > 1);
    SetItemsEnabled({mmmRepl, mmmReplP, spbRepl, mmmDel, mmmDelP, spbDel, mmmPrev}, i != 0);
    SetItemsEnabled({mmmUp, mmmUpP, spbUp}, i > 1);
    SetItemsEnabled({mmmDown, mmmDownP, spbDown}, i != 0 && i != count - 1);
    SetItemsEnabled({mmmNext}, i != count - 1);
}

void TForm1::Popup1Popup()
{
    // The selection may have moved since the panels were last filled; showing the line also
    // updates the command states before the menu is used.
    if (m_list->selected() != m_shownIndex)
        ShowCurrentLine();
}

} // namespace velquin
