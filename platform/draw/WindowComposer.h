#pragma once
// A window's whole client area drawn as one surface: the dialog face, the static texts, the gauges,
// the frame and group outlines, the graph's pixels in their sunken border and the buttons' own
// pixels. Only the rectangles of controls that changed are drawn again.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/draw/PixelSurface.h"
#include "resources/Dialogs.h"

namespace nubo::draw {

// The colours of the desktop's dialogs, which the window's controls share.
inline constexpr Rgb kDialogFace = MakeRgb(239, 239, 239);
inline constexpr Rgb kDialogText = MakeRgb(0, 0, 0);
inline constexpr Rgb kFrameGrey = MakeRgb(128, 128, 128);
inline constexpr Rgb kPanelShadow = MakeRgb(159, 159, 159);
inline constexpr Rgb kPanelLight = MakeRgb(255, 255, 255);
inline constexpr Rgb kDefaultBar = MakeRgb(0, 0, 128);
inline constexpr Rgb kDefaultBarBack = MakeRgb(255, 255, 255);

// What a control looks like, in client pixels.
struct ComposedControl {
    ControlKind kind = ControlKind::Static;
    Rect rect;
    std::string text;
    FontSpec font;
    std::uint32_t styles = 0;
    bool shown = true;
    bool enabled = true;
    int barLow = 0;
    int barHigh = 100;
    int barPos = 0;
    Rgb barColor = kDefaultBar;
    Rgb barBkColor = kDefaultBarBack;
    // The graph's attached surface, or an owner-drawn button's face; null for none.
    const Surface* pixels = nullptr;
    friend bool operator==(const ComposedControl&, const ComposedControl&) = default;
};

// The text a static shows: "&&" is one ampersand, a single "&" marks the mnemonic and is not shown.
std::string ShownStaticText(std::string_view text, std::uint32_t styles);

// The filled width of a gauge of `width` pixels; a position at or below the range shows none.
int FilledWidth(int low, int high, int pos, int width);

// Pixels of `area` that moved `dx` to the right (negative: left) within it.
struct ScrolledArea {
    Rect area;
    int dx = 0;
    friend bool operator==(const ScrolledArea&, const ScrolledArea&) = default;
};

// What one composition changed: first the moves, in order, then the rectangles drawn anew. The
// pixels before it, with the moves replayed and the drawn rectangles copied over, are the pixels after.
struct ComposedFrame {
    std::vector<ScrolledArea> scrolls;
    std::vector<Rect> drawn;
};

// Sizes and rectangles are logical pixels; the surface holds `scale` device pixels for each, with
// texts, outlines and gauges drawn at that resolution and the program's own surfaces (the graph,
// the buttons' faces) grown by whole pixels.
class WindowComposer {
public:
    // Whether the surface's memory is taken at once or only at the first composition.
    enum class Storage { Now, WhenComposed };
    WindowComposer(int width, int height, int scale = 1, Storage storage = Storage::Now);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Scale() const { return scale_; }
    // A new size or scale draws everything again.
    void Resize(int width, int height, int scale = 1);
    // Gives the surface's memory back while nobody looks at the pixels; the next composition takes it
    // again and draws everything, reported as drawn whole.
    void ReleasePixels();
    bool HoldsPixels() const { return holds_; }

    // Controls stack in the order they are added: a later one is drawn over an earlier one.
    void Add(int id, const ComposedControl& control);
    const ComposedControl* Find(int id) const;
    // The control's new state; its old and new rectangles are drawn again when anything changed.
    void Set(int id, const ComposedControl& control);
    // The pixels the control shows were drawn again.
    void Invalidate(int id);
    void InvalidateAll();
    // Only `area` of the pixels the control shows (in their own coordinates) was drawn again.
    void InvalidatePixels(int id, const Rect& area);
    // The pixels the control shows moved `dx` to the right within `area` (their own coordinates): the
    // window's pixels there move along, with what waited to be drawn, and only the strip left behind
    // waits to be drawn. Where anything covers the area it is drawn again instead.
    void ScrollPixels(int id, const Rect& area, int dx);

    // The rectangles waiting to be drawn, disjoint from each other.
    const std::vector<Rect>& Dirty() const { return dirty_; }
    // Draws what waits and hands back the rectangles that changed (logical), moved or drawn, for presentation.
    std::vector<Rect> Compose();
    // Draws what waits and hands back the moves and the rectangles drawn since the last composition:
    // each as drawn, or cut to the pixels in it that now differ (none left: not handed back).
    enum class Report { Drawn, Differing };
    ComposedFrame ComposeFrame(Report report = Report::Drawn);
    // Device pixels (none while released).
    const PixelSurface& Pixels() const { return surface_; }

    // The topmost shown control of `kind` under `p`, or kNoId.
    int ControlAt(Point p, ControlKind kind) const;
    // Ids in stacking order.
    const std::vector<int>& Order() const { return order_; }

private:
    struct Entry {
        int id;
        ComposedControl control;
        int inkWidth = -1;  // InkWidth(control) once measured
    };
    Entry* FindEntry(int id);
    // Takes the surface's memory; false when it was held already.
    bool HoldPixels();
    void MarkDirty(const Rect& r);
    // Where the pixels control `c` shows begin, and the part of the window they may reach (logical).
    static Point PixelsOrigin(const ComposedControl& c);
    static Rect PixelsArea(const ComposedControl& c);
    void Draw(const Rect& area);
    // Draws `area` and cuts it to the pixels that changed.
    Rect DrawDiffering(const Rect& area);
    // Whether `c` paints every pixel of `logical` itself.
    static bool Covers(const ComposedControl& c, const Rect& logical);
    void DrawControl(const ComposedControl& c, const Rect& area);

    Rect Device(const Rect& r) const;
    // The font drawn at the device scale: no wider than `scale_` times the font at unit scale, so that
    // a text that fits its control fits it at any scale.
    FontSpec DeviceFont(const FontSpec& font);
    // How far from its left the text of static `c` may ink (logical pixels).
    int InkWidth(const ComposedControl& c);
    // The height of a line of text in `font` (device pixels), measured once.
    int LineHeight(const FontSpec& font);
    // `source` grown `scale_` times into the device rectangle at `at`, within the clip.
    void Blit(const Surface& source, Point at, int width, int height, const Rect& clip);

    int width_;
    int height_;
    int scale_;
    bool holds_;
    PixelSurface surface_;
    std::vector<Entry> entries_;
    std::vector<int> order_;
    std::vector<Rect> dirty_;
    std::vector<ScrolledArea> scrolls_;
    std::vector<Rgb> before_;  // a drawn rectangle's pixels before it was drawn
    std::vector<std::pair<FontSpec, FontSpec>> deviceFonts_;
    std::vector<std::pair<FontSpec, int>> lineHeights_;
};

}  // namespace nubo::draw
