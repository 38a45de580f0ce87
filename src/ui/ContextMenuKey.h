#pragma once
// Shift+F10, the context-menu key of Windows and of GTK desktops, opens the
// context menu of the focused control, as the Menu key does.

namespace velquin {

// Installs the key on the application (once, however often it is called).
void InstallContextMenuKey();

} // namespace velquin
