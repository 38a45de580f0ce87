/*
 * Builds the font afresh on each call, sized in pixels so that the logical DPI does not change it.
 */
#include "plugin/PlugInFont.h"

#include <QStringList>

namespace velquin {

QFont plugInFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(13);
    return font;
}

} // namespace velquin
