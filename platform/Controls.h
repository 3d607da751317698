#pragma once
// Child controls of a window, addressed by their template ids.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace nubo {

struct FontSpec {
    std::string face;
    int tenthsOfPoint = 0;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

class Surface;

// Item state flags of an owner-drawn control.
inline constexpr std::uint32_t ODS_SELECTED = 0x0001;
inline constexpr std::uint32_t ODS_DISABLED = 0x0004;
inline constexpr std::uint32_t ODS_FOCUS = 0x0010;
inline constexpr std::uint32_t ODS_HOTLIGHT = 0x0040;

// The platform's owner-draw request: draw the control `id` into `surface` within `rect`.
struct DrawItemInfo {
    int id = 0;
    Surface& surface;
    Rect rect;
    std::uint32_t state = 0;
};

// Mouse-tracking requests.
inline constexpr std::uint32_t TME_HOVER = 0x0001;
inline constexpr std::uint32_t TME_LEAVE = 0x0002;

// What a control drawn by the program hears from the platform. A control with events is
// owner-drawn: the platform asks it to draw through DrawItem (buttons) or OnPaint (others).
class ControlEvents {
public:
    virtual ~ControlEvents() = default;
    virtual void DrawItem(const DrawItemInfo& /*item*/) {}
    virtual void OnPaint(int /*id*/) {}
    virtual void OnMouseMove(int /*id*/, Point /*client*/) {}
    virtual void OnMouseHover(int /*id*/) {}
    virtual void OnMouseLeave(int /*id*/) {}
    virtual void OnButtonDown(int /*id*/, Point /*client*/) {}
    virtual void OnButtonUp(int /*id*/, Point /*client*/) {}
    virtual void OnFocus(int /*id*/, bool /*gained*/) {}
};

class Controls {
public:
    virtual ~Controls() = default;

    virtual void SetText(int id, std::string_view text) = 0;
    virtual std::string GetText(int id) = 0;

    virtual void Enable(int id, bool enabled) = 0;
    virtual bool IsEnabled(int id) = 0;
    virtual void Show(int id, bool shown) = 0;
    virtual bool IsShown(int id) = 0;
    virtual void SetCheck(int id, int state) = 0;
    virtual int GetCheck(int id) = 0;

    // Client-area rectangle of the control, in pixels.
    virtual Rect GetRect(int id) = 0;
    virtual void Move(int id, const Rect& r) = 0;
    virtual void SetFont(int id, const FontSpec& font) = 0;

    // Progress bars.
    virtual void SetBarRange(int id, int low, int high) = 0;
    virtual void SetBarPos(int id, int pos) = 0;
    virtual int GetBarPos(int id) = 0;
    virtual void SetBarColor(int id, Rgb color) = 0;
    virtual void SetBarBkColor(int id, Rgb color) = 0;

    // Sliders (trackbars): the position is kept inside the range. A platform whose sliders share the
    // progress bars' calls keeps these defaults.
    virtual void SetSliderRange(int id, int low, int high) { SetBarRange(id, low, high); }
    virtual void SetSliderPos(int id, int pos) { SetBarPos(id, pos); }
    virtual int GetSliderPos(int id) { return GetBarPos(id); }

    // Redraws the window's controls after a round of text changes.
    virtual void Refresh() = 0;

    // --- Controls drawn by the program (defaults do nothing) ---
    // Makes the control owner-drawn with `events` (nullptr gives it back to the platform).
    virtual void SetControlEvents(int /*id*/, ControlEvents* /*events*/) {}
    // The control shows these pixels (nullptr: none); the surface must outlive the attachment.
    virtual void AttachSurface(int /*id*/, const Surface* /*surface*/) {}
    // Asks for a repaint of the whole control at the platform's next opportunity.
    virtual void InvalidateControl(int /*id*/) {}
    // Only `area` of the attached surface (its own pixels) changed, and the surface already shows it.
    virtual void InvalidateControlRect(int id, const Rect& /*area*/) { InvalidateControl(id); }
    // The attached surface's pixels in `area` moved `dx` to the right (negative: left); the surface
    // already shows the move. What moved in is told apart with InvalidateControlRect.
    virtual void ScrollControl(int id, const Rect& /*area*/, int /*dx*/) { InvalidateControl(id); }
    // Requests hover (after hoverMs of rest) and leave notifications; false when refused.
    virtual bool TrackMouseEvent(int /*id*/, std::uint32_t /*flags*/, std::uint32_t /*hoverMs*/) { return false; }
    // Puts a push button into its pressed state and gives it the mouse capture: the button
    // reports a click when the mouse button next goes up over it.
    virtual void PressButton(int /*id*/) {}
    // The control with the keyboard focus, 0 for none.
    virtual int GetFocus() { return 0; }
};

}  // namespace nubo
