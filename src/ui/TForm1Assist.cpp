// EditCmd completes command names, and the direct edit text is checked as
// the user types, with the first faulty line named in PnlMsg.
#include "ui/TForm1.h"

#include "ui/CmdIdCompleter.h"
#include "ui/DirectEditFaultLabel.h"
#include "ui/DirectEditHighlighter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velquin {

void TForm1::connectAssists()
{
    new CmdIdCompleter(EditCmd);
    m_directEditHighlighter = new DirectEditHighlighter(TxtEdit);
    auto* faults = new DirectEditFaultLabel(PnlMsg, PnlEdit, TxtEdit);
    // A check that ends after the mode was left reports nothing.
    connect(m_directEditHighlighter, &DirectEditHighlighter::checked, this, [this, faults](int line, int count) {
        runGuarded([this, faults, line, count] { faults->report(isDirectEditMode() ? line : -1, count); });
    });
}

} // namespace velquin
