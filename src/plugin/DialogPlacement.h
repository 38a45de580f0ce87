#pragma once
// Places the properties dialog. It is centred on the foreground window, kept
// off negative coordinates, then pulled back inside the desktop's right and
// bottom edges.

#include <windows.h>

inline POINT CentredDialogPosition(const RECT& foreground, int width, int height, const RECT& desktop)
{
    LONG left = foreground.left + (foreground.right - foreground.left) / 2 - width / 2;
    LONG top = foreground.top + (foreground.bottom - foreground.top) / 2 - height / 2;
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    if (left + width > desktop.right)
        left = desktop.right - width;
    if (top + height > desktop.bottom)
        top = desktop.bottom - height;
    return POINT{left, top};
}
