// The tool tips of the recorded macro's commands and the options dialog show
// where it is kept, and a bar above the list tells of a new recording. When
// the window is activated, the recorded macro is read off the GUI thread and
// compared with what the window read or saved last.
#include "ui/TForm1.h"

#include "platform/RegistryLocation.h"
#include "ui/RecordedMacroWatch.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace velquin {

namespace {

// The bar lies below the tool bar; the controls below it move down by its
// height while it is shown.
constexpr int kNoticeTop = 30;
constexpr int kNoticeHeight = 30;
constexpr int kNoticeButtonWidth = 75;

} // namespace

QString TForm1::registryLocationText()
{
    const RegistryLocation location = ChooseRegistryLocation();
    std::string text = DescribeRegistryLocation(location);
    if (!location.unusable.empty())
        text += location.unusable;
    return QString::fromUtf8(text).trimmed();
}

void TForm1::watchRecordedMacro()
{
    m_watchesRecordedMacro = true;
    // What is recorded now is known and is no news.
    m_recordedWatch->check();
}

void TForm1::buildRecordedNotice(QWidget* client)
{
    PnlRecNotice = new QFrame(client);
    PnlRecNotice->setObjectName(QStringLiteral("PnlRecNotice"));
    PnlRecNotice->setFrameShape(QFrame::StyledPanel);
    PnlRecNotice->setAutoFillBackground(true);
    PnlRecNotice->setBackgroundRole(QPalette::ToolTipBase);
    PnlRecNotice->setForegroundRole(QPalette::ToolTipText);
    PnlRecNotice->setGeometry(0, kNoticeTop, client->width(), kNoticeHeight);
    PnlRecNotice->hide();

    auto newButton = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, PnlRecNotice);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        return button;
    };
    BtnRecNoticeOpen = newButton("BtnRecNoticeOpen", tr("開く"));
    BtnRecNoticeIns = newButton("BtnRecNoticeIns", tr("追加挿入"));
    BtnRecNoticeIgnore = newButton("BtnRecNoticeIgnore", tr("無視"));
    int right = PnlRecNotice->width() - 6;
    for (QPushButton* button : {BtnRecNoticeIgnore, BtnRecNoticeIns, BtnRecNoticeOpen}) {
        const int width = std::max(kNoticeButtonWidth, button->sizeHint().width());
        right -= width;
        button->setGeometry(right, 4, width, 22);
        right -= 4;
    }
    LabRecNotice = new QLabel(tr("EmEditor で新しいクイックマクロが記録されました。"), PnlRecNotice);
    LabRecNotice->setObjectName(QStringLiteral("LabRecNotice"));
    LabRecNotice->setGeometry(8, 4, right - 8, 22);
    LabRecNotice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TForm1::connectRecordedNotice()
{
    m_recordedWatch = new RecordedMacroWatch(this);
    connect(m_recordedWatch, &RecordedMacroWatch::newRecording, this, [this] { showRecordedNotice(true); });
    connect(m_recordedWatch, &RecordedMacroWatch::noNews, this, [this] { showRecordedNotice(false); });
    // The bar's commands are the menu's, with their checks and questions,
    // and are available when those are.
    bindCommand({BtnRecNoticeOpen}, &TForm1::mmmRecOpenClick);
    bindCommand({BtnRecNoticeIns}, &TForm1::mmmInsRegClick);
    bindCommand({BtnRecNoticeIgnore}, &TForm1::BtnRecNoticeIgnoreClick);
    connect(mmmRecOpen, &QAction::enabledChanged, BtnRecNoticeOpen, &QWidget::setEnabled);
    connect(mmmInsReg, &QAction::enabledChanged, BtnRecNoticeIns, &QWidget::setEnabled);
    BtnRecNoticeOpen->setEnabled(mmmRecOpen->isEnabled());
    BtnRecNoticeIns->setEnabled(mmmInsReg->isEnabled());
    // The tool tips name the registry file when they are shown.
    for (QToolButton* button : {spbRecOpen, spbRecSave, spbRegIns})
        button->installEventFilter(this);
}

void TForm1::knowRecordedMacro(const std::vector<std::uint16_t>& image)
{
    m_recordedWatch->know(image);
}

void TForm1::BtnRecNoticeIgnoreClick()
{
    m_recordedWatch->ignoreNews();
}

void TForm1::showRecordedNotice(bool shown)
{
    if (PnlRecNotice->isHidden() != shown)
        return;
    QWidget* client = PnlRecNotice->parentWidget();
    const int shift = shown ? kNoticeHeight : -kNoticeHeight;
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != PnlRecNotice && child->y() >= kNoticeTop)
            child->move(child->x(), child->y() + shift);
    client->setFixedHeight(client->height() + shift);
    setFixedSize(width(), height() + shift);
    // A button of the bar that had the focus must not keep it hidden: the
    // next Space would run it again. Qt moves the focus of a hidden widget
    // only while the window is active, so the list takes it here.
    const bool focusInBar = !shown && PnlRecNotice->isAncestorOf(focusWidget());
    PnlRecNotice->setVisible(shown);
    if (focusInBar)
        List1->setFocus(Qt::OtherFocusReason);
}

void TForm1::recordedMacroActivated()
{
    if (m_watchesRecordedMacro)
        m_recordedWatch->check();
}

bool TForm1::recordedMacroTipEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && (watched == spbRecOpen || watched == spbRecSave || watched == spbRegIns))
        updateRecordedMacroTip(static_cast<QToolButton*>(watched));
    // The tool tip shows as usual, with its new text.
    return false;
}

void TForm1::updateRecordedMacroTip(QToolButton* button)
{
    button->setToolTip(button->accessibleName() + QLatin1Char('\n') + registryLocationText());
}

} // namespace velquin
