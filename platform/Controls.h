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
    virtual void Move(int id, const Rect& r, bool repaint) = 0;
    virtual void SetFont(int id, const FontSpec& font, bool redraw) = 0;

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
};

}  // namespace nubo
