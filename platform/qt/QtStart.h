#pragma once
// What the process sets before its QApplication exists.

namespace nubo::qt {

// The plain event dispatcher, no desktop theme plugin whatever the desktop (the windows draw their
// own face, so a theme, GTK 3 on GNOME-like desktops, would only cost memory), and on X11 window
// contents put without a wait for the server.
void PrepareApplication();

}  // namespace nubo::qt
