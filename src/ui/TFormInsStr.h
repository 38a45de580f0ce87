#pragma once
// The simple string insertion dialog turns text into input and put lines.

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

    // Returns the typed text with '\n' line breaks.
    QString text() const;
    // Tells whether the text already uses escape sequences.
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
