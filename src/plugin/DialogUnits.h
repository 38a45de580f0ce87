#pragma once
// Dialog units to pixels, the way dialog templates are laid out: a
// horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height. The average width is that of the
// 52 letters A–Z a–z, halved and rounded as the dialog manager does.

#include <QRect>

class QFont;

namespace velquin {

class DialogUnits {
public:
    DialogUnits(int baseX, int baseY);
    explicit DialogUnits(const QFont& font);

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};

} // namespace velquin
