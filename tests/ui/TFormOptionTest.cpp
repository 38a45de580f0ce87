// The options dialog: the delete question setting on OK, Cancel and Esc.
#include "ui/TFormOption.h"

#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace velquin {
namespace {

// Opens the options dialog with a setting of 0 or 1, clicks the check box if the case asks for it,
// closes the dialog in one of four ways and compares the result code and the setting handed back.
// The cases are rows of OptionCase that feed one parameterized test, so a new combination needs
// only a new row. The layout tests build the dialog without showing it and check geometry,
// captions and the registry text.
enum class Close { Ok, CancelButton, Escape, Enter };

// The expected setting follows from the other fields: 1 with a toggle gives 0 when accepted, but
// stays 1 when rejected.
struct OptionCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int initial;
    bool toggle;
    Close close;
    int expectedSetting;
    QDialog::DialogCode expectedResult;
};

// GoogleTest finds this by the argument's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class TFormOptionTest : public ::testing::TestWithParam<OptionCase> { };

TEST_P(TFormOptionTest, SettingAfterClose)
{
    const OptionCase& c = GetParam();
    TFormOption dialog(c.initial);
    // Must come before the closing step: QDialog answers Return by clicking a visible default
    // button, and a dialog never shown would pass the later visibility check without closing.
    dialog.show();
    auto* chkDel = dialog.findChild<QCheckBox*>(QStringLiteral("ChkDel"));
    ASSERT_NE(chkDel, nullptr);
    EXPECT_EQ(chkDel->isChecked(), c.initial == 1);

    if (c.toggle)
        QTest::mouseClick(chkDel, Qt::LeftButton);
    switch (c.close) {
    case Close::Ok: QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BtnOk")), Qt::LeftButton); break;
    case Close::CancelButton:
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BtnCancel")), Qt::LeftButton);
        break;
    case Close::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    // Sent to the dialog itself and not to a button, so this relies on BtnOk being the default
    // button.
    case Close::Enter: QTest::keyClick(&dialog, Qt::Key_Return); break;
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), c.expectedResult);
    // Read after closing, which is possible because the dialog lives on the stack and closing only
    // hides it.
    EXPECT_EQ(dialog.deleteMessage(), c.expectedSetting);
}

std::string caseName(const ::testing::TestParamInfo<OptionCase>& param)
{
    return param.param.name;
}

// The two rejected rows also toggle the box, one from 1 and one from 0, so a dialog that stored
// the change at the click would fail them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TFormOptionTest,
    ::testing::Values(OptionCase{"ClearThenOk", 1, true, Close::Ok, 0, QDialog::Accepted},
                      OptionCase{"TickThenOk", 0, true, Close::Ok, 1, QDialog::Accepted},
                      OptionCase{"OkUntouched", 1, false, Close::Ok, 1, QDialog::Accepted},
                      OptionCase{"EnterIsOk", 1, true, Close::Enter, 0, QDialog::Accepted},
                      OptionCase{"CancelKeepsSetting", 1, true, Close::CancelButton, 1, QDialog::Rejected},
                      OptionCase{"EscapeKeepsSetting", 0, true, Close::Escape, 0, QDialog::Rejected}),
    caseName);

TEST(TFormOptionLayoutTest, ControlsAtTheirPlaces)
{
    TFormOption dialog(1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("設定オプション"));
    EXPECT_EQ(dialog.size(), QSize(305, 188));
    struct Place {
        const char* name;
        QRect rect;
    };
    auto* chkDel = dialog.findChild<QCheckBox*>(QStringLiteral("ChkDel"));
    ASSERT_NE(chkDel, nullptr);
    // The check box is as wide as given, or wider where the font needs it.
    EXPECT_EQ(chkDel->pos(), QPoint(8, 8));
    // If the font makes the size hint 185, the box must be at least 185 wide; with a hint of 150
    // the limit stays at 177.
    EXPECT_GE(chkDel->width(), std::max(177, chkDel->sizeHint().width()));
    // The bevel starts at x 200. From x 8 the box may therefore be at most 192 wide, as 8 + 192 -
    // 1 is 199.
    EXPECT_LT(chkDel->geometry().right(), 200);
    for (const Place& place :
         {Place{"Bev", {200, 8, 2, 73}}, Place{"BtnOk", {208, 8, 89, 21}}, Place{"BtnCancel", {208, 32, 89, 21}}}) {
        auto* w = dialog.findChild<QWidget*>(QLatin1String(place.name));
        ASSERT_NE(w, nullptr) << place.name;
        EXPECT_EQ(w->geometry(), place.rect) << place.name;
    }
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("ChkDel"))->text(),
              QStringLiteral("項目削除時に確認を行う(&D)"));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->isDefault());
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BtnCancel"))->text(), QStringLiteral("キャンセル"));
}

// Below the setting, read-only: the registry file of the recorded macro.
TEST(TFormOptionLayoutTest, ShowsWhereTheRecordedMacroIsKept)
{
    TFormOption dialog(1);
    dialog.setRegistryLocation(QStringLiteral("/home/u/.wine/user.reg\n理由: 環境変数 WINEPREFIX の Wine 環境"));
    auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("TxtRegistry"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("/home/u/.wine/user.reg\n理由: 環境変数 WINEPREFIX の Wine 環境"));
    // The bevel covers rows 8 to 80, so the text must start at 81 or lower.
    EXPECT_GT(text->y(), dialog.findChild<QWidget*>(QStringLiteral("Bev"))->geometry().bottom());
    EXPECT_LE(text->geometry().bottom(), dialog.height());
}

} // namespace
} // namespace velquin
