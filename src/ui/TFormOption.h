#pragma once
// The options dialog: whether deleting a line asks first, and where the
// recorded macro is kept.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velquin {

class TFormOption : public QDialog {
    Q_OBJECT
public:
    // `deleteMessage` is the current setting (1 = ask before deleting).
    explicit TFormOption(int deleteMessage, QWidget* parent = nullptr);

    // The setting after the dialog closed: changed by OK only.
    int deleteMessage() const { return m_deleteMessage; }
    // The registry file of the recorded macro and why, shown read-only.
    void setRegistryLocation(const QString& text);

public slots:
    void FormShow();
    void BtnOkClick();
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_deleteMessage;
    QCheckBox* m_chkDel;
    QFrame* m_bev;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QLabel* m_labRegistry;
    QPlainTextEdit* m_txtRegistry;
};

} // namespace velquin
