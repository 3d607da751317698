#pragma once
// The themed push button of the program's dialogs: a rounded black border, a vertical gradient,
// a warm frame under the mouse or a cool one with the focus, and the caption in 8-point Verdana.
#include <cstdint>

#include "platform/Controls.h"
#include "platform/Surface.h"

namespace nubo {

class CXPButton : public ControlEvents {
public:
    CXPButton() = default;
    CXPButton(const CXPButton&) = delete;
    CXPButton& operator=(const CXPButton&) = delete;
    ~CXPButton() override = default;

    // Binds the button control `id` and makes it owner-drawn.
    void Attach(Controls& items, int id, SurfaceFactory& surfaces);

    void DrawItem(const DrawItemInfo& item) override;
    void OnMouseMove(int id, Point client) override;
    void OnMouseHover(int id) override;
    void OnMouseLeave(int id) override;

    void FillGradient(Surface& dc, const Rect& inner) const;
    void DrawFrame(Surface& dc, const Rect& r) const;
    // Colour index i (0 to 63) of the normal or the hot ramp.
    enum class Ramp { Normal, Hot };
    static Rgb RampColor(Ramp ramp, int i);

    // The system's three-dimensional edge, in pixels.
    static constexpr int kEdgeWidth = 2;
    static constexpr int kEdgeHeight = 2;

    Pen penBorder{PenStyle::InsideFrame, 1, MakeRgb(0, 0, 0)};
    Pen penHotLeft{PenStyle::InsideFrame, 3, MakeRgb(250, 196, 88)};
    Pen penHotTop{PenStyle::InsideFrame, 2, MakeRgb(252, 210, 121)};
    Pen penHotRight{PenStyle::InsideFrame, 3, MakeRgb(251, 202, 106)};
    Pen penHotBottom{PenStyle::InsideFrame, 2, MakeRgb(229, 151, 0)};
    Pen penFocusLeft{PenStyle::InsideFrame, 3, MakeRgb(153, 198, 252)};
    Pen penFocusTop{PenStyle::InsideFrame, 2, MakeRgb(162, 201, 255)};
    Pen penFocusRight{PenStyle::InsideFrame, 3, MakeRgb(162, 189, 252)};
    Pen penFocusBottom{PenStyle::InsideFrame, 2, MakeRgb(162, 201, 255)};
    std::uint32_t hover = 0;
    std::uint32_t tracking = 0;
    std::uint32_t focused = 0;
    FontSpec font{"Verdana", 80};

private:
    Controls* items_ = nullptr;
    SurfaceFactory* surfaces_ = nullptr;
    int id_ = 0;
};

}  // namespace nubo
