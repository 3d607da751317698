// The chart in pixels through the program's own drawing code; text through its font engine.
#include "platform/draw/PixelSurface.h"
#include "report/Chart.h"

namespace nubo::report {
namespace {

void HorizontalLine(Surface& s, int x1, int x2, int y, Rgb colour) {
    // A rectangle's bottom and right edges lie outside it, so y + 1 makes a line one pixel thick.
    s.FillRect(Rect{x1, y, x2, y + 1}, colour);
}

// anchor 0 puts the text's left edge at x, 1 its middle, and any other value its right edge. y is
// the vertical middle, unlike the SVG's baseline, so the two drawings use different offsets for
// the same label.
void TextAt(Surface& s, int x, int y, std::string_view text, int anchor) {
    const Size size = s.GetTextExtent(text);
    const int left = anchor == 0 ? x : anchor == 1 ? x - size.cx / 2 : x - size.cx;
    s.TextOut(left, y - size.cy / 2, text);
}

}  // namespace

bool WriteChartPng(const Chart& c, const std::string& path) {
    // A chart with no area or one larger than a surface may be is refused before the surface is
    // created.
    if (c.width <= 0 || c.height <= 0 || c.width > draw::kMaxSurfaceSide || c.height > draw::kMaxSurfaceSide) {
        return false;
    }
    draw::PixelSurface s(c.width, c.height);
    s.FillRect(Rect{0, 0, c.width, c.height}, MakeRgb(255, 255, 255));
    s.SelectFont(FontSpec{"MS Sans Serif", 80});
    // Without this, each text would paint a background box behind its letters.
    s.SetBkMode(BkMode::Transparent);
    s.SetTextColor(MakeRgb(0, 0, 0));
    TextAt(s, c.plot.left, 12, c.title, 0);
    s.FillRect(Rect{c.plot.left, 24, c.plot.left + 10, 34}, c.colours.received);
    TextAt(s, c.plot.left + 14, 29, c.receivedName, 0);
    s.FillRect(Rect{c.plot.left + 110, 24, c.plot.left + 120, 34}, c.colours.sent);
    TextAt(s, c.plot.left + 124, 29, c.sentName, 0);
    for (const ChartTick& tick : c.ticks) {
        HorizontalLine(s, c.plot.left, c.plot.right, tick.y, c.colours.grid);
        TextAt(s, c.plot.left - 6, tick.y, tick.label, 2);
    }
    for (const ChartBar& bar : c.bars) {
        if (bar.receivedBox.Height() > 0) s.FillRect(bar.receivedBox, c.colours.received);
        if (bar.sentBox.Height() > 0) s.FillRect(bar.sentBox, c.colours.sent);
    }
    // The test for no bars avoids a division by zero, as this stands outside the loop.
    const int pitch = c.bars.empty() ? 0 : c.plot.Width() / static_cast<int>(c.bars.size());
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
        if (c.bars[i].label.empty()) continue;
        TextAt(s, c.plot.left + static_cast<int>(i) * pitch + pitch / 2, c.plot.bottom + 14, c.bars[i].label, 1);
    }
    // The vertical axis lies one pixel left of the plot, clear of the first bar, and runs one row
    // further down to meet the horizontal axis in the corner.
    s.FillRect(Rect{c.plot.left - 1, c.plot.top, c.plot.left, c.plot.bottom + 1}, c.colours.axis);
    HorizontalLine(s, c.plot.left - 1, c.plot.right, c.plot.bottom, c.colours.axis);
    return draw::WritePng(s, path);
}

}  // namespace nubo::report
