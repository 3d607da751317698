/*
 * Draws lines, shapes, text and copied blocks in software into an array of pixels held row by row
 * from the top. Drawing calls take logical coordinates, add the viewport origin, and then work in
 * device pixels cut to the clip rectangle, which is itself kept in device pixels. Pen, brush,
 * font, colours, origin and line position stay in force between calls, and their setters hand back
 * the old value so that a caller can restore it. Rectangles are half-open: the right and bottom
 * edges are not drawn.
 */
#include "platform/draw/PixelSurface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace nubo::draw {
namespace {

constexpr Rgb kDisabledHighlight = 0xFFFFFF;
constexpr Rgb kDisabledShadow = 0x808080;

Rect Normalized(const Rect& r) {
    return Rect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Whether the pixel (dx, dy) from a corner lies outside that corner's ellipse: its outer corner is
// tested, so even the smallest ellipse of 2 x 2 takes the corner pixel away.
bool CutByCorner(int dx, int dy, double rx, double ry) {
    if (dx >= rx || dy >= ry) return false;
    const double ex = (rx - dx) / rx;
    const double ey = (ry - dy) / ry;
    return ex * ex + ey * ey > 1.0;
}

}  // namespace

// Expects positive sizes, which CreateSurface checks: a negative one would turn into a huge count
// in the cast. Both sides are widened before the multiplication so that the product is not
// computed in int.
PixelSurface::PixelSurface(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFF),
      clip_{0, 0, width, height} {}

// Takes device coordinates, so the origin and the clip rectangle play no part, unlike in SetPixel.
Rgb PixelSurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColor;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

Pen PixelSurface::SelectPen(const Pen& pen) {
    return std::exchange(pen_, pen);
}
Brush PixelSurface::SelectBrush(const Brush& brush) {
    return std::exchange(brush_, brush);
}
FontSpec PixelSurface::SelectFont(const FontSpec& font) {
    return std::exchange(font_, font);
}

// The clip test doubles as the bounds check on the pixel array, because the clip rectangle is cut
// to the surface whenever it is set.
void PixelSurface::Plot(int x, int y, Rgb color) {
    if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
}

void PixelSurface::FillDevice(int left, int top, int right, int bottom, Rgb color) {
    const Rect r = Intersect(Rect{left, top, right, bottom}, clip_);
    for (int y = r.top; y < r.bottom; ++y) {
        Rgb* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        std::fill(row + r.left, row + r.right, color);
    }
}

void PixelSurface::StampPen(int x, int y) {
    if (pen_.width <= 1) return Plot(x, y, pen_.color);
    // A wide pen spreads across the line, centred on it.
    const int from = -(pen_.width / 2);
    // Width 3 covers x-1 to x+1; an even width leans left and up, so width 4 covers x-2 to x+1.
    FillDevice(x + from, y + from, x + from + pen_.width, y + from + pen_.width, pen_.color);
}

Point PixelSurface::MoveTo(int x, int y) {
    return std::exchange(position_, Point{x, y});
}

void PixelSurface::LineTo(int x, int y) {
    // The position moves before any early return, so a chain of LineTo calls stays connected even
    // where a segment is invisible. It is kept in logical coordinates, and a change of origin
    // therefore shifts the start of the next line too.
    const Point from = std::exchange(position_, Point{x, y});
    if (pen_.style == PenStyle::Null) return;
    int x0 = from.x + origin_.x;
    int y0 = from.y + origin_.y;
    const int x1 = x + origin_.x;
    const int y1 = y + origin_.y;
    // A line wholly to one side of the clip rectangle draws nothing: skip the walk.
    const int reach = std::max(pen_.width, 1);
    if (std::max(x0, x1) + reach <= clip_.left || std::min(x0, x1) - reach >= clip_.right ||
        std::max(y0, y1) + reach <= clip_.top || std::min(y0, y1) - reach >= clip_.bottom) {
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    // The vertical distance is held negative, so one error term serves all directions. From (0,0)
    // to (3,1) the error starts at 3 - 1 = 2 and the walk stamps (0,0), (1,0) and (2,1). A line
    // that ends where it starts draws nothing.
    int error = dx + dy;
    // Bresenham's walk, stopping before the end point.
    while (x0 != x1 || y0 != y1) {
        StampPen(x0, y0);
        // Taken once before either step, so that both tests see the same error and a single pass
        // may move diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

// Bypasses pen and brush, so a null pen does not shrink the area as it does in DrawShape.
void PixelSurface::FillRect(const Rect& r, Rgb color) {
    const Rect n = Normalized(r);
    FillDevice(n.left + origin_.x, n.top + origin_.y, n.right + origin_.x, n.bottom + origin_.y, color);
}

// Decides for each visible pixel whether it belongs to the frame, the inside or neither. The frame
// grows inwards from the shape's border, whatever the pen's style, so a wide pen never paints
// outside the rectangle.
void PixelSurface::DrawShape(const Rect& r, int ellipseWidth, int ellipseHeight) {
    Rect shape = Normalized(r);
    shape.left += origin_.x, shape.right += origin_.x;
    shape.top += origin_.y, shape.bottom += origin_.y;
    const bool nullPen = pen_.style == PenStyle::Null || pen_.width <= 0;
    // With a null pen, a rectangle of 0..4 fills only 0..3 in each direction, that is 3 x 3
    // pixels.
    if (nullPen) --shape.right, --shape.bottom;
    if (shape.right <= shape.left || shape.bottom <= shape.top) return;
    const int frame = nullPen ? 0 : pen_.width;
    // Rectangle passes 0 for both ellipse sizes and so gets square corners.
    const bool round = ellipseWidth >= 2 && ellipseHeight >= 2;
    const double rx = ellipseWidth / 2.0;
    const double ry = ellipseHeight / 2.0;
    const auto inside = [&](int x, int y) {
        if (x < shape.left || x >= shape.right || y < shape.top || y >= shape.bottom) return false;
        if (!round) return true;
        // Distances to the nearer side fold the four corners into one, so a single ellipse test
        // serves them all. Both are 0 in a corner pixel.
        const int dx = std::min(x - shape.left, shape.right - 1 - x);
        const int dy = std::min(y - shape.top, shape.bottom - 1 - y);
        return !CutByCorner(dx, dy, rx, ry);
    };
    // Only the loop is clipped; the edge test still uses the whole shape. Otherwise a shape of
    // 0..10 clipped at 5 would get a false frame along the cut.
    const Rect area = Intersect(shape, clip_);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!inside(x, y)) continue;
            bool edge = false;
            // A pixel is frame when a step of up to the pen's width, left, right, up or down,
            // leaves the shape. With width 1, a 4 x 4 rectangle gets 12 frame pixels and 4 inside.
            // A frame of 0 skips the loop, leaving everything to the brush.
            for (int k = 1; k <= frame && !edge; ++k) {
                edge = !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
            }
            if (edge) {
                Plot(x, y, pen_.color);
            } else if (brush_.style == BrushStyle::Solid) {
                Plot(x, y, brush_.color);
            }
        }
    }
}

void PixelSurface::Rectangle(const Rect& r) {
    DrawShape(r, 0, 0);
}

void PixelSurface::RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) {
    DrawShape(r, ellipseWidth, ellipseHeight);
}

void PixelSurface::SetPixel(int x, int y, Rgb color) {
    Plot(x + origin_.x, y + origin_.y, color);
}

// The source position counts from the source's top left pixel; the source's own origin and clip
// rectangle are not consulted.
void PixelSurface::BitBlt(int x, int y, int cx, int cy, const Surface& source, int sx, int sy) {
    if (cx <= 0 || cy <= 0) return;
    // Destination in device coordinates, clipped; the source follows the same cut.
    const Rect wanted{x + origin_.x, y + origin_.y, x + origin_.x + cx, y + origin_.y + cy};
    Rect dst = Intersect(wanted, clip_);
    // Cutting 5 columns off the left must skip 5 source columns as well: with wanted.left -5, a
    // clip starting at 0 and sx 10, reading starts at column 15.
    int srcLeft = sx + (dst.left - wanted.left);
    int srcTop = sy + (dst.top - wanted.top);
    // Source pixels outside the source surface are not copied.
    if (srcLeft < 0) dst.left -= srcLeft, srcLeft = 0;
    if (srcTop < 0) dst.top -= srcTop, srcTop = 0;
    // Must follow the shifts above, as it uses the corrected left edges. With a source 20 wide and
    // srcLeft 15, at most 5 columns remain. A start past the source's end makes the width zero or
    // negative, which the next check catches before the cast to size_t.
    dst.right = std::min(dst.right, dst.left + (source.Width() - srcLeft));
    dst.bottom = std::min(dst.bottom, dst.top + (source.Height() - srcTop));
    if (dst.right <= dst.left || dst.bottom <= dst.top) return;

    const int rows = dst.Height();
    const auto columns = static_cast<std::size_t>(dst.Width());
    const Rgb* src = source.Bits();
    const auto srcWidth = static_cast<std::size_t>(source.Width());
    // When a surface is copied downwards onto itself, rows go from the last to the first;
    // otherwise moving down by one would overwrite row 1 before it is read and repeat row 0 all
    // the way. Overlap within a row is left to memmove.
    const bool bottomUp = &source == this && dst.top > srcTop;
    for (int i = 0; i < rows; ++i) {
        const int k = bottomUp ? rows - 1 - i : i;
        const Rgb* from = src + static_cast<std::size_t>(srcTop + k) * srcWidth + static_cast<std::size_t>(srcLeft);
        Rgb* to = pixels_.data() + static_cast<std::size_t>(dst.top + k) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(dst.left);
        std::memmove(to, from, columns * sizeof(Rgb));
    }
}

// Replaces the previous clip rectangle rather than narrowing it. The result is fixed in device
// pixels, so a later SetViewportOrg does not move it.
void PixelSurface::SetClipRect(const Rect& r) {
    const Rect n = Normalized(r);
    clip_ = Intersect(Rect{n.left + origin_.x, n.top + origin_.y, n.right + origin_.x, n.bottom + origin_.y},
                      Rect{0, 0, width_, height_});
}

void PixelSurface::ResetClip() {
    clip_ = Rect{0, 0, width_, height_};
}

// Converts back with the current origin: a clip of 0..10 set under origin 5 is stored as 5..15,
// and reads as 5..15 once the origin is 0 again.
Rect PixelSurface::GetClipBox() const {
    return Rect{clip_.left - origin_.x, clip_.top - origin_.y, clip_.right - origin_.x, clip_.bottom - origin_.y};
}

Point PixelSurface::SetViewportOrg(Point origin) {
    return std::exchange(origin_, origin);
}

BkMode PixelSurface::SetBkMode(BkMode mode) {
    return std::exchange(bkMode_, mode);
}
Rgb PixelSurface::SetBkColor(Rgb color) {
    return std::exchange(bkColor_, color);
}
Rgb PixelSurface::SetTextColor(Rgb color) {
    return std::exchange(textColor_, color);
}

Size PixelSurface::GetTextExtent(std::string_view text) {
    return MeasureText(font_, text);
}

// Shared by normal and disabled text, hence the colour and mode as parameters; the font and
// background colour come from the surface.
void PixelSurface::DrawText(int x, int y, std::string_view text, Rgb color, BkMode mode) {
    const TextInk& laid = LayOutText(font_, text);
    const Size size = laid.size;
    if (size.cx <= 0 || size.cy <= 0) return;
    const int left = x + origin_.x;
    const int top = y + origin_.y;
    if (mode == BkMode::Opaque) FillDevice(left, top, left + size.cx, top + size.cy, bkColor_);
    // Each glyph straight from its own coverage, cut to the text's extent and to the clip rectangle
    // (which lies within the surface); a glyph outside them is skipped.
    const int firstRow = std::max(0, clip_.top - top);
    // Rows and columns count from the text's top left corner. With the text starting 2 pixels
    // above the clip, firstRow is 2; text wholly outside leaves an empty range, and nothing is
    // drawn.
    const int endRow = std::min(size.cy, clip_.bottom - top);
    const int firstCol = std::max(0, clip_.left - left);
    const int endCol = std::min(size.cx, clip_.right - left);
    for (const GlyphInk& g : laid.glyphs) {
        const int from = std::max(firstCol, g.x);
        const int to = std::min(endCol, g.x + g.width);
        if (from >= to) continue;
        for (int row = firstRow; row < endRow; ++row) {
            // Indexing by the text's row means that each glyph's coverage must hold size.cy rows
            // of g.width bytes.
            const std::uint8_t* ink = g.ink + static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width);
            Rgb* out = pixels_.data() + static_cast<std::size_t>(top + row) * static_cast<std::size_t>(width_);
            for (int col = from; col < to; ++col) {
                // Any nonzero coverage takes the full colour; there is no blending.
                if (ink[col - g.x] != 0) out[left + col] = color;
            }
        }
    }
}

void PixelSurface::TextOut(int x, int y, std::string_view text) {
    DrawText(x, y, text, textColor_, bkMode_);
}

void PixelSurface::DrawDisabledText(int x, int y, std::string_view text, Size /*size*/) {
    // Both passes are transparent, whatever the surface's mode, because an opaque background under
    // the gray copy would wipe out the white one drawn first.
    DrawText(x + 1, y + 1, text, kDisabledHighlight, BkMode::Transparent);
    DrawText(x, y, text, kDisabledShadow, BkMode::Transparent);
}

std::unique_ptr<Surface> PixelSurfaceFactory::CreateSurface(int width, int height) {
    // The limit itself is still allowed.
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return nullptr;
    return std::make_unique<PixelSurface>(width, height);
}

}  // namespace nubo::draw
