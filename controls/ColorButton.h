#pragma once
// An owner-drawn push button showing a colour swatch and a drop-down arrow; a click opens the
// colour popup and takes the colour chosen there.
#include "controls/ColorPopup.h"
#include "platform/Controls.h"
#include "platform/Surface.h"

namespace nubo {

struct Platform;
class Window;

class CColorButton : public ControlEvents {
public:
    explicit CColorButton(Platform& platform);
    ~CColorButton() override = default;
    CColorButton(const CColorButton&) = delete;
    CColorButton& operator=(const CColorButton&) = delete;

    // Binds button `id` of `parent` and makes it owner-drawn.
    void Attach(Window& parent, int id);
    void DrawItem(const DrawItemInfo& item) override;
    // The button's click, which its dialog hands on: runs the popup and takes its choice.
    void OnClicked();
    // The button's rectangle in screen pixels.
    Rect ScreenRect() const;

    Rgb m_color = 0xFFFFFF;
    Pen blackPen{PenStyle::Solid, 1, 0x000000};
    Pen darkGrayPen{PenStyle::Solid, 1, 0x808080};
    Pen whitePen{PenStyle::Solid, 1, 0xFFFFFF};
    // The classic button face; system colour changes during the run are not followed.
    Brush faceBrush{BrushStyle::Solid, MakeRgb(192, 192, 192)};
    Brush hollowBrush{BrushStyle::Null, 0};
    Pen nullPen{PenStyle::Null, 0, 0};
    CColorPopup popup;

private:
    Window* parent_ = nullptr;
    int id_ = 0;
};

}  // namespace nubo
