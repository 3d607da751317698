/*
 * Paints a classic raised or pressed button face with a separator, an arrow and a colour swatch,
 * and lets a click change that colour. Attach comes first, since it names the parent window and
 * control the other steps work on. OnClicked runs the popup, which calls back to ScreenRect to
 * place itself; an accepted cell index is then looked up in the shared colour table, and
 * invalidating the control brings the new colour to DrawItem.
 */
#include "controls/ColorButton.h"

#include "platform/Platform.h"
#include "platform/WinTypes.h"

namespace nubo {
namespace {

void Line(Surface& dc, int x0, int y0, int x1, int y1) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

}  // namespace

// The popup's constructor only stores the reference to this button, which is not fully constructed
// yet.
CColorButton::CColorButton(Platform& platform) : popup(platform, *this) {}

void CColorButton::Attach(Window& parent, int id) {
    parent_ = &parent;
    id_ = id;
    parent.Items().SetControlEvents(id, this);
}

Rect CColorButton::ScreenRect() const {
    // Before Attach there is no control to measure, so the result is an empty rectangle.
    if (parent_ == nullptr) return Rect{};
    const Rect r = parent_->Items().GetRect(id_);
    const Point topLeft = parent_->ClientToScreen(Point{r.left, r.top});
    return Rect{topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()};
}

void CColorButton::DrawItem(const DrawItemInfo& item) {
    Surface& dc = item.surface;
    int L = item.rect.left, T = item.rect.top, R = item.rect.right, B = item.rect.bottom;
    const bool disabled = (item.state & ODS_DISABLED) != 0;
    const Brush colorBrush{BrushStyle::Solid, m_color};

    // With the null pen the fill stops one pixel short at the right and bottom; the edge lines
    // drawn next cover that strip.
    const Pen oldPen = dc.SelectPen(nullPen);
    const Brush oldBrush = dc.SelectBrush(faceBrush);
    dc.Rectangle(Rect{L, T, R, B});

    if ((item.state & ODS_SELECTED) == 0) {
        dc.SelectPen(blackPen);
        dc.MoveTo(L, B - 1);
        dc.LineTo(R - 1, B - 1);
        dc.LineTo(R - 1, T);
        dc.SelectPen(darkGrayPen);
        dc.MoveTo(L + 1, B - 2);
        dc.LineTo(R - 2, B - 2);
        dc.LineTo(R - 2, T + 1);
        // There is no MoveTo here: the white line goes on from (R - 2, T + 1), where the dark grey
        // one ended, so the order of these pens matters.
        dc.SelectPen(whitePen);
        dc.LineTo(L + 1, T + 1);
        dc.LineTo(L + 1, B - 2);
    } else {
        dc.SelectPen(darkGrayPen);
        dc.MoveTo(L, B - 1);
        dc.LineTo(L, T);
        dc.LineTo(R - 1, T);
        dc.SelectPen(whitePen);
        dc.MoveTo(R - 1, T - 1);
        dc.LineTo(R - 1, B - 1);
        dc.LineTo(L + 1, B - 1);
        dc.SelectPen(blackPen);
        dc.MoveTo(L + 1, B - 2);
        dc.LineTo(L + 1, T + 1);
        dc.LineTo(R - 2, T + 1);
        // Everything drawn from here on uses the shifted edges, which makes the content appear to
        // sink with the pressed face.
        ++L, ++T, ++R, ++B;
    }

    dc.SelectPen(whitePen);
    Line(dc, R - 10, T + 4, R - 10, B - 4);
    dc.SelectPen(darkGrayPen);
    Line(dc, R - 11, T + 4, R - 11, B - 4);

    dc.SelectPen(disabled ? darkGrayPen : blackPen);
    const int M = B / 2;
    // LineTo leaves out its end point, so the arrow's rows are 5, 3 and 1 pixels wide, all centred
    // on column R - 6.
    Line(dc, R - 4, M - 1, R - 9, M - 1);
    Line(dc, R - 5, M, R - 8, M);
    if (disabled) {
        dc.SetPixel(R - 4, M - 1, 0xFFFFFF);
        dc.SetPixel(R - 5, M, 0xFFFFFF);
        dc.SetPixel(R - 6, M + 1, 0xFFFFFF);
    } else {
        dc.SetPixel(R - 6, M + 1, 0x000000);
        // The black pen is still selected, so the swatch gets a black outline. A disabled button
        // shows no swatch.
        dc.SelectBrush(colorBrush);
        dc.Rectangle(Rect{L + 5, T + 4, R - 15, B - 4});
    }

    if ((item.state & ODS_FOCUS) != 0) {
        for (int x = L + 3; x < R - 4; x += 2) {
            dc.SetPixel(x, T + 3, 0x000000);
            dc.SetPixel(x, B - 4, 0x000000);
        }
        for (int y = T + 3; y < B - 4; y += 2) {
            dc.SetPixel(L + 3, y, 0x000000);
            dc.SetPixel(R - 4, y, 0x000000);
        }
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void CColorButton::OnClicked() {
    // An OK can arrive before any cell was ever chosen; m_selected is then -1 and must not be used
    // as an index.
    if (popup.DoModal() == IDOK && popup.m_selected >= 0) {
        m_color = PopupColors()[static_cast<std::size_t>(popup.m_selected)];
        if (parent_ != nullptr) parent_->Items().InvalidateControl(id_);
    }
}

}  // namespace nubo
