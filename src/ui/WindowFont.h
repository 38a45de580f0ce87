#pragma once
// The font of every window and dialog: the Japanese family list at 13 px
// (fontconfig takes the first family present).

#include <QFont>
#include <QString>

namespace velquin {

inline QFont WindowFont(QFont font = QFont())
{
    font.setFamilies(
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(13);
    return font;
}

} // namespace velquin
