#include "ui/DirectEditFaultLabel.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace velquin {

namespace {

// The report starts right of this, which leaves the caption " 直接編集モード" whole.
constexpr int kLeft = 150;
constexpr int kRightMargin = 6;

} // namespace

DirectEditFaultLabel::DirectEditFaultLabel(QLabel* bar, QWidget* panel, QPlainTextEdit* memo)
    : QLabel(bar)
    , m_panel(panel)
    , m_memo(memo)
{
    setObjectName(QStringLiteral("LabEditFault"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setGeometry(kLeft, 2, bar->width() - kLeft - kRightMargin, bar->height() - 4);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setToolTip(tr("クリックするとその行に移動します"));
    // Tab reaches it after the memo, and Ctrl+Tab does so from inside the memo.
    setFocusPolicy(Qt::TabFocus);
    hide();
    panel->installEventFilter(this);
    connect(this, &QLabel::linkActivated, this, &DirectEditFaultLabel::followLink);
}

void DirectEditFaultLabel::report(int firstFaultLine, int faultCount)
{
    if (firstFaultLine < 0) {
        clear();
        hide();
        return;
    }
    const int number = firstFaultLine + 1;
    const QString place = tr("<a href=\"%1\">%1 行目</a>").arg(number);
    setText(faultCount > 1 ? tr("%1ほか %n 行にエラー", nullptr, faultCount - 1).arg(place)
                           : tr("%1にエラー").arg(place));
    setAccessibleName(text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))));
    // The label is as wide as its text and the focus frame, at the right of
    // the bar, so that the frame hugs the text.
    const QWidget* bar = parentWidget();
    const int right = bar->width() - kRightMargin;
    const int width = std::min(sizeHint().width() + 2 * 2, right - kLeft);
    setGeometry(right - width, 2, width, bar->height() - 4);
    show();
}

bool DirectEditFaultLabel::eventFilter(QObject* watched, QEvent* event)
{
    // No report of the memo stays on the normal mode's caption.
    if (watched == m_panel && event->type() == QEvent::Hide)
        hide();
    return QLabel::eventFilter(watched, event);
}

void DirectEditFaultLabel::focusInEvent(QFocusEvent* event)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QLabel::focusInEvent(event);
}

void DirectEditFaultLabel::focusOutEvent(QFocusEvent* event)
{
    setFrameStyle(QFrame::NoFrame);
    QLabel::focusOutEvent(event);
}

void DirectEditFaultLabel::keyPressEvent(QKeyEvent* event)
{
    // Enter or Space follows the link, as a click does.
    const int key = event->key();
    const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(text());
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && link.hasMatch()) {
        emit linkActivated(link.captured(1));
        return;
    }
    QLabel::keyPressEvent(event);
}

void DirectEditFaultLabel::followLink(const QString& link)
{
    const QTextBlock block = m_memo->document()->findBlockByNumber(link.toInt() - 1);
    if (!block.isValid())
        return;
    m_memo->setTextCursor(QTextCursor(block));
    m_memo->ensureCursorVisible();
    m_memo->setFocus();
}

} // namespace velquin
