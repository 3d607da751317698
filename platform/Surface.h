#pragma once
// The drawing port: a 32-bit pixel surface with the window system's drawing rules (a line leaves
// out its end point, inside-frame pens, a null pen shrinks a filled shape by one pixel at the right
// and bottom), and the factory of memory surfaces. Coordinates are logical: device = logical + origin.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Geometry.h"

namespace nubo {

enum class PenStyle { Solid, InsideFrame, Null };
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Rgb color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Rgb color = 0xFFFFFF;
    friend bool operator==(const Brush&, const Brush&) = default;
};

enum class BkMode { Opaque, Transparent };

struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

inline constexpr Rgb kInvalidColor = 0xFFFFFFFF;

class Surface {
public:
    virtual ~Surface() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Row by row from the top, Width() pixels a row, each 0x00BBGGRR.
    virtual const Rgb* Bits() const = 0;
    // The pixel at device coordinates, or kInvalidColor outside the surface.
    virtual Rgb GetPixel(int x, int y) const = 0;

    // Each Select returns what was selected before.
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual FontSpec SelectFont(const FontSpec& font) = 0;

    virtual Point MoveTo(int x, int y) = 0;
    // Draws from the current position up to, not including, (x, y), which becomes the position.
    virtual void LineTo(int x, int y) = 0;
    virtual void FillRect(const Rect& r, Rgb color) = 0;
    // Outline with the current pen, inside with the current brush; a null pen fills to right-1, bottom-1.
    virtual void Rectangle(const Rect& r) = 0;
    virtual void RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) = 0;
    virtual void SetPixel(int x, int y, Rgb color) = 0;
    // Copies (sx, sy, cx, cy) of `source` (which may be this surface) to (x, y).
    virtual void BitBlt(int x, int y, int cx, int cy, const Surface& source, int sx, int sy) = 0;

    // Drawing stays within the clip rectangle (logical coordinates; the whole surface by default).
    virtual void SetClipRect(const Rect& r) = 0;
    virtual void ResetClip() = 0;
    virtual Rect GetClipBox() const = 0;
    virtual Point SetViewportOrg(Point origin) = 0;

    virtual BkMode SetBkMode(BkMode mode) = 0;
    virtual Rgb SetBkColor(Rgb color) = 0;
    virtual Rgb GetBkColor() const = 0;
    virtual Rgb SetTextColor(Rgb color) = 0;

    // Text in the selected font; opaque mode fills the text's extent with the background colour.
    virtual Size GetTextExtent(std::string_view text) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // The disabled (embossed) look: a white copy one pixel right and down, under a gray one.
    virtual void DrawDisabledText(int x, int y, std::string_view text, Size size) = 0;
};

// Makes memory surfaces (the compatible-context-and-bitmap pair of the window system).
class SurfaceFactory {
public:
    virtual ~SurfaceFactory() = default;
    // A white surface, or nullptr when the size is empty or too large.
    virtual std::unique_ptr<Surface> CreateSurface(int width, int height) = 0;
};

}  // namespace nubo
