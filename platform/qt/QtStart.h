#pragma once
// What the process sets before its QApplication exists.

namespace nubo::qt {

// The plain event dispatcher, and no desktop theme plugin whatever the desktop: the windows draw
// their own face, so a theme (GTK 3 on GNOME-like desktops) would only cost memory.
void PrepareApplication();

}  // namespace nubo::qt
