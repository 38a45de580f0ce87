#include "ui/DirectEditHighlighter.h"

#include "model/DirectEdit.h"
#include "storage/ImageCodec.h"
#include "storage/WrittenAsStored.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

namespace {

enum class Mark { None, Fault, Notice };

// What the last check of a line found, and what its highlighting last drew.
// `text` is the line's text when checked: a line whose text differs is
// checked again.
struct LineCheck : QTextBlockUserData {
    QString text;
    bool checked = false;
    QString fault;
    QString notice;
    bool highlighted = false; // highlightBlock has formatted the line
    Mark drawn = Mark::None;  // the mark it drew then

    Mark found() const
    {
        if (!checked)
            return Mark::None;
        return !fault.isEmpty() ? Mark::Fault : !notice.isEmpty() ? Mark::Notice : Mark::None;
    }
};

LineCheck* lineCheck(const QTextBlock& block)
{
    return static_cast<LineCheck*>(block.userData());
}

QString fromCore(const std::string& message)
{
    QString text = QString::fromStdString(message);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The fault saving would report for a line of the text, and failing that
// the notice that it would store it other than written; both "" when it
// would store it as written or applying drops it. The block is checked
// through the same rules as applying: a lone CR inside it would make two
// lines there, so every line applying keeps from it is checked.
void checkLine(LineCheck& check)
{
    check.fault.clear();
    check.notice.clear();
    const std::string utf8 = check.text.toStdString();
    for (const std::string& kept : ApplyEditorText(utf8)) {
        if (const std::optional<LineFault> fault = CheckMacroLine(kept)) {
            check.fault = fromCore(fault->message);
            check.notice.clear();
            return;
        }
        if (check.notice.isEmpty()) {
            if (const std::optional<std::string> stored = StoredOtherThanWritten(kept))
                check.notice = fromCore(StoredOtherThanWrittenMessage(*stored));
        }
    }
}

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

bool isNumber(QStringView word)
{
    if (word.startsWith(u'-') || word.startsWith(u'+'))
        word = word.mid(1);
    int base = 10;
    if (word.startsWith(u'$') || word.startsWith(u'x') || word.startsWith(u'X')) {
        word = word.mid(1);
        base = 16;
    } else if (word.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        word = word.mid(2);
        base = 16;
    }
    if (word.isEmpty())
        return false;
    for (const QChar c : word) {
        const bool digit = c.unicode() < 0x80 && (base == 16 ? std::isxdigit(c.unicode()) : std::isdigit(c.unicode()));
        if (!digit)
            return false;
    }
    return true;
}

} // namespace

DirectEditHighlighter::DirectEditHighlighter(QPlainTextEdit* edit)
    : QSyntaxHighlighter(edit->document())
    , m_edit(edit)
    , m_viewport(edit->viewport())
{
    setObjectName(QStringLiteral("DirectEditHighlighter"));
    m_keyword.setForeground(QColor(0x00, 0x00, 0xA0));
    m_keyword.setFontWeight(QFont::Bold);
    m_string.setForeground(QColor(0x80, 0x00, 0x00));
    m_escape.setForeground(QColor(0xB0, 0x50, 0x00));
    m_escape.setFontWeight(QFont::Bold);
    m_number.setForeground(QColor(0x00, 0x70, 0x70));
    m_dropped.setForeground(QColor(0x90, 0x90, 0x90));
    m_faultMark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    m_faultMark.setUnderlineColor(Qt::red);
    m_noticeMark.setUnderlineStyle(QTextCharFormat::DotLine);
    m_noticeMark.setUnderlineColor(QColor(0x50, 0x70, 0xB0));

    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    m_slice.setSingleShot(true);
    m_slice.setInterval(0);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        m_passing = true;
        m_next = document()->firstBlock();
        m_firstFault = -1;
        m_faultCount = 0;
        checkSlice();
    });
    connect(&m_slice, &QTimer::timeout, this, &DirectEditHighlighter::checkSlice);
    // Every change of the text starts the wait again and drops a check that
    // was under way.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!m_marking)
            textChanged();
    });
    m_viewport->installEventFilter(this);
}

QString DirectEditHighlighter::faultOf(const QTextBlock& block) const
{
    const LineCheck* check = lineCheck(block);
    return check != nullptr && check->checked && check->text == block.text() ? check->fault : QString();
}

QString DirectEditHighlighter::noticeOf(const QTextBlock& block) const
{
    const LineCheck* check = lineCheck(block);
    return check != nullptr && check->checked && check->text == block.text() ? check->notice : QString();
}

void DirectEditHighlighter::fill(const QString& text)
{
    // QSyntaxHighlighter formats every line of a change at once, which for a
    // whole new text costs as much as showing it. Its own connection to the
    // document is undone for the filling, so that it does not even look at
    // the lines; should that connection not be found, highlightBlock leaves
    // them alone. Each line is highlighted before it is first painted.
    if (document() == nullptr) {
        m_edit->setPlainText(text);
        return;
    }
    const char* const change = SIGNAL(contentsChange(int, int, int));
    const char* const reformat = SLOT(_q_reformatBlocks(int, int, int));
    const bool detached = disconnect(document(), change, this, reformat);
    m_deferring = true;
    m_edit->setPlainText(text);
    m_deferring = false;
    if (detached)
        connect(document(), change, this, reformat);
}

void DirectEditHighlighter::textChanged()
{
    m_slice.stop();
    m_passing = false;
    m_next = QTextBlock();
    m_pause.start();
}

void DirectEditHighlighter::redraw(const std::vector<QTextBlock>& blocks)
{
    if (blocks.empty() || document() == nullptr)
        return;
    // Highlighting a block again announces a change of the document that is
    // none: neither the memo's change event nor a new wait comes of it. One
    // edit block around them all announces it once.
    const QSignalBlocker quiet(m_edit);
    m_marking = true;
    QTextCursor batch(document());
    batch.beginEditBlock();
    for (const QTextBlock& block : blocks)
        rehighlightBlock(block);
    batch.endEditBlock();
    m_marking = false;
}

void DirectEditHighlighter::highlightVisible()
{
    const QRect view = m_edit->viewport()->rect();
    const QTextBlock last = m_edit->cursorForPosition(view.bottomLeft()).block();
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = m_edit->cursorForPosition(view.topLeft()).block(); block.isValid(); block = block.next()) {
        const LineCheck* check = lineCheck(block);
        if (check == nullptr || !check->highlighted)
            blocks.push_back(block);
        if (block == last)
            break;
    }
    redraw(blocks);
}

void DirectEditHighlighter::checkSlice()
{
    // A few milliseconds at a time, so that keys typed meanwhile are handled.
    QElapsedTimer clock;
    clock.start();
    std::vector<QTextBlock> toDraw;
    while (m_next.isValid()) {
        const QTextBlock block = m_next;
        m_next = block.next();
        auto* check = lineCheck(block);
        if (check == nullptr) {
            check = new LineCheck;
            const_cast<QTextBlock&>(block).setUserData(check);
        }
        if (!check->checked || check->text != block.text()) {
            check->text = block.text();
            checkLine(*check);
            check->checked = true;
        }
        // The marks on screen are those of this check, whatever was drawn
        // while the text changed. A line never highlighted yet is left until
        // it comes into view, when it is highlighted with its marks.
        if (check->highlighted && check->drawn != check->found())
            toDraw.push_back(block);
        if (!check->fault.isEmpty()) {
            if (m_firstFault < 0)
                m_firstFault = block.blockNumber();
            ++m_faultCount;
        }
        if (clock.elapsed() >= 8 && m_next.isValid()) {
            redraw(toDraw);
            m_slice.start();
            return;
        }
    }
    redraw(toDraw);
    m_passing = false;
    emit checked(m_firstFault, m_faultCount);
}

void DirectEditHighlighter::highlightBlock(const QString& text)
{
    if (m_deferring)
        return; // left for highlightVisible and the checking pass
    auto* check = lineCheck(currentBlock());
    if (check == nullptr) {
        check = new LineCheck;
        setCurrentBlockUserData(check);
    }
    check->highlighted = true;
    check->drawn = Mark::None;

    const qsizetype length = text.size();
    const std::string utf8 = text.toStdString();
    if (ApplyEditorText(utf8).empty()) {
        setFormat(0, static_cast<int>(length), m_dropped);
        return;
    }

    // The keyword, then strings with their escapes and numbers.
    qsizetype pos = 0;
    while (pos < length && isBlank(text[pos]))
        ++pos;
    const qsizetype wordStart = pos;
    while (pos < length && text[pos] != u' ' && text[pos] != u'\t')
        ++pos;
    setFormat(static_cast<int>(wordStart), static_cast<int>(pos - wordStart), m_keyword);
    while (pos < length) {
        if (text[pos] == u'"') {
            const qsizetype start = pos++;
            while (pos < length && text[pos] != u'"') {
                if (text[pos] == u'\\' && pos + 1 < length) {
                    const qsizetype escapeLength = text[pos + 1] == u'x' ? std::min<qsizetype>(6, length - pos) : 2;
                    setFormat(static_cast<int>(pos), static_cast<int>(escapeLength), m_escape);
                    pos += escapeLength;
                } else {
                    setFormat(static_cast<int>(pos), 1, m_string);
                    ++pos;
                }
            }
            setFormat(static_cast<int>(start), 1, m_string);
            if (pos < length)
                setFormat(static_cast<int>(pos++), 1, m_string);
        } else if (isBlank(text[pos])) {
            ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < length && !isBlank(text[pos]) && text[pos] != u'"')
                ++pos;
            if (isNumber(QStringView(text).mid(start, pos - start)))
                setFormat(static_cast<int>(start), static_cast<int>(pos - start), m_number);
        }
    }

    // The mark found by the last check of this very text.
    const Mark mark = check->text == text ? check->found() : Mark::None;
    if (mark == Mark::None)
        return;
    const QTextCharFormat& markFormat = mark == Mark::Fault ? m_faultMark : m_noticeMark;
    qsizetype end = length;
    while (end > wordStart && isBlank(text[end - 1]))
        --end;
    for (qsizetype i = wordStart; i < end; ++i) {
        QTextCharFormat marked = format(static_cast<int>(i));
        marked.setUnderlineStyle(markFormat.underlineStyle());
        marked.setUnderlineColor(markFormat.underlineColor());
        setFormat(static_cast<int>(i), 1, marked);
    }
    check->drawn = mark;
}

bool DirectEditHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_viewport)
        return QSyntaxHighlighter::eventFilter(watched, event);
    if (event->type() == QEvent::Paint)
        highlightVisible();
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QTextBlock block = m_edit->cursorForPosition(help->pos()).block();
        const QString fault = faultOf(block);
        const QString tip = fault.isEmpty() ? noticeOf(block) : fault;
        // Only over the line itself, not the empty room right of it.
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect last = m_edit->cursorRect(end);
        const QRect first = m_edit->cursorRect(QTextCursor(block));
        const bool onLine = help->pos().x() <= last.right() + 2 && help->pos().y() >= first.top()
            && help->pos().y() <= last.bottom();
        if (!tip.isEmpty() && onLine)
            QToolTip::showText(help->globalPos(), tip, m_edit->viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}

} // namespace velquin
