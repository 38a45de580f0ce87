#include "ui/AppIcon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velquin {

namespace {

// The icon on a 64-unit grid: a blue tile holding a command list (bullets
// and lines) and an orange play triangle, the macro being played back.
void drawProgramIcon(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0.0, QColor(0x3a, 0x74, 0xd0));
    tile.setColorAt(1.0, QColor(0x17, 0x3a, 0x7a));
    p.setPen(QPen(QColor(0x10, 0x2a, 0x5c), 2));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 11, 11);

    const QColor bullets[] = {QColor(0xff, 0xd4, 0x4a), QColor(0x7c, 0xe0, 0x8a), QColor(0xff, 0x8a, 0x80)};
    const qreal widths[] = {34, 24, 18};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 13 + i * 12;
        p.setPen(Qt::NoPen);
        p.setBrush(bullets[i]);
        p.drawRoundedRect(QRectF(11, y, 7, 7), 2, 2);
        p.setBrush(QColor(0xf4, 0xf7, 0xff));
        p.drawRoundedRect(QRectF(22, y + 1, widths[i], 5), 2.5, 2.5);
    }

    QPainterPath play;
    play.moveTo(36, 33);
    play.lineTo(56, 45);
    play.lineTo(36, 57);
    play.closeSubpath();
    p.setPen(QPen(QColor(0x8a, 0x3c, 0x00), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient orange(36, 33, 36, 57);
    orange.setColorAt(0.0, QColor(0xff, 0xb3, 0x3a));
    orange.setColorAt(1.0, QColor(0xf0, 0x6a, 0x00));
    p.setBrush(orange);
    p.drawPath(play);
}

// One key cap of the about picture with its glyph drawn by `glyph`.
template <typename Glyph>
void drawKeyCap(QPainter& p, const QRectF& r, Glyph glyph)
{
    p.setPen(QPen(QColor(0x60, 0x66, 0x70), 1));
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0.0, QColor(0xfb, 0xfb, 0xfd));
    face.setColorAt(1.0, QColor(0xc8, 0xcc, 0xd4));
    p.setBrush(face);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(QColor(0x1c, 0x2a, 0x48), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glyph(r);
}

} // namespace

QPixmap ProgramIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.scale(size / 64.0, size / 64.0);
    drawProgramIcon(p);
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(ProgramIconPixmap(size));
    return icon;
}

QPixmap AboutPicture()
{
    QPixmap pixmap(41, 149);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The program icon on top.
    p.save();
    p.translate(2.5, 2);
    p.scale(36 / 64.0, 36 / 64.0);
    drawProgramIcon(p);
    p.restore();

    // Below it a recorded macro: key strokes joined by a thread, ending in play.
    p.setPen(QPen(QColor(0x9a, 0xa8, 0xc4), 2));
    p.drawLine(QPointF(20.5, 44), QPointF(20.5, 128));

    QFont glyphFont(QStringLiteral("DejaVu Sans"));
    glyphFont.setPixelSize(11);
    glyphFont.setBold(true);
    p.setFont(glyphFont);
    const char* letters[] = {"a", "b", "c"};
    qreal y = 44;
    for (const char* letter : letters) {
        drawKeyCap(p, QRectF(8.5, y, 24, 18), [&](const QRectF& r) {
            p.drawText(r.adjusted(0, -1, 0, -1), Qt::AlignCenter, QString::fromLatin1(letter));
        });
        y += 21;
    }
    // The Enter key: a bent arrow.
    drawKeyCap(p, QRectF(8.5, y, 24, 18), [&](const QRectF& r) {
        const qreal cx = r.center().x();
        const qreal cy = r.center().y();
        QPainterPath arrow;
        arrow.moveTo(cx + 5, cy - 5);
        arrow.lineTo(cx + 5, cy + 2);
        arrow.lineTo(cx - 5, cy + 2);
        p.drawPath(arrow);
        QPainterPath head;
        head.moveTo(cx - 2, cy - 1);
        head.lineTo(cx - 5.5, cy + 2);
        head.lineTo(cx - 2, cy + 5);
        p.drawPath(head);
    });
    y += 22;

    QPainterPath play;
    play.moveTo(13, y);
    play.lineTo(30, y + 9.5);
    play.lineTo(13, y + 19);
    play.closeSubpath();
    QLinearGradient orange(13, y, 13, y + 19);
    orange.setColorAt(0.0, QColor(0xff, 0xb3, 0x3a));
    orange.setColorAt(1.0, QColor(0xf0, 0x6a, 0x00));
    p.setPen(QPen(QColor(0x8a, 0x3c, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(orange);
    p.drawPath(play);
    return pixmap;
}

} // namespace velquin
