#pragma once
// The about box shows the title, version, maker and two web links.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace velquin {

class DialogSeam;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    // The link questions go through `dialogs`.
    explicit TFormAbout(DialogSeam& dialogs, QWidget* parent = nullptr);

public slots:
    void FormCreate();
    void FormMouseMove();
    void LabHomeMouseMove();
    void LabHomeMouseUp();
    void LabHomeClick();
    void LabEmSoftMouseMove();
    void LabEmSoftMouseUp();
    void LabEmSoftClick();
    void BtnOkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isHot(const QLabel* label);
    static void setHot(QLabel* label, bool hot);
    void askAndOpen(QLabel* label, const QString& question, const char* address);

    DialogSeam& m_dialogs;
    QLabel* m_imgIcon;
    QLabel* m_labTitle;
    QLabel* m_labEe3;
    QLabel* m_labCopy;
    QLabel* m_labHome;
    QLabel* m_labEmSoft;
    QFrame* m_bev;
    QPushButton* m_btnOk;
};

} // namespace velquin
