#pragma once
// The 16 × 16 pictures of the tool bar buttons: one SVG file each in
// data/icons/tools, named after its button and built into the program.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace velquin {

// The picture of the button named `objectName` (spbNew, spbOpen, ...,
// spbAllCmd) at 16 and 32 pixels; an empty icon for a name that has none.
// Qt draws the greyed form of disabled buttons from it.
QIcon ToolIcon(const QString& objectName);

// Every name that has a picture.
QStringList ToolIconNames();

} // namespace velquin
