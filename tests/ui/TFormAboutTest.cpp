// The about box: the link labels' colours under the mouse, their questions
// and the addresses they open.
#include "ui/TFormAbout.h"

#include "ui/AppLinks.h"
#include "ui/DialogSeam.h"

#include "Version.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace velquin {
namespace {

// Answers every question with the next scripted answer and records it.
class FakeDialogs : public DialogSeam {
public:
    // Used up from the front, one for each question. When none are left ask() says No, which also
    // keeps front() from being called on an empty vector.
    std::vector<bool> answers;
    QStringList questions;

    bool ask(QWidget*, const QString& text) override
    {
        questions << text;
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // The interface requires these three, but they record nothing: a message or a file dialog
    // would go unnoticed by these tests.
    void tell(QWidget*, const QString&, MessageIcon) override { }
    QString openFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
};

} // namespace

// Takes the addresses the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to be a slot of a Q_OBJECT class, since QDesktopServices calls its handler by name
    // through the meta-object. That is also why the moc output is included at the end.
    void open(const QUrl& url) { opened << url; }
};

namespace {

enum class Look { Blue, Hot };

// Hot takes both red and underline. Anything else must be plain blue, so a half-changed label, say
// red without the underline, fails the expectations here even though Blue is returned.
Look lookOf(const QLabel* label)
{
    const QColor color = label->palette().color(QPalette::WindowText);
    if (color == QColor(Qt::red) && label->font().underline())
        return Look::Hot;
    EXPECT_EQ(color, QColor(Qt::blue)) << label->objectName().toStdString();
    EXPECT_FALSE(label->font().underline()) << label->objectName().toStdString();
    return Look::Blue;
}

class TFormAboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sends https addresses to the recorder instead of a browser. The handler is registered
        // for the whole process, so TearDown has to remove it before `urls` is destroyed with the
        // fixture.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        dialog = std::make_unique<TFormAbout>(dialogs);
        dialog->show();
        home = dialog->findChild<QLabel*>(QStringLiteral("LabHome"));
        emSoft = dialog->findChild<QLabel*>(QStringLiteral("LabEmSoft"));
        ASSERT_NE(home, nullptr);
        ASSERT_NE(emSoft, nullptr);
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // Sends the move straight to the widget and has it handled before returning, so the real
    // pointer plays no part. No button is down, and (2, 2) lies just inside the widget's corner.
    static void moveOver(QWidget* w)
    {
        const QPointF at(2, 2);
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    QWidget* child(const char* name) const { return dialog->findChild<QWidget*>(QLatin1String(name)); }

    // Declared before `dialog`, so it is destroyed after the box that was built with it.
    FakeDialogs dialogs;
    UrlRecorder urls;
    std::unique_ptr<TFormAbout> dialog;
    // Both labels belong to the dialog and must not be deleted here; SetUp stops the test if
    // either is missing.
    QLabel* home = nullptr;
    QLabel* emSoft = nullptr;
};

TEST_F(TFormAboutTest, LinksStartBlueWithPointingHand)
{
    EXPECT_EQ(lookOf(home), Look::Blue);
    EXPECT_EQ(lookOf(emSoft), Look::Blue);
    EXPECT_EQ(home->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(emSoft->cursor().shape(), Qt::PointingHandCursor);
    // The visible text is the same constant that a click is expected to open, so the label cannot
    // show one address and lead to another.
    EXPECT_EQ(home->text(), QString::fromUtf8(links::kHomePage));
    EXPECT_EQ(emSoft->text(), QString::fromUtf8(links::kEmSoftPage));
    EXPECT_EQ(home->toolTip(), QStringLiteral("Quorvendal Home Page にアクセス"));
    EXPECT_EQ(emSoft->toolTip(), QStringLiteral("（株）エムソフトのホームページにアクセス"));
}

TEST_F(TFormAboutTest, HoverLightsOnlyTheLinkUnderTheMouse)
{
    moveOver(home);
    EXPECT_EQ(lookOf(home), Look::Hot);
    EXPECT_EQ(lookOf(emSoft), Look::Blue);

    // Straight from one link onto the other.
    moveOver(emSoft);
    // No leave event was sent to the first link, so the move onto the second has to turn it blue
    // by itself.
    EXPECT_EQ(lookOf(home), Look::Blue);
    EXPECT_EQ(lookOf(emSoft), Look::Hot);

    moveOver(home);
    EXPECT_EQ(lookOf(home), Look::Hot);
    EXPECT_EQ(lookOf(emSoft), Look::Blue);
}

TEST_F(TFormAboutTest, MovingOverAnythingElseTurnsBothBlue)
{
    for (const char* other : {"FormAbout", "ImgIcon", "LabTitle", "LabEe3", "LabCopy", "BtnOk"}) {
        SCOPED_TRACE(other);
        // The dialog is not among its own children, so a lookup by name would not find it.
        QWidget* w = std::string_view(other) == "FormAbout" ? dialog.get() : child(other);
        ASSERT_NE(w, nullptr);
        // Lights a link anew for every widget, and the fatal check confirms it; otherwise the blue
        // found after the move could be left over from the round before.
        moveOver(emSoft);
        ASSERT_EQ(lookOf(emSoft), Look::Hot);
        moveOver(w);
        EXPECT_EQ(lookOf(home), Look::Blue);
        EXPECT_EQ(lookOf(emSoft), Look::Blue);
    }
}

TEST_F(TFormAboutTest, LeavingALinkTurnsItBlue)
{
    moveOver(home);
    // Sent by hand, with no move over another widget, so the leave event alone has to put the link
    // out.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(home, &leave);
    EXPECT_EQ(lookOf(home), Look::Blue);
}

struct LinkCase {
    const char* label;
    const char* question;
    const char* address;
};

TEST_F(TFormAboutTest, LinkClickAsksAndOpensOnYesOnly)
{
    const LinkCase cases[] = {
        {"LabHome", "Quorvendal Home Page にアクセスしますか？", links::kHomePage},
        {"LabEmSoft", "EmEditor開発元（株）エムソフトのホームページにアクセスしますか？", links::kEmSoftPage},
    };
    for (const LinkCase& c : cases) {
        // No comes first and must open nothing; Yes must open exactly one address. The question is
        // the same for both.
        for (bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (yes ? " Yes" : " No"));
            auto* label = dialog->findChild<QLabel*>(QLatin1String(c.label));
            dialogs.questions.clear();
            dialogs.answers = {yes};
            urls.opened.clear();

            // The link is lit before the click, so the blue checks afterwards show that the click
            // put it out, whatever the answer was.
            moveOver(label);
            ASSERT_EQ(lookOf(label), Look::Hot);
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));

            EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8(c.question)});
            const QList<QUrl> expected = yes ? QList<QUrl>{QUrl(QString::fromUtf8(c.address))} : QList<QUrl>{};
            EXPECT_EQ(urls.opened, expected);
            EXPECT_EQ(lookOf(home), Look::Blue);
            EXPECT_EQ(lookOf(emSoft), Look::Blue);
            // Following a link does not close the box.
            EXPECT_TRUE(dialog->isVisible());
        }
    }
}

TEST_F(TFormAboutTest, ReleaseOutsideTheLinkIsNoClick)
{
    moveOver(home);
    QTest::mousePress(home, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The press was inside the label, but this point lies below its bottom edge, so the pair must
    // not count as a click: nothing is asked, and the link lit before is blue again.
    QTest::mouseRelease(home, Qt::LeftButton, Qt::NoModifier, QPoint(3, home->height() + 20));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(lookOf(home), Look::Blue);
}

// Tab goes from OK to each link in turn; Enter or Space on a focused link
// asks as its click does, and the focused link is framed.
TEST_F(TFormAboutTest, LinksAreReachedAndOpenedByKeyboard)
{
    dialog->activateWindow();
    // Focus is given only in an active window, and activation arrives through the event loop,
    // hence the two waits before the first key.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog.get(); }));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BtnOk"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ok->hasFocus(); })) << "OK has the focus first, so Enter closes";
    const LinkCase cases[] = {
        {"LabHome", "Quorvendal Home Page にアクセスしますか？", links::kHomePage},
        {"LabEmSoft", "EmEditor開発元（株）エムソフトのホームページにアクセスしますか？", links::kEmSoftPage},
    };
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // Every round starts from OK, so that the first Tab reaches LabHome and the second
        // LabEmSoft. The order of `cases` is therefore the expected tab order.
        ok->setFocus(Qt::OtherFocusReason);
        for (const LinkCase& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(key));
            auto* label = dialog->findChild<QLabel*>(QLatin1String(c.label));
            // Goes to whatever has the focus: OK for the first link, and the first link itself for
            // the second. The focus must thus still be on a link after its question was answered.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), label);
            EXPECT_NE(label->frameShape(), QFrame::NoFrame) << "the focused link shows it";
            dialogs.questions.clear();
            dialogs.answers = {true};
            urls.opened.clear();
            QTest::keyClick(label, key);
            EXPECT_EQ(dialogs.questions, QStringList{QString::fromUtf8(c.question)});
            EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QString::fromUtf8(c.address))});
            EXPECT_TRUE(dialog->isVisible());
            // The keyboard does not light a link or leave it lit; the frame alone marks the focus.
            EXPECT_EQ(lookOf(label), Look::Blue);
        }
    }
    // The last round ended on LabEmSoft, so one more Tab must wrap round to OK and take the frame
    // off both labels.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok) << "the links are all the stops besides OK";
    EXPECT_EQ(home->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(emSoft->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(home->geometry().topLeft(), QPoint(60, 88)) << "back in its place";
    EXPECT_EQ(emSoft->geometry().topLeft(), QPoint(60, 104));
}

TEST_F(TFormAboutTest, OkEnterAndEscapeClose)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnOk")), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // A box that has closed cannot show a second closing, so each key gets a new one. The key
        // is sent to the dialog and not to the button, so Enter has to work through the dialog.
        TFormAbout again(dialogs);
        again.show();
        QTest::keyClick(&again, key);
        EXPECT_FALSE(again.isVisible()) << key;
    }
}

TEST_F(TFormAboutTest, LayoutAndTitle)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(dialog->size(), QSize(320, 163));
    struct Place {
        const char* name;
        QRect rect;
    };
    // Positions and sizes are x, y, width and height in the dialog's own coordinates. The rule and
    // OK share their right edge: 56 + 257 and 224 + 89 are both 313, inside the width of 320.
    for (const Place& place : {Place{"ImgIcon", {8, 8, 41, 149}}, Place{"LabTitle", {56, 8, 260, 46}},
                               Place{"Bev", {56, 128, 257, 2}}, Place{"BtnOk", {224, 136, 89, 21}}}) {
        QWidget* w = child(place.name);
        ASSERT_NE(w, nullptr) << place.name;
        EXPECT_EQ(w->geometry(), place.rect) << place.name;
    }
    // These labels are checked against the metrics of their own font instead of fixed sizes,
    // because the text width depends on the fonts installed.
    for (const char* name : {"LabEe3", "LabCopy", "LabHome", "LabEmSoft"}) {
        auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        // Nothing cut off: each label is at least as wide as its text and
        // stays inside the dialog.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
        EXPECT_GE(label->height(), label->fontMetrics().height()) << name;
        // right() is the last column inside a QRect, left + width - 1, so a label that ends flush
        // with the edge of the dialog gives 319.
        EXPECT_LE(label->geometry().right(), dialog->width()) << name;
    }
    EXPECT_EQ(child("LabHome")->pos(), QPoint(60, 88));
    EXPECT_EQ(child("LabEmSoft")->pos(), QPoint(60, 104));
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("ImgIcon"))->pixmap().isNull());

    auto* title = dialog->findChild<QLabel*>(QStringLiteral("LabTitle"));
    // Built from the version constant, so the expected title follows a new version, and a longer
    // version string is also measured against the label below.
    const QString secondLine = QStringLiteral("---------------------------- Version ")
        + QString::fromUtf8(velquin::kVersion);
    EXPECT_EQ(title->text(), QStringLiteral("Velquin\n") + secondLine);
    EXPECT_TRUE(title->font().italic());
    EXPECT_GE(title->font().weight(), QFont::Bold);
    EXPECT_LE(title->font().pixelSize(), 16);
    // Both lines fit: the dashes and the version share the second one.
    const QFontMetrics metrics(title->font());
    // 260 and 46 are the width and height of LabTitle in the table above. The first check keeps
    // the second line from wrapping, the second keeps the whole title within the label's height.
    EXPECT_LE(metrics.horizontalAdvance(secondLine), 260);
    EXPECT_LE(title->heightForWidth(260), 46);
}

} // namespace
} // namespace velquin

#include "TFormAboutTest.moc"
