// The program's pictures: the application icon and the about picture, and
// the tool bar pictures, one for every button, each its own, greyed on a
// button that is off.
#include "ui/ToolIcons.h"

#include "ui/AppIcon.h"

#include "TForm1Fixture.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace velquin {
namespace {

const char* const kButtons[] = {"spbNew", "spbOpen", "spbSave", "spbRecOpen", "spbRecSave", "spbIns",    "spbRegIns",
                                "spbUp",  "spbDown", "spbRepl", "spbDel",     "spb1",       "spb2",      "spb3",
                                "spb4",   "spb5",    "spb6",    "spb7",       "spbDedtm",   "spbOption", "spbAllCmd"};

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 64 ? 1 : 0;
    return count;
}

TEST(ToolIconsTest, EveryButtonHasA16PixelPicture)
{
    for (const char* name : kButtons) {
        SCOPED_TRACE(name);
        const QIcon icon = ToolIcon(QLatin1String(name));
        ASSERT_FALSE(icon.isNull());
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
        const QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(16, 16));
        // Something is drawn, and the transparent background shows around it.
        const int opaque = opaquePixels(image);
        EXPECT_GT(opaque, 10);
        EXPECT_LT(opaque, 16 * 16);
    }
    EXPECT_EQ(ToolIconNames().size(), static_cast<qsizetype>(std::size(kButtons)));
}

TEST(ToolIconsTest, NoTwoButtonsLookAlike)
{
    std::map<QByteArray, std::string> seen;
    for (const char* name : kButtons) {
        const QImage image =
            ToolIcon(QLatin1String(name)).pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        const auto [it, inserted] = seen.emplace(bits, name);
        EXPECT_TRUE(inserted) << name << " looks like " << it->second;
    }
}

// The saturation (0 to 255) of the most colourful pixel of `image` that is
// mostly opaque: 0 for a picture in shades of grey.
int mostSaturated(const QImage& image)
{
    int most = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 128)
                most = std::max(most, QColor::fromRgba(argb.pixel(x, y)).hsvSaturation());
    return most;
}

class ToolButtonPictureTest : public test::TForm1Fixture { };

// The delete button is off while start is selected and shows its red cross in
// grey; selecting a line that can be deleted shows it in red again.
TEST_F(ToolButtonPictureTest, ButtonThatIsOffShowsItsPictureGreyed)
{
    open();
    setLines({"input \"a\""});
    auto* del = find<QToolButton>("spbDel");
    ASSERT_FALSE(del->isEnabled());
    const int greyed = mostSaturated(del->grab().toImage());
    userSelect(1);
    ASSERT_TRUE(del->isEnabled());
    const int shown = mostSaturated(del->grab().toImage());
    EXPECT_GT(shown, 150);
    EXPECT_LT(greyed, 40);
}

bool opaqueAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 200;
}

// The icon is a tile with a transparent margin at every size it is made in.
TEST(AppIconTest, IconIsDrawnAtEverySize)
{
    const QIcon icon = ProgramIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = ProgramIconPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(opaqueAt(image, size / 2, size / 2));
        EXPECT_FALSE(opaqueAt(image, 0, 0));
        EXPECT_FALSE(opaqueAt(image, size - 1, size - 1));
    }
}

// The about picture holds the icon on top and the play triangle at the foot.
TEST(AppIconTest, AboutPictureHoldsTheIconAndTheRecordedMacro)
{
    const QImage image = AboutPicture().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(41, 149));
    int blue = 0; // the icon's tile, in the top 40 rows
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += opaqueAt(image, x, y) && qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 60 ? 1 : 0;
    EXPECT_GT(blue, 600) << "the icon";
    EXPECT_TRUE(opaqueAt(image, 20, 53)) << "the first key";
    EXPECT_TRUE(opaqueAt(image, 18, 138)) << "the play triangle";
    EXPECT_FALSE(opaqueAt(image, 1, 100));
}

TEST(ToolIconsTest, UnknownNameGivesEmptyIcon)
{
    EXPECT_TRUE(ToolIcon(QStringLiteral("spbNothing")).isNull());
    EXPECT_TRUE(ToolIcon(QString()).isNull());
}

} // namespace
} // namespace velquin
