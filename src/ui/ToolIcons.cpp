#include "ui/ToolIcons.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <numbers>

namespace velquin {

namespace {

// Every picture is drawn on a 16-unit grid; the painter is scaled for the
// larger sizes of high-density screens.
using Draw = std::function<void(QPainter&)>;

const QColor kOutline(0x4a, 0x50, 0x5a);
const QColor kBlue(0x1f, 0x5f, 0xc8);
const QColor kDarkBlue(0x12, 0x3a, 0x80);

QFont glyphFont(qreal pixelSize, bool bold = true)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPen outlinePen(const QColor& color = kOutline, qreal width = 1.0)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded top-right corner; `lines` adds text lines.
void page(QPainter& p, const QRectF& r, bool lines)
{
    const qreal fold = 3.5;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(0xdd, 0xe2, 0xea));
    p.drawPath(corner);
    if (lines) {
        p.setPen(outlinePen(QColor(0x8a, 0x9a, 0xb8)));
        for (qreal y = r.top() + 4; y < r.bottom() - 1; y += 2.5)
            p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void folder(QPainter& p, bool open)
{
    p.setPen(outlinePen(QColor(0x8a, 0x62, 0x10)));
    p.setBrush(QColor(0xe8, 0xb8, 0x40));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(7, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xff, 0xd8, 0x6a));
    QPainterPath front;
    if (open) {
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
    } else {
        front.moveTo(1.5, 7);
        front.lineTo(13.5, 7);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
    }
    front.closeSubpath();
    p.drawPath(front);
}

void floppy(QPainter& p)
{
    p.setPen(outlinePen(kDarkBlue));
    p.setBrush(QColor(0x3a, 0x6e, 0xd0));
    QPainterPath body;
    body.moveTo(1.5, 1.5);
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawRect(QRectF(4, 1.5, 7, 4.5));
    p.setBrush(kDarkBlue);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(8.5, 2.5, 1.5, 2.5));
    p.setBrush(Qt::white);
    p.setPen(outlinePen(kDarkBlue));
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
}

// The red dot of the host's recorded macro.
void recordDot(QPainter& p, const QPointF& c, qreal r)
{
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0.0, QColor(0xff, 0x9a, 0x8a));
    g.setColorAt(0.5, QColor(0xe8, 0x20, 0x10));
    g.setColorAt(1.0, QColor(0xa0, 0x08, 0x00));
    p.setPen(outlinePen(QColor(0x70, 0x00, 0x00), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// A green badge with a white plus: "add to the list".
void plusBadge(QPainter& p, const QPointF& c)
{
    p.setPen(outlinePen(QColor(0x10, 0x60, 0x18), 0.8));
    p.setBrush(QColor(0x2c, 0xa8, 0x3a));
    p.drawEllipse(c, 3.6, 3.6);
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - 2, c.y()), QPointF(c.x() + 2, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 2), QPointF(c.x(), c.y() + 2));
}

void blockArrow(QPainter& p, bool up)
{
    QPainterPath a;
    a.moveTo(8, 1.5);
    a.lineTo(14.5, 8);
    a.lineTo(10.5, 8);
    a.lineTo(10.5, 14.5);
    a.lineTo(5.5, 14.5);
    a.lineTo(5.5, 8);
    a.lineTo(1.5, 8);
    a.closeSubpath();
    if (!up) {
        QTransform flip(1, 0, 0, -1, 0, 16);
        a = flip.map(a);
    }
    QLinearGradient g(0, 0, 16, 0);
    g.setColorAt(0.0, QColor(0x5a, 0x9a, 0xf0));
    g.setColorAt(1.0, kBlue);
    p.setPen(outlinePen(kDarkBlue));
    p.setBrush(g);
    p.drawPath(a);
}

void keyCap(QPainter& p, const QRectF& r)
{
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    face.setColorAt(1.0, QColor(0xc6, 0xcb, 0xd4));
    p.setPen(outlinePen(QColor(0x50, 0x56, 0x60)));
    p.setBrush(face);
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setPen(outlinePen(QColor(0xa0, 0xa6, 0xb0)));
    p.drawLine(QPointF(r.left() + 2, r.bottom() - 1.5), QPointF(r.right() - 2, r.bottom() - 1.5));
}

void text(QPainter& p, const QRectF& r, const QString& s, qreal size, const QColor& color, bool bold = true)
{
    p.setFont(glyphFont(size, bold));
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, s);
}

void magnifier(QPainter& p, const QPointF& c, qreal r)
{
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x1a), 2.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF handleFrom = c + QPointF(r * 0.72, r * 0.72);
    p.drawLine(handleFrom, handleFrom + QPointF(r * 0.85, r * 0.85));
    QRadialGradient glass(c - QPointF(r / 3, r / 3), r * 1.3);
    glass.setColorAt(0.0, Qt::white);
    glass.setColorAt(1.0, QColor(0xa8, 0xd0, 0xf8));
    p.setPen(outlinePen(QColor(0x30, 0x38, 0x48), 1.4));
    p.setBrush(glass);
    p.drawEllipse(c, r, r);
}

// A small arrow from `from` to `to` with an open head.
void lineArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color)
{
    p.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::max(0.001, std::hypot(d.x(), d.y()));
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(to - u * 2.4 + n * 2.0);
    head.lineTo(to);
    head.lineTo(to - u * 2.4 - n * 2.0);
    p.drawPath(head);
}

void gear(QPainter& p)
{
    const QPointF c(8, 8);
    QPainterPath teeth;
    const int count = 8;
    for (int i = 0; i < count * 2; ++i) {
        const qreal angle = i * std::numbers::pi / count;
        const qreal r = (i % 2 == 0) ? 7.0 : 5.2;
        const qreal a0 = angle - std::numbers::pi / count / 2;
        const qreal a1 = angle + std::numbers::pi / count / 2;
        const QPointF p0 = c + QPointF(std::cos(a0) * r, std::sin(a0) * r);
        const QPointF p1 = c + QPointF(std::cos(a1) * r, std::sin(a1) * r);
        if (i == 0)
            teeth.moveTo(p0);
        else
            teeth.lineTo(p0);
        teeth.lineTo(p1);
    }
    teeth.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 2.2, 2.2);
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0.0, QColor(0xc8, 0xce, 0xd8));
    g.setColorAt(1.0, QColor(0x6c, 0x76, 0x86));
    p.setPen(outlinePen(QColor(0x34, 0x3a, 0x44), 0.9));
    p.setBrush(g);
    p.drawPath(teeth.subtracted(hole));
}

void pencil(QPainter& p)
{
    p.save();
    p.translate(10.5, 9.5);
    p.rotate(45);
    // Body along the y axis, tip at the bottom.
    p.setPen(outlinePen(QColor(0x6a, 0x4a, 0x00), 0.8));
    p.setBrush(QColor(0xf8, 0xc0, 0x30));
    p.drawRect(QRectF(-1.8, -6.5, 3.6, 8));
    p.setBrush(QColor(0xf0, 0x90, 0x90));
    p.drawRect(QRectF(-1.8, -8, 3.6, 1.5));
    QPainterPath tip;
    tip.moveTo(-1.8, 1.5);
    tip.lineTo(1.8, 1.5);
    tip.lineTo(0, 5);
    tip.closeSubpath();
    p.setBrush(QColor(0xf4, 0xdc, 0xb0));
    p.drawPath(tip);
    p.restore();
}

// Replacement: "a" top left becomes "b" bottom right, along a bent arrow;
// `all` stacks a second "b" behind the first, for every occurrence.
void replacement(QPainter& p, bool all)
{
    text(p, QRectF(0, -0.5, 8, 9), QStringLiteral("a"), 9.5, QColor(0x60, 0x60, 0x60));
    if (all)
        text(p, QRectF(9, 5, 7, 9), QStringLiteral("b"), 9.5, QColor(0x8a, 0xa8, 0xe0));
    text(p, QRectF(7.5, 6.5, 7, 9), QStringLiteral("b"), 9.5, kBlue);
    const QColor green(0x20, 0x80, 0x30);
    p.setPen(QPen(green, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath bend;
    bend.moveTo(3.5, 9);
    bend.lineTo(3.5, 12.5);
    bend.lineTo(7, 12.5);
    p.drawPath(bend);
    QPainterPath head;
    head.moveTo(5.5, 10.5);
    head.lineTo(7.5, 12.5);
    head.lineTo(5.5, 14.5);
    p.drawPath(head);
}

const QHash<QString, Draw>& drawings()
{
    static const QHash<QString, Draw> table = {
        {QStringLiteral("spbNew"), [](QPainter& p) { page(p, QRectF(2.5, 1.5, 11, 13), false); }},
        {QStringLiteral("spbOpen"), [](QPainter& p) { folder(p, true); }},
        {QStringLiteral("spbSave"), [](QPainter& p) { floppy(p); }},
        {QStringLiteral("spbRecOpen"),
         [](QPainter& p) {
             folder(p, true);
             recordDot(p, QPointF(4.5, 4.5), 3.6);
         }},
        {QStringLiteral("spbRecSave"),
         [](QPainter& p) {
             p.save();
             p.translate(1, 1);
             p.scale(14.5 / 16, 14.5 / 16);
             floppy(p);
             p.restore();
             recordDot(p, QPointF(12, 12), 3.6);
         }},
        {QStringLiteral("spbIns"),
         [](QPainter& p) {
             page(p, QRectF(1.5, 1.5, 10, 12.5), true);
             plusBadge(p, QPointF(11.8, 11.8));
         }},
        {QStringLiteral("spbRegIns"),
         [](QPainter& p) {
             recordDot(p, QPointF(6.5, 6.5), 5.3);
             plusBadge(p, QPointF(11.8, 11.8));
         }},
        {QStringLiteral("spbUp"), [](QPainter& p) { blockArrow(p, true); }},
        {QStringLiteral("spbDown"), [](QPainter& p) { blockArrow(p, false); }},
        {QStringLiteral("spbRepl"),
         [](QPainter& p) {
             page(p, QRectF(1.5, 1.5, 9, 10.5), true);
             page(p, QRectF(5.5, 4.5, 9, 10.5), true);
         }},
        {QStringLiteral("spbDel"),
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x80, 0x00, 0x00), 4.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
             p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
             p.setPen(QPen(QColor(0xe8, 0x28, 0x18), 2.6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
             p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
         }},
        {QStringLiteral("spb1"),
         [](QPainter& p) {
             keyCap(p, QRectF(0.5, 1.5, 15, 13));
             text(p, QRectF(0.5, 1.5, 15, 11.5), QStringLiteral("ID"), 7.5, kDarkBlue);
         }},
        {QStringLiteral("spb2"),
         [](QPainter& p) {
             keyCap(p, QRectF(2.5, 1.5, 11, 13));
             text(p, QRectF(2.5, 1.0, 11, 11.5), QStringLiteral("a"), 10, kDarkBlue);
         }},
        {QStringLiteral("spb3"),
         [](QPainter& p) {
             p.setPen(outlinePen());
             p.setBrush(Qt::white);
             p.drawRect(QRectF(0.5, 3.5, 15, 9));
             text(p, QRectF(0.5, 3.5, 12.5, 8.5), QStringLiteral("ab"), 8, kDarkBlue);
             p.setPen(QPen(Qt::black, 1));
             p.drawLine(QPointF(13.5, 5), QPointF(13.5, 11));
         }},
        {QStringLiteral("spb4"), [](QPainter& p) { magnifier(p, QPointF(6.5, 6.5), 4.6); }},
        {QStringLiteral("spb5"), [](QPainter& p) { replacement(p, false); }},
        {QStringLiteral("spb6"), [](QPainter& p) { replacement(p, true); }},
        {QStringLiteral("spb7"),
         [](QPainter& p) {
             text(p, QRectF(-0.5, 0, 9, 11), QStringLiteral("A"), 10, kDarkBlue);
             text(p, QRectF(7.5, 2, 9, 9), QStringLiteral("a"), 8.5, QColor(0xb0, 0x30, 0x20));
             // Two-way arrow below: converts either way.
             lineArrow(p, QPointF(4, 13.5), QPointF(13, 13.5), QColor(0x20, 0x80, 0x30));
             lineArrow(p, QPointF(12, 13.5), QPointF(3, 13.5), QColor(0x20, 0x80, 0x30));
         }},
        {QStringLiteral("spbDedtm"),
         [](QPainter& p) {
             page(p, QRectF(1.5, 1.5, 10, 13), true);
             pencil(p);
         }},
        {QStringLiteral("spbOption"), [](QPainter& p) { gear(p); }},
        {QStringLiteral("spbAllCmd"),
         [](QPainter& p) {
             QPainterPath tri;
             tri.moveTo(4, 6);
             tri.lineTo(12, 6);
             tri.lineTo(8, 10.5);
             tri.closeSubpath();
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::black);
             p.drawPath(tri);
         }},
    };
    return table;
}

QPixmap render(const Draw& draw, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return pixmap;
}

} // namespace

QIcon ToolIcon(const QString& objectName)
{
    const auto it = drawings().constFind(objectName);
    if (it == drawings().constEnd())
        return QIcon();
    QIcon icon;
    icon.addPixmap(render(it.value(), 16));
    icon.addPixmap(render(it.value(), 32));
    return icon;
}

QStringList ToolIconNames()
{
    QStringList names = drawings().keys();
    names.sort();
    return names;
}

} // namespace velquin
