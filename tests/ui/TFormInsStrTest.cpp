// The simple string insertion dialog: its opening state, the OK button
// following the text, and what it hands back.
#include "ui/TFormInsStr.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace velquin {
namespace {

// Drives the string insertion dialog with synthetic key and mouse events, then checks the state of
// its controls, its result code and the text and check it hands back. The struct shows a new
// dialog and looks its controls up by object name, so these names are part of what the tests rely
// on. Each test builds its own instance, and the loops build one per pass, so no typed text or
// tick carries over. The last test compares positions, sizes and captions with fixed values.
struct Dialog {
    explicit Dialog(bool escape)
        : dialog(escape)
    {
        dialog.show();
        txtStr = dialog.findChild<QPlainTextEdit*>(QStringLiteral("TxtStr"));
        chkEsc = dialog.findChild<QCheckBox*>(QStringLiteral("ChkEsc"));
        btnOk = dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"));
        btnCancel = dialog.findChild<QPushButton*>(QStringLiteral("BtnCancel"));
    }
    // Owns the controls below as its child widgets, so those pointers are valid only while this
    // struct lives. findChild() gives null when no child of that type has the name.
    TFormInsStr dialog;
    QPlainTextEdit* txtStr;
    QCheckBox* chkEsc;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

TEST(TFormInsStrTest, OpensWithTheRememberedCheckAndOkDisabled)
{
    // Both values are tried because a dialog that ignored its constructor argument could pass with
    // one of them.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        Dialog d(escape);
        ASSERT_NE(d.txtStr, nullptr);
        EXPECT_EQ(d.chkEsc->isChecked(), escape);
        EXPECT_FALSE(d.btnOk->isEnabled());
        EXPECT_TRUE(d.btnCancel->isEnabled());
        EXPECT_TRUE(d.txtStr->toPlainText().isEmpty());
        // focusWidget() names the control that has the focus or gets it once the window is active,
        // so the check does not depend on activation.
        EXPECT_EQ(d.dialog.focusWidget(), d.txtStr);
    }
}

TEST(TFormInsStrTest, OkFollowsWhetherThereIsText)
{
    Dialog d(false);
    // The events go straight to the text box, whichever control has the focus.
    QTest::keyClicks(d.txtStr, QStringLiteral("a"));
    EXPECT_TRUE(d.btnOk->isEnabled());
    QTest::keyClick(d.txtStr, Qt::Key_Backspace);
    EXPECT_FALSE(d.btnOk->isEnabled());
    // A line break alone is text too.
    QTest::keyClick(d.txtStr, Qt::Key_Return);
    EXPECT_TRUE(d.btnOk->isEnabled());
    EXPECT_TRUE(d.dialog.isVisible()) << "Enter in the text box must not close the dialog";
    // clear() and setPlainText() change the text without any key press, so the button has to
    // follow the text itself and not the typing.
    d.txtStr->clear();
    EXPECT_FALSE(d.btnOk->isEnabled());
    d.txtStr->setPlainText(QStringLiteral("pasted"));
    EXPECT_TRUE(d.btnOk->isEnabled());
}

TEST(TFormInsStrTest, OkHandsBackTextAndCheck)
{
    Dialog d(false);
    QTest::keyClicks(d.txtStr, QStringLiteral("abc"));
    QTest::keyClick(d.txtStr, Qt::Key_Return);
    QTest::keyClicks(d.txtStr, QStringLiteral("d\"e"));
    QTest::keyClick(d.txtStr, Qt::Key_Return);
    // A click without a position lands in the middle of the widget. The check starts cleared, so
    // one click ticks it.
    QTest::mouseClick(d.chkEsc, Qt::LeftButton);
    QTest::mouseClick(d.btnOk, Qt::LeftButton);
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(d.dialog.isVisible());
    // The quote comes back as typed although the check is ticked: the dialog hands back raw text
    // and the check separately.
    EXPECT_EQ(d.dialog.text(), QStringLiteral("abc\nd\"e\n"));
    EXPECT_TRUE(d.dialog.escapeChecked());
}

TEST(TFormInsStrTest, TextKeepsEveryCharacterTyped)
{
    Dialog d(false);
    // A no-break space stays one; Shift+Enter breaks the line like Enter.
    QTest::keyClicks(d.txtStr, QStringLiteral(u"a\u00A0b"));
    QTest::keyClick(d.txtStr, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(d.txtStr, QStringLiteral("c"));
    QTest::keyClick(d.txtStr, Qt::Key_Return);
    // QPlainTextEdit::toPlainText() would turn the no-break space into a plain space, so text()
    // has to preserve it some other way. Shift+Enter must come back as \n, not as the separator
    // U+2028.
    EXPECT_EQ(d.dialog.text(), QStringLiteral(u"a\u00A0b\nc\n"));
}

TEST(TFormInsStrTest, CancelAndEscapeReject)
{
    for (bool escapeKey : {false, true}) {
        Dialog d(true);
        QTest::keyClicks(d.txtStr, QStringLiteral("x"));
        QTest::mouseClick(d.chkEsc, Qt::LeftButton);
        // Escape is sent to the text box, so it must get past that control to reach the dialog.
        if (escapeKey)
            QTest::keyClick(d.txtStr, Qt::Key_Escape);
        else
            QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        // Rejected is 0, which is also the result of a dialog still open, so the visibility check
        // below is what proves that it closed.
        EXPECT_EQ(d.dialog.result(), QDialog::Rejected) << escapeKey;
        EXPECT_FALSE(d.dialog.isVisible()) << escapeKey;
    }
}

TEST(TFormInsStrTest, LayoutAndCaptions)
{
    Dialog d(false);
    EXPECT_EQ(d.dialog.windowTitle(), QStringLiteral("簡易文字列挿入"));
    EXPECT_EQ(d.dialog.size(), QSize(441, 251));
    struct Place {
        const char* name;
        QRect rect;
    };
    auto* explanation = d.dialog.findChild<QLabel*>(QStringLiteral("LabInsStr1"));
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->geometry().topLeft(), QPoint(24, 200));
    EXPECT_EQ(explanation->width(), 280);
    // The height depends on the font: if the text needs 45 pixels at width 280, the label must
    // have at least 45, and never less than 39.
    EXPECT_GE(explanation->height(), std::max(39, explanation->heightForWidth(280))) << "text cut off";
    EXPECT_LE(explanation->geometry().bottom(), d.dialog.height());
    for (const Place& place : {Place{"TxtStr", {8, 24, 321, 113}}, Place{"BevBar", {336, 8, 2, 233}},
                               Place{"BtnOk", {344, 8, 89, 21}}, Place{"BtnCancel", {344, 32, 89, 21}}}) {
        auto* w = d.dialog.findChild<QWidget*>(QLatin1String(place.name));
        ASSERT_NE(w, nullptr) << place.name;
        EXPECT_EQ(w->geometry(), place.rect) << place.name;
    }
    struct Caption {
        const char* name;
        QPoint pos;
        QString text;
    };
    const Caption captions[] = {
        {"LabInsStr", {8, 8}, QStringLiteral("挿入する文字列(&I):")},
        {"LabInsStr2", {24, 160}, QStringLiteral("[\\ = \\\\] [改行 = \\r\\n、\\r、\\n] [タブ = \\t] [\" = \\\"]")},
        {"LabInsStr3", {24, 176}, QStringLiteral("（使用しない場合、例えば [\"] は [\\\"] に変換されます）")},
    };
    for (const Caption& c : captions) {
        auto* label = d.dialog.findChild<QLabel*>(QLatin1String(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->pos(), c.pos) << c.name;
        EXPECT_EQ(label->text(), c.text) << c.name;
        // Label widths vary with the font, so only the right edge is bounded. right() is x + width
        // - 1, so a label at x 24 may be up to 313 wide.
        EXPECT_LE(label->geometry().right(), 336) << c.name << " runs into the bevel";
    }
    EXPECT_EQ(d.dialog.findChild<QLabel*>(QStringLiteral("LabInsStr"))->buddy(), d.txtStr);
    EXPECT_EQ(d.chkEsc->pos(), QPoint(8, 144));
    EXPECT_EQ(d.chkEsc->text(), QStringLiteral("エスケープシーケンスを使用する(&E)"));
    EXPECT_GE(d.chkEsc->width(), d.chkEsc->sizeHint().width());
    EXPECT_TRUE(d.btnOk->isDefault());
    EXPECT_EQ(d.txtStr->lineWrapMode(), QPlainTextEdit::NoWrap);
}

} // namespace
} // namespace velquin
