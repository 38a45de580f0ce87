// Undo and redo of the command list. Each handler the window runs is one
// step: while it runs, the list records the splices that take its changes
// back; when the outermost handler ends they become one step of the
// history (model/ListHistory: at most 1,000 steps and 64 MiB, lines shared
// between steps stored once). Typing in one edit box for one line merges
// into one step until the focus or the selected line changes.
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>

#include <utility>

namespace velquin {

void TForm1::connectHistory()
{
    bindCommand({mmmUndo}, &TForm1::mmmUndoClick);
    bindCommand({mmmRedo}, &TForm1::mmmRedoClick);
    connect(qApp, &QApplication::focusChanged, this, [this] { ++m_mergeBreaks; });
    connect(m_list, &CommandListModel::selectedChanged, this, [this] { ++m_mergeBreaks; });
    m_historyItemsShown = true;
    updateHistoryItems();
}

void TForm1::updateHistoryItems()
{
    // They stay as they are before connection and while the window goes.
    if (!m_historyItemsShown)
        return;
    // Direct edit mode has the memo's own undo; the list is not shown then.
    const bool listShown = !isDirectEditMode();
    mmmUndo->setEnabled(listShown && m_history.canUndo());
    mmmRedo->setEnabled(listShown && m_history.canRedo());
}

void TForm1::mmmUndoClick()
{
    if (isDirectEditMode() || !m_history.canUndo())
        return;
    showAfterHistoryStep(m_history.undo([this](LineSplice& splice) { m_list->apply(splice); }));
    updateHistoryItems();
}

void TForm1::mmmRedoClick()
{
    if (isDirectEditMode() || !m_history.canRedo())
        return;
    showAfterHistoryStep(m_history.redo([this](LineSplice& splice) { m_list->apply(splice); }));
    updateHistoryItems();
}

void TForm1::beginListStep(QLineEdit* typingBox)
{
    m_journal.clear();
    m_displayEntries = 0;
    m_stepSelected = m_list->selected();
    m_stepTypingBox = typingBox;
    m_stepMergeBreaks = m_mergeBreaks;
    m_list->setJournal(&m_journal);
}

void TForm1::endListStep()
{
    m_list->setJournal(nullptr);
    std::vector<LineSplice> journal = std::exchange(m_journal, {});
    // Nothing changed, or the panels only wrote a shown line in their form.
    if (journal.size() == m_displayEntries)
        return;
    m_history.push(std::move(journal), m_stepSelected, m_list->selected(), m_stepTypingBox, m_stepMergeBreaks);
    updateHistoryItems();
}

void TForm1::showAfterHistoryStep(int index)
{
    if (index < 0 || index >= m_list->count())
        index = 0;
    selectLine(index);
    ShowCurrentLine();
}

} // namespace velquin
