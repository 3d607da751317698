#pragma once
// Where the main window goes while it is dragged by its caption: it follows the cursor exactly and
// sticks to an edge of the screen that it comes within 9 pixels of.
#include "platform/Geometry.h"

namespace nubo {

inline constexpr int kSnapDistance = 10;  // a gap of this size or more does not snap

// `proposed` is the window rectangle the window system suggests; its size is kept. `dragOffset` is
// the cursor's offset from the window's top-left corner when the caption was pressed; `desktop` is
// the desktop rectangle taken at start (its left and top are taken as 0).
Rect SnapToEdges(const Rect& proposed, Point cursor, Point dragOffset, const Rect& desktop);

}  // namespace nubo
