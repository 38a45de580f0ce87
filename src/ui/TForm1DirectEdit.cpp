// In direct edit mode the command list, less its start line, is edited as
// plain text in TxtEdit and rebuilt from the text when it is applied.
#include "ui/TForm1.h"

#include "model/CommandList.h"
#include "model/DirectEdit.h"
#include "ui/DirectEditHighlighter.h"
#include "ui/ItemStates.h"
#include "ui/Popup2Menu.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <string>

namespace velquin {

namespace {

// Puts the caret at column `column` of line `line` and selects nothing.
void putCaret(QPlainTextEdit* edit, std::size_t line, std::size_t column)
{
    const QTextBlock block = edit->document()->findBlockByNumber(static_cast<int>(line));
    QTextCursor caret(edit->document());
    if (block.isValid())
        caret.setPosition(block.position() + std::min(static_cast<int>(column), block.length() - 1));
    edit->setTextCursor(caret);
    edit->ensureCursorVisible();
}

// Returns the memo's text with "\n" between its lines. toPlainText() would
// also turn no-break spaces into spaces and line separators (U+2028) into
// line breaks, changing the lines that hold them.
std::string memoText(const QPlainTextEdit* edit)
{
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.toStdString();
}

} // namespace

void TForm1::connectDirectEdit()
{
    bindCommand({mmmDedtm, spbDedtm, mmmDedtmP}, &TForm1::mmmDedtmClick);
    bindCommand({mmmEdtmSave, BtnEditOk}, &TForm1::mmmEdtmSaveClick);
    bindCommand({mmmEdtmCan, BtnEditCan}, &TForm1::mmmEdtmCanClick);
    bindCommand({mmmEditRld, BtnEditRld}, &TForm1::mmmEditRldClick);
    bindCommand({mmmCmdidIp}, &TForm1::mmmCmdidIpClick);
    connect(TxtEdit, &QPlainTextEdit::textChanged, this, [this] { runGuarded([this] { TxtEditChange(); }); });
    // TxtEdit has had the window's filter since construction (keepMenuShortcuts).
    PnlEdit->installEventFilter(this);
}

bool TForm1::directEditEvent(QObject* watched, QEvent* event)
{
    // Undo, redo and the recent files are off while the mode is on.
    if (watched == PnlEdit && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        updateHistoryItems();
        fillRecentMenu();
    }
    // Tab is a character of the text. Ctrl+Tab and Ctrl+Shift+Tab move the
    // focus on and back, as in other editors that keep Tab.
    if (watched != TxtEdit || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return false;
    focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    return true;
}

void TForm1::mmmDedtmClick()
{
    PnlMsg->setText(tr(" 直接編集モード"));
    LockForDirectEdit();
    PnlEdit->show();
    SetItemsEnabled({mmmEdtmSave, mmmEdtmCan, mmmEditRld, mmmCmdidIp}, true);
    LoadEditorFromList();
    FocusCurrentEditor();
    // Filling the memo raised its change event; it holds no changes yet.
    markDirectEditUnchanged();
}

QList<QObject*> TForm1::directEditLockedItems() const
{
    return {spbNew,     spbOpen,   spbSave,   spbRecOpen,  spbRecSave, spbIns,  spbRegIns,  spbUp,      spbDown,
            spbDel,     spbRepl,   spbDedtm,  mmmNew,      mmmOpen,    mmmSave, mmmRecOpen, mmmRecSave, mmmIns,
            mmmInsFile, mmmInsReg, mmmEqmImp, mmmEqmToEq3, mmmUp,      mmmDown, mmmNext,    mmmPrev,    mmmRepl,
            mmmDel,     mmmDedtm,  mmmTo1,    mmmCv1,      mmmCv2,     mmmEepi, mmmOrvc};
}

// The panels, the list and the commands that read or replace the command
// list are off while the memo holds it.
void TForm1::LockForDirectEdit()
{
    for (QFrame* panel : editorPanels())
        panel->hide();
    List1->setEnabled(false);
    SetItemsEnabled(directEditLockedItems(), false);
}

// Enables again what LockForDirectEdit disabled (LeaveDirectEdit enables
// List1); UpdateCommandStates then disables what the list does not allow.
void TForm1::UnlockAfterDirectEdit()
{
    SetItemsEnabled(directEditLockedItems(), true);
    SetItemsEnabled({mmmEdtmSave, mmmEdtmCan, mmmEditRld, mmmCmdidIp}, false);
}

void TForm1::LoadEditorFromList()
{
    const EditorText loaded = LoadEditorText(m_list->list());
    m_directEditHighlighter->fill(QString::fromStdString(loaded.text));
    putCaret(TxtEdit, loaded.caretLine, 0);
}

void TForm1::markDirectEditUnchanged()
{
    SetItemsEnabled({mmmEdtmSave, BtnEditOk, mmmEditRld, BtnEditRld}, false);
}

void TForm1::TxtEditChange()
{
    if (!mmmEdtmSave->isEnabled())
        SetItemsEnabled({mmmEdtmSave, BtnEditOk, mmmEditRld, BtnEditRld}, true);
}

void TForm1::mmmEdtmSaveClick()
{
    if (!dialogs().ask(this,
                       tr("変更点を適用して通常モードに戻りますか？\r\n"
                          "文法ミスは修正されません。また、不正な行は削除されます。")))
        return;
    // The editor text holds the lines after start.
    std::vector<std::string> macro{std::string(kStartLine)};
    std::ranges::move(ApplyEditorText(memoText(TxtEdit)), std::back_inserter(macro));
    m_list->reset(std::move(macro), 0);
    LeaveDirectEdit();
}

void TForm1::mmmEdtmCanClick()
{
    if (mmmEdtmSave->isEnabled() && !dialogs().ask(this, tr("変更点の適用をせずに通常モードに戻りますか？")))
        return;
    LeaveDirectEdit();
}

void TForm1::LeaveDirectEdit()
{
    PnlEdit->hide();
    TxtEdit->clear();
    List1->setEnabled(true);
    selectLine(0);
    UnlockAfterDirectEdit();
    ShowCurrentLine();
}

void TForm1::mmmEditRldClick()
{
    if (!dialogs().ask(this, tr("変更点を破棄して命令リストから読み直しますか？")))
        return;
    LoadEditorFromList();
    FocusCurrentEditor();
    markDirectEditUnchanged();
}

void TForm1::mmmCmdidIpClick()
{
    // The text-edit items serve the cmdid editor only.
    runPopup2(TxtEdit->mapToGlobal(QPoint(0, 0)), false);
}

void TForm1::directEditAdd(CommandKind kind)
{
    QTextDocument* document = TxtEdit->document();
    const EditorInsertion insertion = PlanEditorInsertion(
        memoText(TxtEdit), static_cast<std::size_t>(TxtEdit->textCursor().blockNumber()), kind);

    QTextCursor at(document);
    if (insertion.place == EditorInsertion::Place::TextEnd)
        at.movePosition(QTextCursor::End);
    else
        at.setPosition(document->findBlockByNumber(static_cast<int>(insertion.line)).position());
    // It is one edit, and its change event marks unapplied changes.
    at.insertText(QString::fromStdString(insertion.inserted));

    putCaret(TxtEdit, insertion.caretLine, insertion.caretColumn);
    FocusCurrentEditor();
}

} // namespace velquin
