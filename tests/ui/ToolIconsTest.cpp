// The tool bar pictures: one for every button, each its own.
#include "ui/ToolIcons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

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

TEST(ToolIconsTest, DisabledPictureIsGreyed)
{
    const QIcon icon = ToolIcon(QStringLiteral("spbDel"));
    const QImage normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    EXPECT_NE(normal, disabled);
}

TEST(ToolIconsTest, UnknownNameGivesEmptyIcon)
{
    EXPECT_TRUE(ToolIcon(QStringLiteral("spbNothing")).isNull());
    EXPECT_TRUE(ToolIcon(QString()).isNull());
}

} // namespace
} // namespace velquin
