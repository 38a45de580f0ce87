#pragma once
// The program's own pictures, drawn in code so that they stay sharp at every
// size: the application icon and the tall picture of the about box.

#include <QIcon>
#include <QPixmap>

namespace velquin {

// The application icon, `size` × `size` pixels, transparent around it.
QPixmap ProgramIconPixmap(int size);
// The application icon at the usual sizes.
QIcon ProgramIcon();
// The 41 × 149 picture beside the about box's text, transparent background.
QPixmap AboutPicture();

} // namespace velquin
