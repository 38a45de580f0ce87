/*
 * Shows the version dialog with two link labels that open a web page after a question. The
 * constructor lays out the widgets at fixed places and installs the dialog as event filter on them
 * and on itself, so mouse, key and focus events pass through eventFilter before their widget
 * handles them. From there moves light or unlight a link, while a click, Enter or Space leads to
 * askAndOpen. Whether a link is lit is not kept in a field: it is read back from the label's text
 * colour, so isHot and setHot must agree on it.
 */
#include "ui/TFormAbout.h"

#include "ui/AppIcon.h"
#include "ui/AppLinks.h"
#include "ui/DialogParts.h"
#include "ui/DialogSeam.h"

#include "Version.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace velquin {

namespace {

// These two must stay different: the colour is also the record of whether a link is lit.
const QColor kLinkColor(0x00, 0x00, 0xff);
const QColor kHotColor(0xff, 0x00, 0x00);

// Plain text is set explicitly because a QLabel by default guesses the format and could take a
// text with tags for rich text. The parent owns the label.
QLabel* makeLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TFormAbout::TFormAbout(DialogSeam& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(tr("バージョン情報"));
    setFixedSize(320, 163);

    m_imgIcon = makeLabel(QString(), "ImgIcon", this);
    m_imgIcon->setGeometry(8, 8, 41, 149);
    m_imgIcon->setPixmap(AboutPicture());
    m_imgIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The name fills the first line and the dashes and version the second,
    // in whichever heavy font is present.
    const QString secondLine = QStringLiteral("---------------------------- Version ") + QString::fromUtf8(kVersion);
    m_labTitle = makeLabel(QStringLiteral("Velquin\n") + secondLine, "LabTitle", this);
    QFont titleFont = font();
    titleFont.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("Archivo Black"),
                           QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Nimbus Sans")});
    titleFont.setWeight(QFont::Black);
    titleFont.setItalic(true);
    // Takes the largest size from 16 down to 9 pixels at which the second line, with 4 pixels to
    // spare, fits into 260 and two lines fit into 46. A font height of 23 just passes (2 * 23 =
    // 46), 24 does not. If no size fits, the font keeps the last one tried, 9.
    for (int pixels = 16; pixels > 8; --pixels) {
        titleFont.setPixelSize(pixels);
        const QFontMetrics metrics(titleFont);
        if (metrics.horizontalAdvance(secondLine) + 4 <= 260 && 2 * metrics.height() <= 46)
            break;
    }
    m_labTitle->setFont(titleFont);
    m_labTitle->setWordWrap(true);
    m_labTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labTitle->setGeometry(56, 8, 260, 46);

    m_labEe3 = makeLabel(QStringLiteral("for EmEditor v3"), "LabEe3", this);
    m_labEe3->move(60, 56);
    m_labEe3->adjustSize();

    m_labCopy = makeLabel(QString::fromUtf8(links::kMakerLine), "LabCopy", this);
    m_labCopy->move(60, 72);
    m_labCopy->adjustSize();

    // The link labels take at least their given size and grow to their text,
    // so that no address, descender or underline is ever cut off.
    m_labHome = makeLabel(QString::fromUtf8(links::kHomePage), "LabHome", this);
    m_labHome->setToolTip(tr("Quorvendal Home Page にアクセス"));
    m_labHome->setGeometry(60, 88, qMax(232, m_labHome->sizeHint().width()), qMax(13, m_labHome->sizeHint().height()));

    m_labEmSoft = makeLabel(QString::fromUtf8(links::kEmSoftPage), "LabEmSoft", this);
    m_labEmSoft->setToolTip(tr("（株）エムソフトのホームページにアクセス"));
    m_labEmSoft->setGeometry(60, 104, qMax(142, m_labEmSoft->sizeHint().width()),
                             qMax(13, m_labEmSoft->sizeHint().height()));

    m_bev = NewBevel(this, "Bev", QFrame::HLine, QRect(56, 128, 257, 2));
    m_btnOk = NewOkButton(this, QPoint(224, 136));
    connect(m_btnOk, &QPushButton::clicked, this, &TFormAbout::BtnOkClick);

    // The links are reached with Tab after OK, which keeps the focus first
    // (Enter closes the dialog), and opened with Enter or Space; the focused
    // link is framed.
    for (QLabel* link : {m_labHome, m_labEmSoft})
        link->setFocusPolicy(Qt::TabFocus);
    setTabOrder(m_btnOk, m_labHome);
    setTabOrder(m_labHome, m_labEmSoft);
    m_btnOk->setFocus();

    // Mouse moves reach the handlers without a button held down.
    setMouseTracking(true);
    // Qt delivers a mouse move to the widget under the pointer, and child widgets don't inherit
    // mouse tracking, so each one needs both calls. A widget added to the dialog belongs in this
    // list too, or moving onto it won't reach FormMouseMove.
    for (QWidget* w :
         {static_cast<QWidget*>(m_imgIcon), static_cast<QWidget*>(m_labTitle), static_cast<QWidget*>(m_labEe3),
          static_cast<QWidget*>(m_labCopy), static_cast<QWidget*>(m_labHome), static_cast<QWidget*>(m_labEmSoft),
          static_cast<QWidget*>(m_bev), static_cast<QWidget*>(m_btnOk)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The dialog filters its own events as well, which covers moves over the bare area between the
    // widgets.
    installEventFilter(this);

    // Comes last because it works on both link labels, which must exist by now.
    FormCreate();
}

void TFormAbout::FormCreate()
{
    m_labHome->setCursor(Qt::PointingHandCursor);
    m_labEmSoft->setCursor(Qt::PointingHandCursor);
    setHot(m_labHome, false);
    setHot(m_labEmSoft, false);
}

// Compares with the exact colour that setHot writes. Changing a link's text colour anywhere else
// would upset the answer.
bool TFormAbout::isHot(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText) == kHotColor;
}

// Changes a copy of the label's palette and font and sets it back, so the other colours and font
// properties stay. A lit link is red and underlined, an unlit one blue and plain.
void TFormAbout::setHot(QLabel* label, bool hot)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, hot ? kHotColor : kLinkColor);
    label->setPalette(palette);
    QFont f = label->font();
    f.setUnderline(hot);
    label->setFont(f);
}

// Returning true ends the event here; the cases that break hand it on to QDialog and then to the
// widget itself. For a widget other than the two links both flags are false.
bool TFormAbout::eventFilter(QObject* watched, QEvent* event)
{
    const bool onHome = watched == m_labHome;
    const bool onEmSoft = watched == m_labEmSoft;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (onHome || onEmSoft) {
            onHome ? LabHomeMouseMove() : LabEmSoftMouseMove();
            // A label ignores the move, which would pass it on to the dialog.
            return true;
        }
        // Reached for the dialog and the widgets that are not links: the pointer is off both
        // links, so a lit one goes out.
        FormMouseMove();
        break;
    case QEvent::MouseButtonRelease:
        if ((onHome || onEmSoft) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A click is a press and a release over the same label.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = static_cast<QLabel*>(watched);
            // Qt keeps sending mouse events to the pressed label until the button is released,
            // even with the pointer elsewhere, so the place has to be tested. In a label 232 wide,
            // a release at x = 240 opens nothing.
            const bool inside = label->rect().contains(mouse->position().toPoint());
            if (inside)
                onHome ? LabHomeClick() : LabEmSoftClick();
            // Runs for a release outside the label too, so that a link pressed and then dragged
            // away from does not stay lit.
            onHome ? LabHomeMouseUp() : LabEmSoftMouseUp();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (onHome || onEmSoft) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The key is used up here; passed on, Enter would reach the dialog and press its
            // default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                onHome ? LabHomeClick() : LabEmSoftClick();
                return true;
            }
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The frame goes round the text, one pixel outside the label's place.
        if (onHome || onEmSoft) {
            auto* label = static_cast<QLabel*>(watched);
            const bool in = event->type() == QEvent::FocusIn;
            // Acts only when the frame does not yet match the focus, so a repeated event can't
            // grow or shrink the label twice. A label at (60, 88) of 232 x 13 becomes (59, 87) of
            // 234 x 15 with the focus and returns to its old place without it.
            if (in == (label->frameShape() == QFrame::NoFrame)) {
                label->setFrameStyle(in ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
                label->setGeometry(in ? label->geometry().adjusted(-1, -1, 1, 1)
                                      : label->geometry().adjusted(1, 1, -1, -1));
            }
        }
        break;
    case QEvent::Leave:
        // Leaving the dialog from a link must not leave it lit.
        if (onHome || onEmSoft)
            FormMouseMove();
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// Puts out whichever link is lit. The test first spares setting palette and font again on each
// mouse move.
void TFormAbout::FormMouseMove()
{
    if (isHot(m_labHome))
        setHot(m_labHome, false);
    if (isHot(m_labEmSoft))
        setHot(m_labEmSoft, false);
}

// Puts out the other link before lighting its own, so that no more than one is lit.
// LabEmSoftMouseMove does the same with the roles exchanged.
void TFormAbout::LabHomeMouseMove()
{
    if (isHot(m_labEmSoft))
        setHot(m_labEmSoft, false);
    if (!isHot(m_labHome))
        setHot(m_labHome, true);
}

void TFormAbout::LabEmSoftMouseMove()
{
    if (isHot(m_labHome))
        setHot(m_labHome, false);
    if (!isHot(m_labEmSoft))
        setHot(m_labEmSoft, true);
}

void TFormAbout::LabHomeMouseUp()
{
    FormMouseMove();
}

void TFormAbout::LabEmSoftMouseUp()
{
    FormMouseMove();
}

// Common end of mouse click and key press. The address is opened only after a yes, but the link
// goes out after either answer, since the pointer may have left it while the question was open.
void TFormAbout::askAndOpen(QLabel* label, const QString& question, const char* address)
{
    if (m_dialogs.ask(this, question))
        QDesktopServices::openUrl(QUrl(QString::fromUtf8(address)));
    setHot(label, false);
}

void TFormAbout::LabHomeClick()
{
    askAndOpen(m_labHome, tr("Quorvendal Home Page にアクセスしますか？"), links::kHomePage);
}

void TFormAbout::LabEmSoftClick()
{
    askAndOpen(m_labEmSoft, tr("EmEditor開発元（株）エムソフトのホームページにアクセスしますか？"), links::kEmSoftPage);
}

void TFormAbout::BtnOkClick()
{
    accept();
}

} // namespace velquin
