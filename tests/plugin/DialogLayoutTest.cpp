// Dialog units and where the properties dialog opens.
#include "plugin/DialogPlacement.h"
#include "plugin/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace velquin {
namespace {

TEST(DialogUnits, QuarterAndEighthOfTheBaseUnitsRounded)
{
    // With these base units a horizontal value is scaled by 6/4 and a vertical one by 13/8, which
    // is where the fractions noted below come from.
    const DialogUnits units(6, 13); // ＭＳ Ｐゴシック 10 pt at 96 dpi
    EXPECT_EQ(units.toPixelsX(193), 290); // 289.5 rounds up
    EXPECT_EQ(units.toPixelsY(53), 86);   // 86.125
    EXPECT_EQ(units.toPixelsX(1), 2);     // 1.5
    EXPECT_EQ(units.toPixelsY(5), 8);     // 8.125
    EXPECT_EQ(units.toPixelsX(0), 0);
    // The halves round up here too: 139 gives 208.5 and so 209, 20 gives 32.5 and so 33, while the
    // width 50 is exactly 75 and the height 13 goes from 21.125 down to 21.
    EXPECT_EQ(units.toPixels(139, 20, 50, 13), QRect(209, 33, 75, 21));
}

TEST(DialogUnits, BaseUnitsFromTheFont)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("IPAPGothic")});
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const DialogUnits units(font);
    // Dividing the width of 52 letters by 26 gives twice the average, so adding 1 before halving
    // rounds to the nearest pixel. For 338 pixels that is 13, then 14 / 2 = 7.
    EXPECT_EQ(units.baseX(), (letters / 26 + 1) / 2);
    EXPECT_EQ(units.baseY(), metrics.height());
    EXPECT_GT(units.baseX(), 0);
}

TEST(DialogPlacement, CentredOnTheForegroundAndKeptOnTheDesktop)
{
    const QRect desktop(0, 0, 1024, 768);
    const QSize dialog(301, 101);
    struct Case {
        QRect foreground;
        QPoint expected;
    };
    // The odd sizes show that halves are cut, not rounded: 601 / 2 counts as 300 and 301 / 2 as
    // 150.
    const Case cases[] = {
        {QRect(100, 100, 601, 401), QPoint(100 + 300 - 150, 100 + 200 - 50)},
        {QRect(0, 0, 1024, 768), QPoint(512 - 150, 384 - 50)},
        {QRect(-400, -300, 200, 100), QPoint(0, 0)},           // negative becomes 0
        {QRect(900, 700, 200, 100), QPoint(1024 - 301, 768 - 101)}, // kept inside
        {QRect(-600, 700, 200, 200), QPoint(0, 768 - 101)},
        {QRect(10, 10, 20, 20), QPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredDialogPosition(c.foreground, dialog, desktop), c.expected)
            << c.foreground.x() << "," << c.foreground.y();
}

TEST(DialogPlacement, ADialogWiderThanTheDesktopEndsAtItsRightEdge)
{
    // Centring gives x = 200 - 250 = -50. The right-edge limit of 400 - 500 = -100 has the last
    // word over the limit at 0, so the left part of the dialog is cut off.
    EXPECT_EQ(centredDialogPosition(QRect(0, 0, 400, 300), QSize(500, 100), QRect(0, 0, 400, 300)),
              QPoint(-100, 100));
}

} // namespace
} // namespace velquin
