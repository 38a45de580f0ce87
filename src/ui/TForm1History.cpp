// Undo and redo of the command list. Each handler the window runs is one
// step: while it runs, the list records the splices that take its changes
// back; when the outermost handler ends they become one QUndoStack command.
// Typing in one edit box for one line merges into one step until the focus
// or the selected line changes.
#include "ui/TForm1.h"

#include "ui/ListUndoStep.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QUndoStack>

#include <utility>

namespace velquin {

namespace {

// The history holds at least this many steps; each costs only the lines it
// changed.
constexpr int kHistorySteps = 1000;

} // namespace

void TForm1::connectHistory()
{
    m_history = new QUndoStack(this);
    m_history->setUndoLimit(kHistorySteps);
    bindCommand({mmmUndo}, &TForm1::mmmUndoClick);
    bindCommand({mmmRedo}, &TForm1::mmmRedoClick);
    connect(m_history, &QUndoStack::canUndoChanged, this, [this] { updateHistoryItems(); });
    connect(m_history, &QUndoStack::canRedoChanged, this, [this] { updateHistoryItems(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { ++m_mergeBreaks; });
    connect(m_list, &CommandListModel::selectedChanged, this, [this] { ++m_mergeBreaks; });
    PnlEdit->installEventFilter(this);
    updateHistoryItems();
}

void TForm1::updateHistoryItems()
{
    if (!m_history)
        return;
    // Direct edit mode has the memo's own undo; the list is not shown then.
    const bool listShown = !isDirectEditMode();
    mmmUndo->setEnabled(listShown && m_history->canUndo());
    mmmRedo->setEnabled(listShown && m_history->canRedo());
}

void TForm1::mmmUndoClick()
{
    if (!isDirectEditMode() && m_history->canUndo())
        m_history->undo();
}

void TForm1::mmmRedoClick()
{
    if (!isDirectEditMode() && m_history->canRedo())
        m_history->redo();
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
    // Nothing changed, or only the panels wrote a shown line in their form.
    if (!m_history || journal.size() == m_displayEntries)
        return;
    m_history->push(new ListUndoStep(*m_list, std::move(journal), m_stepSelected, m_list->selected(), m_stepTypingBox,
                                     m_stepMergeBreaks, [this](int index) { showAfterHistoryStep(index); }));
}

void TForm1::showAfterHistoryStep(int index)
{
    if (index < 0 || index >= m_list->count())
        index = 0;
    selectLine(index);
    ShowCurrentLine();
}

} // namespace velquin
