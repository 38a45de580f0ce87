#pragma once
// The options dialog sets whether a deletion asks first and shows where
// the recorded macro is kept.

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
    // `deleteMessage` is the current setting (1 means ask first).
    explicit TFormOption(int deleteMessage, QWidget* parent = nullptr);

    // Returns the setting after the dialog closed; only OK changes it.
    int deleteMessage() const { return m_deleteMessage; }
    // Shows the recorded macro's registry file and the reason, read-only.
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
