#pragma once
// One step of the command list's undo history: the splices that take the
// change back (applied last first) and bring it again (first first), with
// the selected line before and after it. A splice holds only the lines the
// change replaced, so a step costs what it changed, not the whole list.

#include "model/CommandList.h"

#include <QUndoCommand>

#include <functional>
#include <vector>

class QObject;

namespace velquin {

class CommandListModel;

class ListUndoStep : public QUndoCommand {
public:
    // Shows the list after the step was applied, `index` selected.
    using Show = std::function<void(int index)>;

    // `splices` as CommandList's journal recorded them while the change was
    // made (the change itself is already in the list). A step with a
    // `typingBox` whose splices all rewrite one line merges with the next
    // such step of the same box, line and `mergeCount`.
    ListUndoStep(CommandListModel& model, std::vector<LineSplice> splices, int selectedBefore, int selectedAfter,
                 const QObject* typingBox, unsigned mergeCount, Show show);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    bool rewritesOneLine() const;

    CommandListModel& m_model;
    std::vector<LineSplice> m_splices;
    int m_selectedBefore;
    int m_selectedAfter;
    const QObject* m_typingBox;
    unsigned m_mergeCount;
    Show m_show;
    bool m_done = true; // pushed after the change was made
};

} // namespace velquin
