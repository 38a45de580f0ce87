/*
 * Edits one on-or-off setting and displays a text about the recorded macro's place. The setting
 * goes from the constructor into the check box when the dialog is shown, and comes back into
 * m_deleteMessage when OK is pressed. Cancel, Esc and the close box leave the old value, so
 * deleteMessage() can be read after each outcome.
 */
#include "ui/TFormOption.h"

#include "ui/AccessibleName.h"
#include "ui/DialogParts.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace velquin {

TFormOption::TFormOption(int deleteMessage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_deleteMessage(deleteMessage)
{
    setObjectName(QStringLiteral("FormOption"));
    setWindowTitle(tr("設定オプション"));
    setFixedSize(305, 188);

    m_chkDel = new QCheckBox(tr("項目削除時に確認を行う(&D)"), this);
    m_chkDel->setObjectName(QStringLiteral("ChkDel"));
    m_chkDel->setGeometry(8, 8, qMax(177, m_chkDel->sizeHint().width()), 17);

    m_bev = NewBevel(this, "Bev", QFrame::VLine, QRect(200, 8, 2, 73));
    m_btnOk = NewOkButton(this, QPoint(208, 8));
    m_btnCancel = NewCancelButton(this, QPoint(208, 32));

    // The registry file that the recorded macro uses is shown below.
    NewBevel(this, "BevRegistry", QFrame::HLine, QRect(8, 88, 289, 2));
    m_labRegistry = new QLabel(tr("記録したクイックマクロの場所(&R):"), this);
    m_labRegistry->setObjectName(QStringLiteral("LabRegistry"));
    m_labRegistry->setGeometry(8, 94, 289, 17);
    m_txtRegistry = new QPlainTextEdit(this);
    m_txtRegistry->setObjectName(QStringLiteral("TxtRegistry"));
    m_txtRegistry->setReadOnly(true);
    m_txtRegistry->setGeometry(8, 112, 289, 68);
    m_labRegistry->setBuddy(m_txtRegistry);
    NameAfterLabel(m_txtRegistry, m_labRegistry);
    NameScrollBars(m_txtRegistry);

    connect(m_btnOk, &QPushButton::clicked, this, &TFormOption::BtnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFormOption::BtnCancelClick);
    // Esc and the close box reject the dialog, which leaves the setting alone.
}

void TFormOption::setRegistryLocation(const QString& text)
{
    m_txtRegistry->setPlainText(text);
}

void TFormOption::showEvent(QShowEvent* event)
{
    // Shows sent by the window system are skipped, so returning from the minimised state keeps a
    // tick the user has changed but not confirmed.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFormOption::FormShow()
{
    // A value other than 1 shows as unticked: a 2 passed in becomes 0 once OK is pressed with the
    // box left alone.
    m_chkDel->setChecked(m_deleteMessage == 1);
}

void TFormOption::BtnOkClick()
{
    // Stored before accept(), which emits accepted(), so a slot on that signal already reads the
    // new value.
    m_deleteMessage = m_chkDel->isChecked() ? 1 : 0;
    accept();
}

void TFormOption::BtnCancelClick()
{
    reject();
}

} // namespace velquin
