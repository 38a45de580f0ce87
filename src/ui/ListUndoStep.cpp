#include "ui/ListUndoStep.h"

#include "ui/CommandListModel.h"

#include <utility>

namespace velquin {

namespace {

// The id of every step that may merge; the rest have -1.
constexpr int kTypingId = 1;

} // namespace

ListUndoStep::ListUndoStep(CommandListModel& model, std::vector<LineSplice> splices, int selectedBefore,
                           int selectedAfter, const QObject* typingBox, unsigned mergeCount, Show show)
    : m_model(model)
    , m_splices(std::move(splices))
    , m_selectedBefore(selectedBefore)
    , m_selectedAfter(selectedAfter)
    , m_typingBox(typingBox)
    , m_mergeCount(mergeCount)
    , m_show(std::move(show))
{
    if (!rewritesOneLine()) {
        m_typingBox = nullptr;
    } else if (m_splices.size() > 1) {
        // The line as it was before the first rewrite is all undo needs.
        m_splices.resize(1);
    }
}

bool ListUndoStep::rewritesOneLine() const
{
    if (m_splices.empty())
        return false;
    for (const LineSplice& splice : m_splices)
        if (splice.count != 1 || splice.lines.size() != 1 || splice.at != m_splices.front().at)
            return false;
    return true;
}

void ListUndoStep::undo()
{
    for (auto splice = m_splices.rbegin(); splice != m_splices.rend(); ++splice)
        m_model.apply(*splice);
    m_done = false;
    m_show(m_selectedBefore);
}

void ListUndoStep::redo()
{
    if (m_done)
        return; // QUndoStack::push: the change is already made
    for (LineSplice& splice : m_splices)
        m_model.apply(splice);
    m_done = true;
    m_show(m_selectedAfter);
}

int ListUndoStep::id() const
{
    return m_typingBox ? kTypingId : -1;
}

bool ListUndoStep::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ListUndoStep*>(other);
    if (next->m_typingBox != m_typingBox || next->m_mergeCount != m_mergeCount
        || next->m_splices.front().at != m_splices.front().at)
        return false;
    // This step's splice keeps the line as it was before the first keystroke.
    m_selectedAfter = next->m_selectedAfter;
    return true;
}

} // namespace velquin
