/*
 * Keeps a window's controls in stacking order and repaints just the parts of one shared surface
 * that need it. Changes to controls go through MarkDirty, which collects logical rectangles that
 * never overlap, while ScrollPixels shifts pixels already on the surface and records the move.
 * ComposeFrame takes over both lists, leaves them empty, and has Draw paint the face and then each
 * control that meets a rectangle. Rectangles stay logical until Device multiplies them by the
 * scale just before pixels are touched. Set, InkWidth and DrawControl must agree on what a control
 * inks, because a dirty rectangle that is too small leaves old pixels behind.
 */
#include "platform/draw/WindowComposer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace nubo::draw {
namespace {

// Rectangles are half open, so equal edges already mean no pixels. Inverted edges count as empty
// too, which lets callers test the raw result of Intersect.
bool Empty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Disjoint inputs give inverted edges rather than a zero rectangle: spans 0 to 10 and 20 to 30
// give left 20, right 10. Check the result with Empty before relying on its size.
Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The bounding box of both, which may include pixels that neither input holds.
Rect Union(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// A sunken panel's border of `w` pixels: shadow above and to the left, light below and to the right.
void SunkenBorder(Surface& s, const Rect& r, int w) {
    s.FillRect(Rect{r.left, r.top, r.right, r.top + w}, kPanelShadow);
    s.FillRect(Rect{r.left, r.top, r.left + w, r.bottom}, kPanelShadow);
    s.FillRect(Rect{r.left + w, r.bottom - w, r.right, r.bottom}, kPanelLight);
    s.FillRect(Rect{r.right - w, r.top + w, r.right, r.bottom}, kPanelLight);
}

void Outline(Surface& s, const Rect& r, Rgb colour, int w) {
    s.FillRect(Rect{r.left, r.top, r.right, r.top + w}, colour);
    s.FillRect(Rect{r.left, r.bottom - w, r.right, r.bottom}, colour);
    s.FillRect(Rect{r.left, r.top, r.left + w, r.bottom}, colour);
    s.FillRect(Rect{r.right - w, r.top, r.right, r.bottom}, colour);
}

void Text(Surface& s, int x, int y, std::string_view text, bool enabled) {
    if (enabled) {
        s.TextOut(x, y, text);
    } else {
        s.DrawDisabledText(x, y, text, s.GetTextExtent(text));
    }
}

// The lines a static tall enough for more than one shows: words wrapped at the control's width.
std::vector<std::string> WrappedLines(Surface& s, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    // Using <= gives an empty text one pass and still ends the loop, since the last word sets `at`
    // to size + 1. An empty text therefore yields one empty line.
    while (at <= text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word wider than the control still gets a line of its own, because an empty line
        // accepts whatever comes first. The clip set in DrawControl cuts off the excess.
        if (!line.empty() && s.GetTextExtent(longer).cx > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    // The last line is still being gathered when the words run out, so it is added here.
    lines.push_back(line);
    return lines;
}

}  // namespace

std::string ShownStaticText(std::string_view text, std::uint32_t styles) {
    if ((styles & style::NoPrefix) != 0) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // Skipping the second ampersand keeps it from being read as a new marker: "Save &&
            // E&xit" becomes "Save & Exit". A lone "&" at the end of the text is dropped.
            if (i + 1 < text.size() && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Positions above the range count as full, and the division rounds down: for 0 to 100 in 30
// pixels, position 50 gives 15 and position 1 gives 0. An empty or reversed range returns 0 before
// it could divide by zero. The 64-bit arithmetic keeps high - low from overflowing an int.
int FilledWidth(int low, int high, int pos, int width) {
    if (high <= low || pos <= low) return 0;
    const long long span = static_cast<long long>(high) - low;
    const long long done = static_cast<long long>(std::min(pos, high)) - low;
    return static_cast<int>(done * width / span);
}

// Members are initialised in the order the class declares them, so `surface_` can use the clamped
// sizes and `holds_`. Moving `surface_` ahead of them in the class would make it read unset
// values. The whole window starts out dirty.
WindowComposer::WindowComposer(int width, int height, int scale, Storage storage)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      scale_(std::clamp(scale, 1, 8)),
      holds_(storage == Storage::Now),
      surface_(holds_ ? width_ * scale_ : 0, holds_ ? height_ * scale_ : 0) {
    InvalidateAll();
}

void WindowComposer::ReleasePixels() {
    if (!holds_) return;
    holds_ = false;
    surface_ = PixelSurface(0, 0);
    // Assigning a new vector lets go of the buffer, whereas clear() would keep its capacity.
    before_ = std::vector<Rgb>();
    InvalidateAll();
}

// The return value tells ComposeFrame that the pixels are new and have no earlier content to
// compare with.
bool WindowComposer::HoldPixels() {
    if (holds_) return false;
    holds_ = true;
    surface_ = PixelSurface(width_ * scale_, height_ * scale_);
    InvalidateAll();
    return true;
}

void WindowComposer::Resize(int width, int height, int scale) {
    // Clamping comes before the comparison, so a repeated request for width 0 matches the stored 1
    // and causes no redraw.
    width = std::max(1, width);
    height = std::max(1, height);
    scale = std::clamp(scale, 1, 8);
    if (width == width_ && height == height_ && scale == scale_) return;
    width_ = width, height_ = height, scale_ = scale;
    if (holds_) surface_ = PixelSurface(width * scale, height * scale);
    // Widths measured at another scale no longer hold.
    for (Entry& e : entries_) e.inkWidth = -1;
    InvalidateAll();
}

Rect WindowComposer::Device(const Rect& r) const {
    return Rect{r.left * scale_, r.top * scale_, r.right * scale_, r.bottom * scale_};
}

FontSpec WindowComposer::DeviceFont(const FontSpec& font) {
    if (scale_ == 1) return font;
    for (const auto& [unit, device] : deviceFonts_) {
        if (unit == font) return device;
    }
    // Hinted glyphs do not grow in proportion: the size steps down until a sample of the window's
    // texts is no wider than at unit scale.
    static constexpr std::string_view kSample =
        "Status: Connected for 00:00:00, 115 200 bps Состояние: Передача данных";
    const int room = MeasureText(font, kSample).cx * scale_;
    // Starts at the full scaled size, for example 160 tenths for an 80-tenth font at scale 2, and
    // steps down by a fifth of a point until the sample fits in `room`. The loop also stops once
    // the size is down to that of the unit font, so it ends even if the sample never fits.
    FontSpec device{font.face, font.tenthsOfPoint * scale_};
    while (device.tenthsOfPoint > font.tenthsOfPoint && MeasureText(device, kSample).cx > room) {
        device.tenthsOfPoint -= 2;
    }
    deviceFonts_.emplace_back(font, device);
    return device;
}

// The result is in the units of the font passed in. Callers pass what DeviceFont returned and
// compare the height with device rectangles.
int WindowComposer::LineHeight(const FontSpec& font) {
    for (const auto& [f, height] : lineHeights_) {
        if (f == font) return height;
    }
    const int height = MeasureText(font, "Ag").cy;
    lineHeights_.emplace_back(font, height);
    return height;
}

void WindowComposer::Blit(const Surface& source, Point at, int width, int height, const Rect& clip) {
    if (scale_ == 1) {
        surface_.SetClipRect(clip);
        surface_.BitBlt(at.x, at.y, width, height, source, 0, 0);
        return;
    }
    // Limiting the target to the source's grown size keeps GetPixel inside the source, and the
    // intersection keeps both offsets from going negative.
    const Rect target = Intersect(clip, Rect{at.x, at.y, at.x + std::min(width, source.Width()) * scale_,
                                             at.y + std::min(height, source.Height()) * scale_});
    for (int y = target.top; y < target.bottom; ++y) {
        for (int x = target.left; x < target.right; ++x) {
            // The division repeats each source pixel `scale_` times: at scale 2 with at.x = 10,
            // columns 10 and 11 read source column 0, and 12 and 13 read column 1.
            surface_.SetPixel(x, y, source.GetPixel((x - at.x) / scale_, (y - at.y) / scale_));
        }
    }
}

// The pointer goes into `entries_`, so a later Add may invalidate it. The first match wins, so ids
// need to be unique.
WindowComposer::Entry* WindowComposer::FindEntry(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

const ComposedControl* WindowComposer::Find(int id) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &it->control;
}

void WindowComposer::Add(int id, const ComposedControl& control) {
    entries_.push_back(Entry{id, control, -1});
    order_.push_back(id);
    MarkDirty(control.rect);
}

int WindowComposer::InkWidth(const ComposedControl& c) {
    // The ink of a one-line static ends at its text's advance (a disabled text one pixel later); a
    // static that wraps may ink all of its rectangle.
    const FontSpec font = DeviceFont(c.font);
    // The same two-line test as in DrawControl and Set. If they differed, a wrapped text could be
    // redrawn only in part.
    if (Device(c.rect).Height() >= 2 * LineHeight(font)) return c.rect.Width();
    const int device = MeasureText(font, ShownStaticText(c.text, c.styles)).cx;
    // Rounds device pixels up to logical ones and adds one for the disabled text's offset: at
    // scale 2, 101 device pixels give 51 + 1 = 52. The control's width is the upper limit because
    // drawing is clipped there.
    return std::min(c.rect.Width(), (device + scale_ - 1) / scale_ + 1);
}

void WindowComposer::Set(int id, const ComposedControl& control) {
    Entry* e = FindEntry(id);
    // Equality compares the `pixels` pointer, not what it points to. A surface repainted behind
    // the same pointer looks unchanged here and has to be reported through Invalidate or
    // InvalidatePixels.
    if (e == nullptr || e->control == control) return;
    // Both widths use the new range and rectangle, which is only meaningful if nothing but the
    // position changed. The `posOnly` comparison below confirms that. With 0 to 100 in 30 pixels,
    // positions 50 and 52 both fill 15 pixels, so nothing is drawn.
    if (control.kind == ControlKind::Progress &&
        FilledWidth(control.barLow, control.barHigh, control.barPos, control.rect.Width()) ==
            FilledWidth(control.barLow, control.barHigh, e->control.barPos, control.rect.Width())) {
        ComposedControl posOnly = e->control;
        posOnly.barPos = control.barPos;
        if (posOnly == control) {
            // A new position that fills the same pixels: kept, not drawn.
            e->control.barPos = control.barPos;
            return;
        }
    }
    ComposedControl textOnly = e->control;
    textOnly.text = control.text;
    // -1 means not measured. It is stored when anything besides a shown static's text changed, as
    // font or rectangle may then differ.
    int inkWidth = -1;
    if (control.kind == ControlKind::Static && control.shown && textOnly == control) {
        // A new text in a static: only as far as the longer of the two texts.
        const int before = e->inkWidth >= 0 ? e->inkWidth : InkWidth(e->control);
        inkWidth = InkWidth(control);
        const Rect& r = control.rect;
        // A one-line text inks its first columns as before as far as it begins as before.
        int from = 0;
        const FontSpec font = DeviceFont(control.font);
        if (Device(r).Height() < 2 * LineHeight(font)) {
            // The column count is divided by the scale and rounds down, so the dirty rectangle can
            // only start earlier, never too late.
            from = SameLeadingColumns(font, ShownStaticText(e->control.text, e->control.styles),
                                      ShownStaticText(control.text, control.styles)) /
                   scale_;
        }
        // The longer of the two widths is needed so that the tail of a longer old text is erased.
        // With widths 52 before and 40 now, and 20 equal columns, columns 20 to 51 are redrawn.
        MarkDirty(Rect{r.left + from, r.top, r.left + std::max(before, inkWidth), r.bottom});
    } else if (e->control.shown || control.shown) {
        // A control that was and stays out of sight leaves the pixels as they are.
        MarkDirty(e->control.rect);
        MarkDirty(control.rect);
    }
    // Stored even when nothing was marked, so a hidden control appears in its latest state once
    // shown.
    e->control = control;
    e->inkWidth = inkWidth;
}

void WindowComposer::Invalidate(int id) {
    if (const Entry* e = FindEntry(id); e != nullptr && e->control.shown) MarkDirty(e->control.rect);
}

void WindowComposer::InvalidateAll() {
    dirty_.clear();
    // Pending moves are dropped because the full rectangle added next replaces every pixel they
    // shifted.
    scrolls_.clear();
    dirty_.push_back(Rect{0, 0, width_, height_});
}

Point WindowComposer::PixelsOrigin(const ComposedControl& c) {
    // The graph's pixels sit inside its one-pixel sunken border.
    const int border = c.kind == ControlKind::Graph ? 1 : 0;
    return Point{c.rect.left + border, c.rect.top + border};
}

Rect WindowComposer::PixelsArea(const ComposedControl& c) {
    const int border = c.kind == ControlKind::Graph ? 1 : 0;
    return Rect{c.rect.left + border, c.rect.top + border, c.rect.right - border, c.rect.bottom - border};
}

void WindowComposer::InvalidatePixels(int id, const Rect& area) {
    const Entry* e = FindEntry(id);
    if (e == nullptr || !e->control.shown) return;
    const Point at = PixelsOrigin(e->control);
    // Shifts the area from the surface's coordinates to the window's, then cuts it so the border
    // is not redrawn. For a graph at left 10, source columns 5 to 7 become window columns 16 to
    // 18.
    MarkDirty(Intersect(Rect{area.left + at.x, area.top + at.y, area.right + at.x, area.bottom + at.y},
                        PixelsArea(e->control)));
}

void WindowComposer::ScrollPixels(int id, const Rect& area, int dx) {
    const Entry* e = FindEntry(id);
    // Released pixels wait to be drawn whole already.
    if (e == nullptr || !e->control.shown || dx == 0 || !holds_) return;
    const ComposedControl& c = e->control;
    const Point at = PixelsOrigin(c);
    const Rect moved = Intersect(
        Intersect(Rect{area.left + at.x, area.top + at.y, area.right + at.x, area.bottom + at.y}, PixelsArea(c)),
        Rect{0, 0, width_, height_});
    if (Empty(moved)) return;
    // Only the control's own pixels may move: a control stacked above, or a face showing through,
    // would move with them.
    const auto self = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& x) { return x.id == id; });
    const bool above = std::any_of(std::next(self), entries_.end(), [&](const Entry& x) {
        return x.control.shown && !Empty(Intersect(x.control.rect, moved));
    });
    // A shift of at least the area's width would leave no pixel to reuse, so that case is redrawn
    // too.
    if (above || !Covers(c, moved) || std::abs(dx) >= moved.Width()) return MarkDirty(moved);

    // What waited to be drawn inside the area moves with the pixels; what waited outside stays.
    std::vector<Rect> waiting;
    // The list is emptied first because MarkDirty changes `dirty_` while the old rectangles are
    // being walked.
    waiting.swap(dirty_);
    for (const Rect& d : waiting) {
        const Rect inside = Intersect(d, moved);
        if (Empty(inside)) {
            MarkDirty(d);
            continue;
        }
        // The parts above, below, left and right of the moved area stay in place. Those that do
        // not exist come out empty and MarkDirty ignores them.
        MarkDirty(Rect{d.left, d.top, d.right, moved.top});
        MarkDirty(Rect{d.left, moved.bottom, d.right, d.bottom});
        MarkDirty(Rect{d.left, inside.top, moved.left, inside.bottom});
        MarkDirty(Rect{moved.right, inside.top, d.right, inside.bottom});
        // Pixels still waiting to be drawn are stale, and the move carries them along. With dx =
        // -5, a waiting span 50 to 60 becomes 45 to 55, cut at the edge of the area.
        MarkDirty(Intersect(Rect{inside.left + dx, inside.top, inside.right + dx, inside.bottom}, moved));
    }
    // The strip the move leaves behind.
    MarkDirty(dx < 0 ? Rect{moved.right + dx, moved.top, moved.right, moved.bottom}
                     : Rect{moved.left, moved.top, moved.left + dx, moved.bottom});
    scrolls_.push_back(ScrolledArea{moved, dx});
    const Rect device = Device(moved);
    const int k = scale_;
    // A leftover clip would cut off part of the move.
    surface_.ResetClip();
    if (dx < 0) {
        // Source and target overlap within one surface, and just the columns that stay inside the
        // area are copied. At scale 2 with dx = -3 and a device width of 200, 194 columns move
        // from left + 6 to left.
        surface_.BitBlt(device.left, device.top, device.Width() + dx * k, device.Height(), surface_,
                        device.left - dx * k, device.top);
    } else {
        surface_.BitBlt(device.left + dx * k, device.top, device.Width() - dx * k, device.Height(), surface_,
                        device.left, device.top);
    }
}

// Cuts the rectangle to the window, which lets the drawing code index pixel rows without further
// checks. Rectangles that merely touch stay separate.
void WindowComposer::MarkDirty(const Rect& r) {
    Rect add = Intersect(r, Rect{0, 0, width_, height_});
    if (Empty(add)) return;
    // Overlapping rectangles merge, so none is drawn twice; merging may reach others in turn.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = dirty_.begin(); it != dirty_.end(); ++it) {
            if (!Empty(Intersect(*it, add))) {
                add = Union(*it, add);
                dirty_.erase(it);
                merged = true;
                break;
            }
        }
    }
    dirty_.push_back(add);
}

ComposedFrame WindowComposer::ComposeFrame(Report report) {
    // Fresh pixels have nothing earlier to differ from, and the comparison would copy the whole window.
    if (HoldPixels()) report = Report::Drawn;
    ComposedFrame frame;
    frame.scrolls.swap(scrolls_);
    frame.drawn.swap(dirty_);
    if (report == Report::Drawn) {
        for (const Rect& r : frame.drawn) Draw(r);
        return frame;
    }
    // The rectangles are disjoint, so drawing one cannot alter the earlier pixels saved for the
    // next.
    for (Rect& r : frame.drawn) r = DrawDiffering(r);
    std::erase_if(frame.drawn, Empty);
    return frame;
}

Rect WindowComposer::DrawDiffering(const Rect& logical) {
    const Rect d = Device(logical);
    const auto width = static_cast<std::size_t>(d.Width());
    const auto stride = static_cast<std::size_t>(surface_.Width());
    before_.resize(width * static_cast<std::size_t>(d.Height()));
    // Used again after Draw, which paints into this surface without replacing it.
    const Rgb* bits = surface_.Bits();
    for (int y = d.top; y < d.bottom; ++y) {
        const Rgb* row = bits + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(d.left);
        std::copy(row, row + width, before_.data() + static_cast<std::size_t>(y - d.top) * width);
    }
    Draw(logical);
    // A text drawn again often differs from the old one in a few characters only.
    int left = d.right, right = d.left - 1, top = d.bottom, bottom = d.top - 1;
    for (int y = d.top; y < d.bottom; ++y) {
        const Rgb* now = bits + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(d.left);
        const Rgb* was = before_.data() + static_cast<std::size_t>(y - d.top) * width;
        // Rows that are equal must be skipped: the two scans below have no end check and rely on a
        // difference being there.
        if (std::equal(now, now + width, was)) continue;
        top = std::min(top, y), bottom = y;
        int first = 0;
        while (now[first] == was[first]) ++first;
        int last = static_cast<int>(width) - 1;
        while (now[last] == was[last]) --last;
        left = std::min(left, d.left + first), right = std::max(right, d.left + last);
    }
    if (bottom < top) return Rect{};
    // Back to whole logical pixels.
    const int k = scale_;
    // Rounds outward and turns the inclusive ends into exclusive ones: at scale 2, device columns
    // 5 to 8 become logical 2 to 5, which spans device columns 4 to 9.
    return Rect{left / k, top / k, right / k + 1, bottom / k + 1};
}

std::vector<Rect> WindowComposer::Compose() {
    ComposedFrame frame = ComposeFrame();
    // A moved area may overlap drawn rectangles, such as the strip its own move left behind.
    for (const ScrolledArea& s : frame.scrolls) frame.drawn.push_back(s.area);
    // A member of a local object is not moved on return by itself, so without std::move the vector
    // would be copied.
    return std::move(frame.drawn);
}

// Draw uses this to skip filling the face, and ScrollPixels to decide whether pixels may be
// shifted. Returning false costs extra drawing, but a wrong true would leave or move pixels that
// are not the control's.
bool WindowComposer::Covers(const ComposedControl& c, const Rect& logical) {
    // Gauges, and the graph and buttons showing the program's pixels, leave none of their rectangle to the face.
    const int border = c.kind == ControlKind::Graph ? 2 : 0;
    const bool opaque =
        c.kind == ControlKind::Progress ||
        ((c.kind == ControlKind::Graph || c.kind == ControlKind::PushButton) && c.pixels != nullptr &&
         c.pixels->Width() >= c.rect.Width() - border && c.pixels->Height() >= c.rect.Height() - border);
    return c.shown && opaque && Intersect(c.rect, logical) == logical;
}

void WindowComposer::Draw(const Rect& logical) {
    const Rect area = Device(logical);
    surface_.SetClipRect(area);
    const bool covered =
        std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return Covers(e.control, logical); });
    if (!covered) surface_.FillRect(area, kDialogFace);
    // Entries are painted from the bottom of the stack up, each limited to the dirty area, so
    // overlaps come out right even when just one of the controls changed.
    for (const Entry& e : entries_) {
        if (!e.control.shown || Empty(Intersect(e.control.rect, logical))) continue;
        DrawControl(e.control, area);
    }
    surface_.ResetClip();
}

void WindowComposer::DrawControl(const ComposedControl& c, const Rect& area) {
    Surface& s = surface_;
    const int k = scale_;
    const Rect r = Device(c.rect);
    // Nothing a control draws leaves its own rectangle.
    s.SetClipRect(Intersect(area, r));
    const FontSpec font = DeviceFont(c.font);
    // Font, background mode and text colour belong to the surface, so they are set again for each
    // control. The font must be selected before any text extent is measured.
    s.SelectFont(font);
    s.SetBkMode(BkMode::Transparent);
    s.SetTextColor(kDialogText);
    switch (c.kind) {
        case ControlKind::Static: {
            const std::string text = ShownStaticText(c.text, c.styles);
            const int line = LineHeight(font);
            if (line > 0 && r.Height() >= 2 * line) {
                int y = r.top;
                // The width is in device pixels, matching the selected device font. Lines that run
                // past the bottom are clipped.
                for (const std::string& l : WrappedLines(s, text, r.Width())) {
                    Text(s, r.left, y, l, c.enabled);
                    y += line;
                }
            } else {
                Text(s, r.left, r.top, text, c.enabled);
            }
            break;
        }
        case ControlKind::Frame:
            Outline(s, r, kFrameGrey, k);
            break;
        case ControlKind::GroupBox: {
            // The outline runs through the middle of the title, which sits on the face.
            const Size title = s.GetTextExtent(c.text);
            Outline(s, Rect{r.left, r.top + title.cy / 2, r.right, r.bottom}, kFrameGrey, k);
            if (!c.text.empty()) {
                // The gap leaves two logical pixels on each side of the title: at scale 1 with a
                // title 40 wide it spans 6 to 50, and the text 8 to 48.
                s.FillRect(Rect{r.left + 6 * k, r.top, r.left + 10 * k + title.cx, r.top + title.cy}, kDialogFace);
                Text(s, r.left + 8 * k, r.top, c.text, c.enabled);
            }
            break;
        }
        case ControlKind::Progress: {
            s.FillRect(r, c.barBkColor);
            // The width is computed in logical pixels and then multiplied, so it changes in the
            // same steps that Set compares. Computing it in device pixels would let Set skip
            // changes that show at larger scales.
            const int filled = FilledWidth(c.barLow, c.barHigh, c.barPos, c.rect.Width()) * k;
            if (filled > 0) s.FillRect(Rect{r.left, r.top, r.left + filled, r.bottom}, c.barColor);
            break;
        }
        case ControlKind::Graph: {
            SunkenBorder(s, r, k);
            const Rect inside{r.left + k, r.top + k, r.right - k, r.bottom - k};
            // The panel is white where the program's pixels do not reach.
            if (c.pixels == nullptr || c.pixels->Width() < c.rect.Width() - 2 ||
                c.pixels->Height() < c.rect.Height() - 2) {
                s.FillRect(inside, kPanelLight);
            }
            if (c.pixels != nullptr) {
                // The subtracted 2 is the border on both sides, matching PixelsArea.
                Blit(*c.pixels, Point{inside.left, inside.top}, c.rect.Width() - 2, c.rect.Height() - 2,
                     Intersect(area, inside));
            }
            break;
        }
        case ControlKind::PushButton: {
            if (c.pixels != nullptr) {
                Blit(*c.pixels, Point{r.left, r.top}, c.rect.Width(), c.rect.Height(), Intersect(area, r));
                break;
            }
            // A button the program does not draw: a raised face with its caption in the middle.
            s.FillRect(r, kDialogFace);
            Outline(s, r, kPanelShadow, k);
            const Size extent = s.GetTextExtent(c.text);
            // A caption larger than the button gets a negative offset and is cut evenly at both
            // ends by the clip.
            Text(s, r.left + (r.Width() - extent.cx) / 2, r.top + (r.Height() - extent.cy) / 2, c.text, c.enabled);
            break;
        }
        default:
            // Other kinds live in the dialogs, which keep their widgets.
            break;
    }
    // Widens the clip again to the area Draw is working on, after this control, and possibly Blit,
    // narrowed it.
    s.SetClipRect(area);
}

// Walks from the top of the stack down. Controls of other kinds are passed over, so they do not
// block a match beneath them. The point is in logical pixels, and the right and bottom edges lie
// outside.
int WindowComposer::ControlAt(Point p, ControlKind kind) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const ComposedControl& c = it->control;
        if (c.shown && c.kind == kind && p.x >= c.rect.left && p.x < c.rect.right && p.y >= c.rect.top &&
            p.y < c.rect.bottom) {
            return it->id;
        }
    }
    return kNoId;
}

}  // namespace nubo::draw
