#pragma once
// Our own pixel code behind the drawing port, the same for the simulated and the real platform.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Surface.h"

namespace nubo::draw {

// Larger surfaces are refused rather than allocated.
inline constexpr int kMaxSurfaceSide = 16384;

class PixelSurface final : public Surface {
public:
    PixelSurface(int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const Rgb* Bits() const override { return pixels_.data(); }
    Rgb GetPixel(int x, int y) const override;

    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    FontSpec SelectFont(const FontSpec& font) override;

    Point MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FillRect(const Rect& r, Rgb color) override;
    void Rectangle(const Rect& r) override;
    void RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) override;
    void SetPixel(int x, int y, Rgb color) override;
    void BitBlt(int x, int y, int cx, int cy, const Surface& source, int sx, int sy) override;

    void SetClipRect(const Rect& r) override;
    void ResetClip() override;
    Rect GetClipBox() const override;
    Point SetViewportOrg(Point origin) override;

    BkMode SetBkMode(BkMode mode) override;
    Rgb SetBkColor(Rgb color) override;
    Rgb GetBkColor() const override { return bkColor_; }
    Rgb SetTextColor(Rgb color) override;

    Size GetTextExtent(std::string_view text) override;
    void TextOut(int x, int y, std::string_view text) override;
    void DrawDisabledText(int x, int y, std::string_view text, Size size) override;

private:
    // Device-coordinate helpers; everything is clipped here.
    void Plot(int x, int y, Rgb color);
    void FillDevice(int left, int top, int right, int bottom, Rgb color);
    void StampPen(int x, int y);
    void DrawShape(const Rect& r, int ellipseWidth, int ellipseHeight);
    void DrawText(int x, int y, std::string_view text, Rgb color, BkMode mode);

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
    Rect clip_;  // device coordinates, within the surface
    Point origin_;
    Point position_;  // logical
    Pen pen_{PenStyle::Solid, 1, 0};
    Brush brush_{BrushStyle::Solid, 0xFFFFFF};
    FontSpec font_{"MS Sans Serif", 80};
    BkMode bkMode_ = BkMode::Opaque;
    Rgb bkColor_ = 0xFFFFFF;
    Rgb textColor_ = 0;
};

class PixelSurfaceFactory final : public SurfaceFactory {
public:
    std::unique_ptr<Surface> CreateSurface(int width, int height) override;
};

// The coverage of a text in a font: 1 where a glyph inks the pixel.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;
};

// A text's glyphs set side by side at their advances: where each inks, from the text's left, in
// rows of `width` (the text's height of them). The text's coverage is their union, cut to its extent.
struct GlyphInk {
    int x = 0;
    int width = 0;
    const std::uint8_t* ink = nullptr;
};
struct TextInk {
    Size size;
    std::vector<GlyphInk> glyphs;
};

// Done by the font engine (TextRaster.cpp).
Size MeasureText(const FontSpec& font, std::string_view text);
TextMask RasterizeText(const FontSpec& font, std::string_view text);
// Valid until the next call on the same thread.
const TextInk& LayOutText(const FontSpec& font, std::string_view text);
// How many columns from the left the two texts ink alike: those of their common beginning that no
// glyph after it reaches.
int SameLeadingColumns(const FontSpec& font, std::string_view a, std::string_view b);
// How many glyphs the process has drawn through the font engine so far: each is drawn once per font.
std::size_t GlyphsMade();
// The installed family that stands in for `face`.
std::string ResolveFontFace(std::string_view face);
// The family and the pixel size (at 96 dots per inch) that `face` at a size in tenths of a point is
// drawn in; the one choice of fonts for drawn texts and for the dialogs' own widgets.
struct ResolvedFont {
    std::string family;
    int pixels = 0;
};
ResolvedFont ResolveFont(std::string_view face, int tenthsOfPoint);

// Writes the surface as a PNG file; false when it cannot be written.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace nubo::draw
