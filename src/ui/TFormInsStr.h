#pragma once
// The simple string insertion dialog: text to turn into input and put lines.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velquin {

class TFormInsStr : public QDialog {
    Q_OBJECT
public:
    // `escapeChecked` is the remembered state of ChkEsc.
    explicit TFormInsStr(bool escapeChecked, QWidget* parent = nullptr);

    // The typed text, line breaks as '\n'.
    QString text() const;
    // Whether the text is written with escape sequences already.
    bool escapeChecked() const;

public slots:
    void FormShow();
    void TxtStrChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_escapeSetting;
    QLabel* m_labInsStr;
    QPlainTextEdit* m_txtStr;
    QCheckBox* m_chkEsc;
    QLabel* m_labInsStr2;
    QLabel* m_labInsStr3;
    QLabel* m_labInsStr1;
    QFrame* m_bevBar;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
};

} // namespace velquin
