/*
 * Renders SVG resources into transparent pixmaps, which serve as the icon and the about picture
 * through one shared drawing helper.
 */
#include "ui/AppIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace velquin {

namespace {

const QString kProgramIcon = QStringLiteral(":/icons/velquin.svg");

void paintSvg(QPainter& painter, const QString& resource, const QRectF& bounds)
{
    QSvgRenderer renderer(resource);
    renderer.render(&painter, bounds);
}

} // namespace

QPixmap RenderedSvg(const QString& resource, QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap's pixels are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintSvg(painter, resource, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QPixmap ProgramIconPixmap(int size)
{
    return RenderedSvg(kProgramIcon, QSize(size, size));
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is rendered from the SVG itself, not scaled from another pixmap.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(ProgramIconPixmap(size));
    return icon;
}

QPixmap AboutPicture()
{
    QPixmap pixmap(41, 149);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Centred across the width: 2.5 + 36 + 2.5 = 41. The second picture paints over it where they
    // overlap.
    paintSvg(painter, kProgramIcon, QRectF(2.5, 2, 36, 36));
    paintSvg(painter, QStringLiteral(":/icons/about.svg"), QRectF(0, 0, 41, 149));
    return pixmap;
}

} // namespace velquin
