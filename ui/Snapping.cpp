#include "ui/Snapping.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nubo {
namespace {

// Worked in 64 bits: a cursor far off the screen or a window of any size must not overflow.
struct Box {
    std::int64_t left, top, right, bottom;
};

bool Near(std::int64_t value, std::int64_t edge) {
    return edge - kSnapDistance < value && value < edge + kSnapDistance;
}

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Rect SnapToEdges(const Rect& proposed, Point cursor, Point dragOffset, const Rect& desktop) {
    const std::int64_t w = std::int64_t{proposed.right} - proposed.left;
    const std::int64_t h = std::int64_t{proposed.bottom} - proposed.top;
    Box r;
    r.left = std::int64_t{cursor.x} - dragOffset.x;
    r.top = std::int64_t{cursor.y} - dragOffset.y;
    r.right = r.left + w;
    r.bottom = r.top + h;
    // The order matters: on a window as wide or as high as the screen the right and bottom edges win.
    if (Near(r.top, 0)) {
        r.top = 0;
        r.bottom = h;
    }
    if (Near(r.left, 0)) {
        r.left = 0;
        r.right = w;
    }
    if (Near(r.right, desktop.right)) {
        r.right = desktop.right;
        r.left = r.right - w;
    }
    if (Near(r.bottom, desktop.bottom)) {
        r.bottom = desktop.bottom;
        r.top = r.bottom - h;
    }
    return Rect{Clamp32(r.left), Clamp32(r.top), Clamp32(r.right), Clamp32(r.bottom)};
}

}  // namespace nubo
