#pragma once
// The font of every window and dialog, at 13 px (fontconfig takes the first
// family present): the Japanese family list, or in English a Latin family
// first, in which a backslash is a backslash (the Japanese fonts draw it as
// a yen sign) and Japanese text still falls back to the Japanese families.

#include "i18n/Language.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace velquin {

inline QFont WindowFont(QFont font = QFont())
{
    QStringList families{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                         QStringLiteral("Noto Sans CJK JP")};
    if (DisplayLanguage() == Language::English)
        families = QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")} + families;
    font.setFamilies(families);
    font.setPixelSize(13);
    return font;
}

} // namespace velquin
