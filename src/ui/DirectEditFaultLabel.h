#pragma once
// The report of the faults in the direct edit text, at the right of PnlMsg.
// It names the first faulty line as a link and counts the other faulty
// lines. Following the link with a click, or with Enter or Space while the
// label has the focus, puts the caret at the start of that line in the memo.
// The report goes whenever direct edit mode is left.

#include <QLabel>

class QPlainTextEdit;

namespace velquin {

class DirectEditFaultLabel : public QLabel {
    Q_OBJECT
public:
    // The label lies in `bar` right of its caption, reports on `memo`, and
    // hides whenever `panel` (the direct edit panel) hides.
    DirectEditFaultLabel(QLabel* bar, QWidget* panel, QPlainTextEdit* memo);

    // Reports `faultCount` faulty lines, the first of them at line
    // `firstFaultLine` (counted from 0). A line of -1 hides the report.
    void report(int firstFaultLine, int faultCount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followLink(const QString& link);

    QWidget* m_panel;
    QPlainTextEdit* m_memo;
};

} // namespace velquin
