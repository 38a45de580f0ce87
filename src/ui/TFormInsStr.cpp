/*
 * Lays out a dialog in which the user types text of one or more lines and ticks whether it already
 * holds escape sequences. The constructor builds the widgets and connects their signals, and a
 * show by the program then runs FormShow, which restores the remembered tick and disables OK.
 * Typing switches OK on and off, so an empty text cannot be accepted through it. Both results are
 * read straight from the widgets, so the dialog object must still exist when they are fetched.
 */
#include "ui/TFormInsStr.h"

#include "ui/AccessibleName.h"
#include "ui/DialogParts.h"
#include "ui/WindowFont.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>

namespace velquin {

namespace {

QLabel* makeLabel(const QString& text, const char* name, QWidget* parent, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

TFormInsStr::TFormInsStr(bool escapeChecked, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_escapeSetting(escapeChecked)
{
    setObjectName(QStringLiteral("FormInsStr"));
    setWindowTitle(tr("簡易文字列挿入"));
    setFont(WindowFont(font()));
    setFixedSize(441, 251);

    m_txtStr = new QPlainTextEdit(this);
    m_txtStr->setObjectName(QStringLiteral("TxtStr"));
    m_txtStr->setGeometry(8, 24, 321, 113);
    m_txtStr->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtStr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtStr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the check box; otherwise it would be typed into the text and the keyboard
    // could not leave the box by Tab.
    m_txtStr->setTabChangesFocus(true);

    // Its accelerator moves the focus to the text box.
    m_labInsStr = makeLabel(tr("挿入する文字列(&I):"), "LabInsStr", this, 8, 8);
    m_labInsStr->setBuddy(m_txtStr);
    NameAfterLabel(m_txtStr, m_labInsStr);
    NameScrollBars(m_txtStr);

    m_chkEsc = new QCheckBox(tr("エスケープシーケンスを使用する(&E)"), this);
    m_chkEsc->setObjectName(QStringLiteral("ChkEsc"));
    m_chkEsc->setGeometry(8, 144, qMax(217, m_chkEsc->sizeHint().width()), 17);

    m_labInsStr2 = makeLabel(tr("[\\ = \\\\] [改行 = \\r\\n、\\r、\\n] [タブ = \\t] [\" = \\\"]"), "LabInsStr2", this,
                             24, 160);
    m_labInsStr3 = makeLabel(tr("（使用しない場合、例えば [\"] は [\\\"] に変換されます）"), "LabInsStr3", this, 24,
                             176);

    m_labInsStr1 = new QLabel(tr("入力した文字列を 【input】 に変換して挿入します。 "
                                 "なお、テキストボックスでの改行は 【put】 の [\\r] に変換して挿入されます。"),
                              this);
    m_labInsStr1->setObjectName(QStringLiteral("LabInsStr1"));
    m_labInsStr1->setWordWrap(true);
    m_labInsStr1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // It is three lines high, or more where the font needs it.
    m_labInsStr1->setGeometry(24, 200, 280, qMax(39, m_labInsStr1->heightForWidth(280)));

    // Forces literal text, as QLabel would otherwise judge from the content whether to read it as
    // rich text.
    for (QLabel* label : {m_labInsStr2, m_labInsStr3, m_labInsStr1})
        label->setTextFormat(Qt::PlainText);

    m_bevBar = NewBevel(this, "BevBar", QFrame::VLine, QRect(336, 8, 2, 233));
    m_btnOk = NewOkButton(this, QPoint(344, 8));
    m_btnCancel = NewCancelButton(this, QPoint(344, 32));

    // Each call places its second widget right after its first, so the calls run from the front of
    // the chain to the back.
    setTabOrder(m_txtStr, m_chkEsc);
    setTabOrder(m_chkEsc, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);

    connect(m_txtStr, &QPlainTextEdit::textChanged, this, &TFormInsStr::TxtStrChange);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormInsStr::text() const
{
    // toPlainText() would turn no-break spaces into spaces, so this reads the raw
    // text. Paragraph ends and the line break Shift+Enter types become '\n'.
    QString raw = m_txtStr->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

bool TFormInsStr::escapeChecked() const
{
    return m_chkEsc->isChecked();
}

void TFormInsStr::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, as when a minimised window returns; running
    // FormShow then would undo the user's tick and disable OK over typed text.
    if (!event->spontaneous()) {
        FormShow();
        m_txtStr->setFocus();
    }
    QDialog::showEvent(event);
}

void TFormInsStr::FormShow()
{
    m_chkEsc->setChecked(m_escapeSetting);
    m_btnOk->setEnabled(false);
}

void TFormInsStr::TxtStrChange()
{
    // A lone line break counts as text, so it enables OK; spaces do too.
    m_btnOk->setEnabled(!m_txtStr->document()->isEmpty());
}

} // namespace velquin
