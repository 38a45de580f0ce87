#pragma once
// Highlighting and live checking of the direct edit text. Every line shows
// its keyword, strings, escapes and numbers; a line that applying would drop
// is grey. Each line that applying keeps is checked as saving checks it;
// a faulty line gets a wavy underline, and resting the mouse on it shows the
// fault's message. A line that saving would store other than written gets a
// quieter dotted underline, with a message naming what is stored.
//
// Checking waits until typing pauses, and then runs over the text in short
// slices, so it never holds up typing in a long text: a line is checked again
// only when its text changed since its last check, and its marks are drawn
// again whenever they differ from what the check found.
//
// A whole new text (fill) is highlighted only where it is in view, and each
// further line when it first comes into view, so that entering direct edit
// mode with a long list costs no more than showing the text.

#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>

#include <vector>

class QPlainTextEdit;

namespace velquin {

class DirectEditHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // How long typing has to pause before checking starts, in milliseconds.
    static constexpr int kPauseMs = 400;

    explicit DirectEditHighlighter(QPlainTextEdit* edit);

    // Fills the memo with `text`, leaving each line to be highlighted when
    // it first comes into view.
    void fill(const QString& text);

    // The fault message of `block` as last checked ("" for none; "\n" line
    // breaks).
    QString faultOf(const QTextBlock& block) const;
    // The message of `block` as last checked when saving would store it
    // other than written ("" for none, and for a faulty line).
    QString noticeOf(const QTextBlock& block) const;
    // True while a change waits to be checked.
    bool checkPending() const { return m_pause.isActive() || m_passing; }

signals:
    // A check of the whole text ended: the number (from 0) of the first
    // faulty line, -1 for none, and how many lines are faulty.
    void checked(int firstFaultLine, int faultCount);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged();
    void checkSlice();
    // Highlights `blocks` again without announcing a change of the text.
    void redraw(const std::vector<QTextBlock>& blocks);
    void highlightVisible();

    QPlainTextEdit* m_edit;
    // The memo's viewport, whose paint and tool-tip events are watched. Kept
    // apart, as events still arrive while the memo is being destroyed, when
    // asking it for its viewport is no longer allowed.
    QWidget* m_viewport;
    QTimer m_pause;
    QTimer m_slice;
    bool m_passing = false;
    bool m_marking = false;   // while a check puts its marks on a line
    bool m_deferring = false; // while fill() sets the text
    QTextBlock m_next;
    int m_firstFault = -1;
    int m_faultCount = 0;

    QTextCharFormat m_keyword;
    QTextCharFormat m_string;
    QTextCharFormat m_escape;
    QTextCharFormat m_number;
    QTextCharFormat m_dropped;
    QTextCharFormat m_faultMark;
    QTextCharFormat m_noticeMark;
};

} // namespace velquin
