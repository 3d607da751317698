/*
 * Paints a rounded button with a vertical gradient, a coloured frame for focus or hover, and a
 * centred caption. The mouse handlers only change the hover state and invalidate the control;
 * DrawItem then picks the colours from that state and the item's flags. Attach must supply the
 * surface factory first, as nothing is drawn without it.
 */
#include "controls/XPButton.h"

#include <string>

#include "controls/OffscreenDC.h"

namespace nubo {

// Both objects are kept by pointer and not owned, so they must outlive their use here.
void CXPButton::Attach(Controls& items, int id, SurfaceFactory& surfaces) {
    items_ = &items;
    surfaces_ = &surfaces;
    id_ = id;
    items.SetControlEvents(id, this);
}

// Expects i from 0 to 63, which keeps each channel within a byte. At 63, Hot gives (243, 224, 192)
// and Normal gives (224, 224, 234).
Rgb CXPButton::RampColor(Ramp ramp, int i) {
    const auto c = [](int v) { return static_cast<std::uint8_t>(v); };
    if (ramp == Ramp::Hot) return MakeRgb(c(255 - i / 5), c(255 - i / 2), c(255 - i));
    return MakeRgb(c(255 - i / 2), c(255 - i / 2), c(255 - i / 3));
}

void CXPButton::DrawItem(const DrawItemInfo& item) {
    if (surfaces_ == nullptr) return;
    // The finished picture is copied when this object goes out of scope, so all drawing below must
    // go through dc.
    COffscreenDC offscreen(item.surface, *surfaces_);
    Surface& dc = offscreen.DC();
    // The whole clip box is copied back, so the area outside the rounded corners needs the
    // target's background colour too.
    dc.FillRect(dc.GetClipBox(), item.surface.GetBkColor());

    const Rect r = item.rect;
    const std::uint32_t state = item.state;
    const std::string caption = items_ == nullptr ? std::string() : items_->GetText(item.id);

    const Pen oldPen = dc.SelectPen(penBorder);
    const Brush oldBrush = dc.SelectBrush(Brush{BrushStyle::Solid, 0xFFFFFF});
    dc.RoundRect(r, 2, 2);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);

    // Must be set before DrawFrame, which reads it to choose its pens.
    focused = (state & ODS_FOCUS) != 0 ? 1 : 0;
    const Rect inner{r.left + kEdgeWidth, r.top + kEdgeHeight, r.right - kEdgeWidth, r.bottom - kEdgeHeight};
    FillGradient(dc, inner);
    if (focused != 0 || hover != 0) DrawFrame(dc, inner);

    if (!caption.empty()) {
        const FontSpec oldFont = dc.SelectFont(font);
        const Size extent = dc.GetTextExtent(caption);
        // With inner edges 3 and 73 and a caption 40 wide, x is 38 - 20 = 18; a pressed button
        // moves it to 19.
        int x = (inner.left + inner.right) / 2 - extent.cx / 2;
        int y = (inner.top + inner.bottom) / 2 - extent.cy / 2;
        if ((state & ODS_SELECTED) != 0) ++x, ++y;
        const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
        if ((state & ODS_DISABLED) != 0) {
            dc.DrawDisabledText(x, y, caption, extent);
        } else {
            dc.TextOut(x, y, caption);
        }
        dc.SetBkMode(oldMode);
        dc.SelectFont(oldFont);
    }
}

void CXPButton::FillGradient(Surface& dc, const Rect& inner) const {
    const int h = inner.Height();
    const Ramp ramp = hover != 0 ? Ramp::Hot : Ramp::Normal;
    for (int k = 0; k < h; ++k) {
        // For a height of 20 the rows use steps 0, 3, 6 and so on up to 59. A height of zero or
        // less skips the loop, so there is no division by zero.
        dc.FillRect(Rect{inner.left, inner.top + k, inner.right, inner.top + k + 1}, RampColor(ramp, 63 * k / h));
    }
}

void CXPButton::DrawFrame(Surface& dc, const Rect& r) const {
    // Hover wins over focus: a focused button under the mouse gets the hot pens.
    const bool focusLook = focused != 0 && hover == 0;
    const Pen& left = focusLook ? penFocusLeft : penHotLeft;
    const Pen& top = focusLook ? penFocusTop : penHotTop;
    const Pen& right = focusLook ? penFocusRight : penHotRight;
    const Pen& bottom = focusLook ? penFocusBottom : penHotBottom;

    const Pen oldPen = dc.SelectPen(left);
    const Point oldPosition = dc.MoveTo(r.left, r.bottom - 1);
    dc.LineTo(r.left, r.top);
    dc.SelectPen(right);
    dc.MoveTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.right - 1, r.top);
    dc.SelectPen(top);
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.SelectPen(bottom);
    dc.MoveTo(r.left, r.bottom);
    dc.LineTo(r.right, r.bottom);
    dc.SelectPen(oldPen);
    // The drawing position is restored along with the pen, so the caller's surface state is
    // unchanged.
    dc.MoveTo(oldPosition.x, oldPosition.y);
}

void CXPButton::OnMouseMove(int id, Point /*client*/) {
    // Mouse moves arrive in a stream, so tracking is requested once per visit. If the request
    // fails, the flag stays 0 and the next move tries again.
    if (tracking == 0 && items_ != nullptr) tracking = items_->TrackMouseEvent(id, TME_HOVER | TME_LEAVE, 1) ? 1 : 0;
}

void CXPButton::OnMouseHover(int id) {
    hover = 1;
    if (items_ != nullptr) items_->InvalidateControl(id);
}

void CXPButton::OnMouseLeave(int id) {
    // Lets the next mouse move request tracking again; without this, hover would work only once.
    tracking = 0;
    hover = 0;
    if (items_ != nullptr) items_->InvalidateControl(id);
}

}  // namespace nubo
