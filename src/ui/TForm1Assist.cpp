// Command-ID completion in EditCmd, and live checking of the direct edit
// text with the first faulty line named in PnlMsg.
#include "ui/TForm1.h"

#include "ui/CmdIdCompleter.h"
#include "ui/DirectEditHighlighter.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace velquin {

namespace {

// Hides a label whenever a panel is hidden (leaving direct edit mode), so
// that no finding of the memo stays on the normal mode's caption.
class HideWith : public QObject {
public:
    HideWith(QWidget* panel, QLabel* label)
        : QObject(label)
        , m_label(label)
    {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_label->hide();
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_label;
};

// Enter or Space on the focused label follows its link, as a click does;
// the focused label is framed.
class LinkKeys : public QObject {
public:
    explicit LinkKeys(QLabel* label)
        : QObject(label)
        , m_label(label)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_label->setFrameStyle(event->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("href=\"([^\"]*)\""))
                                                     .match(m_label->text());
            if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && link.hasMatch()) {
                emit m_label->linkActivated(link.captured(1));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_label;
};

} // namespace

void TForm1::connectAssists()
{
    m_cmdIdCompleter = new CmdIdCompleter(EditCmd);

    m_directEditHighlighter = new DirectEditHighlighter(TxtEdit);
    // In PnlMsg, right of its caption " 直接編集モード", which it leaves whole.
    LabEditFault = new QLabel(PnlMsg);
    LabEditFault->setObjectName(QStringLiteral("LabEditFault"));
    LabEditFault->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabEditFault->setGeometry(150, 2, PnlMsg->width() - 150 - 6, PnlMsg->height() - 4);
    LabEditFault->setTextFormat(Qt::RichText);
    LabEditFault->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LabEditFault->setToolTip(tr("クリックするとその行に移動します"));
    // Reached by Tab (Ctrl+Tab from the memo) after the memo.
    LabEditFault->setFocusPolicy(Qt::TabFocus);
    new LinkKeys(LabEditFault);
    LabEditFault->hide();
    new HideWith(PnlEdit, LabEditFault);
    connect(LabEditFault, &QLabel::linkActivated, this, [this](const QString& link) {
        const QTextBlock block = TxtEdit->document()->findBlockByNumber(link.toInt() - 1);
        if (!block.isValid())
            return;
        TxtEdit->setTextCursor(QTextCursor(block));
        TxtEdit->ensureCursorVisible();
        TxtEdit->setFocus();
    });
    connect(m_directEditHighlighter, &DirectEditHighlighter::checked, this,
            [this](int line, int count) { runGuarded([this, line, count] { showDirectEditFaults(line, count); }); });
}

void TForm1::showDirectEditFaults(int firstFaultLine, int faultCount)
{
    if (firstFaultLine < 0 || !isDirectEditMode()) {
        LabEditFault->clear();
        LabEditFault->hide();
        return;
    }
    const int number = firstFaultLine + 1;
    const QString place = tr("<a href=\"%1\">%1 行目</a>").arg(number);
    LabEditFault->setText(faultCount > 1 ? tr("%1ほか %n 行にエラー", nullptr, faultCount - 1).arg(place)
                                         : tr("%1にエラー").arg(place));
    LabEditFault->setAccessibleName(LabEditFault->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))));
    // As wide as its text (and the frame that shows the focus), at the right
    // of PnlMsg, so that the frame hugs the text.
    const int right = PnlMsg->width() - 6;
    const int width = std::min(LabEditFault->sizeHint().width() + 2 * 2, right - 150);
    LabEditFault->setGeometry(right - width, 2, width, PnlMsg->height() - 4);
    LabEditFault->show();
}

} // namespace velquin
