#pragma once
// The program's own pictures, drawn from the SVG files of data/icons built
// into the program, so that they stay sharp at every size: the application
// icon and the tall picture of the about box.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace velquin {

// The SVG picture `resource` (":/icons/…") rendered at `size` pixels,
// transparent where the picture draws nothing.
QPixmap RenderedSvg(const QString& resource, QSize size);
// The application icon, `size` × `size` pixels, transparent around it.
QPixmap ProgramIconPixmap(int size);
// The application icon at the usual sizes.
QIcon ProgramIcon();
// The 41 × 149 picture beside the about box's text, transparent background:
// the application icon on top of the picture of a recorded macro.
QPixmap AboutPicture();

} // namespace velquin
