#pragma once
// The font of the plug-in's dialog and message boxes: the Japanese family
// list at 13 pixels, of which fontconfig picks the first one present.

#include <QFont>

namespace velquin {

QFont plugInFont();

} // namespace velquin
