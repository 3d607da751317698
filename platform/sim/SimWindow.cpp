/*
 * Simulates one dialog window: the constructor turns the template into a table of controls, the
 * program reads and changes them by id, and a scenario acts as the user through clicks, mouse and
 * focus calls. User actions update the control first and then call the dialog's or the control's
 * event handler. Effective changes are mostly written to the world's trace, while repeated values
 * are dropped silently. Controls with a handler are marked dirty and painted only when pixels are
 * asked for. After Destroy most window requests do nothing.
 */
#include "platform/sim/SimWindow.h"

#include <algorithm>
#include <utility>

#include "platform/WinTypes.h"
#include "platform/draw/PixelSurface.h"
#include "platform/draw/WindowComposer.h"
#include "platform/sim/SimPropertySheet.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {
namespace {

// Gives left, top, width and height, not the right and bottom edges: 10, 20, 110, 70 reads "10 20
// 100 50".
std::string RectText(const Rect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.Width()) + " " +
           std::to_string(r.Height());
}

}  // namespace

SimWindow::SimWindow(SimWorld& world, const DialogTemplate& dialog, DialogEvents& events, Rect screenRect)
    : world_(world), dialog_(dialog), events_(events), rect_(screenRect) {
    for (const ControlTemplate& c : dialog.controls) {
        // Controls without an id cannot be addressed, so they get no entry; ClientPixels draws
        // them straight from the template.
        if (c.id == kNoId) continue;
        SimControl control;
        control.kind = c.kind;
        control.text = std::string(c.text);
        // Corner and size are converted separately and then added, so the width in pixels depends
        // on cx alone and not on where the control stands.
        control.rect = Rect{DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.x) + DluToPixelsX(c.cx),
                            DluToPixelsY(c.y) + DluToPixelsY(c.cy)};
        control.shown = (c.styles & style::Visible) != 0;
        control.enabled = (c.styles & style::Disabled) == 0;
        // The first visible, enabled tab stop in template order gets the focus, with 0 meaning
        // none yet. No handler is attached at this point, so no focus event is sent.
        if (focus_ == 0 && (c.styles & style::TabStop) != 0 && control.shown && control.enabled) focus_ = c.id;
        controls_[c.id] = std::move(control);
    }
}

SimWindow::~SimWindow() {
    // The world refers to this window in its timers, so they must be gone before the object is.
    world_.KillTimersOf(*this);
}

void SimWindow::TraceWindow(const std::string& what) {
    world_.Trace(traceName_ + " " + what);
}

void SimWindow::Changed(ShowChange change) {
    switch (change) {
        case ShowChange::Shown:
            return TraceWindow("show");
        case ShowChange::Hidden:
            return TraceWindow("hide");
        case ShowChange::Minimized:
            return TraceWindow("minimize");
        case ShowChange::Restored:
            return TraceWindow("restore");
    }
}

void SimWindow::TryShow() {
    if (!destroyed_) TryShowWindow(show_, *this);
}

void SimWindow::ShowWindow(int cmd) {
    if (!destroyed_) ApplyShowCommand(cmd, show_, *this);
}

WindowPlacement SimWindow::GetWindowPlacement() {
    // Only minimized and normal are told apart; a hidden window counts as normal.
    return WindowPlacement{show_.minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL};
}

void SimWindow::MoveWindow(const Rect& r) {
    if (destroyed_) return;
    const Rect old = rect_;
    // The new place is stored before OnMove, so a handler that asks for the rectangle gets the
    // current one.
    rect_ = r;
    // OnMove is sent only when the upper left corner changes. A pure change of size is traced but
    // sends no event.
    if (r.left != old.left || r.top != old.top) {
        TraceWindow("move " + std::to_string(r.left) + " " + std::to_string(r.top));
        events_.OnMove();
    }
    if (r.Width() != old.Width() || r.Height() != old.Height()) {
        TraceWindow("size " + std::to_string(r.Width()) + " " + std::to_string(r.Height()));
    }
}

void SimWindow::SetWindowPos(ZOrder after, int x, int y, int cx, int cy, std::uint32_t flags) {
    if (destroyed_) return;
    // Must come before the flags are read below, since everything after works on the returned set.
    flags = PosChanging(flags);
    // Other values of the order leave the band alone, and asking for the present band again leaves
    // no trace.
    if (after == ZOrder::TopMost || after == ZOrder::NoTopMost) {
        if (band_ != after) {
            band_ = after;
            TraceWindow(after == ZOrder::TopMost ? "topmost" : "normal");
        }
    }
    Rect target = rect_;
    // The flags forbid, so a clear bit means the value counts. From 10, 20 with size 100 x 50, x
    // 30 and y 40 with SWP_NOSIZE give 30, 40, 130, 90.
    if ((flags & SWP_NOMOVE) == 0) target = Rect{x, y, x + rect_.Width(), y + rect_.Height()};
    // Measured from the corner set one line above, so the order matters: with cx 200 and cy 80 the
    // same move ends at 230, 120.
    if ((flags & SWP_NOSIZE) == 0) target.right = target.left + cx, target.bottom = target.top + cy;
    if (!(target == rect_)) MoveWindow(target);
    // Comes after the move, so a window shown and placed in one call appears at its new place. The
    // event is sent only on a real change of visibility.
    if ((flags & SWP_SHOWWINDOW) != 0 && !show_.visible) {
        show_.visible = true;
        events_.OnShowWindow(true);
        TraceWindow("show");
    }
    if ((flags & SWP_HIDEWINDOW) != 0 && show_.visible) {
        show_.visible = false;
        events_.OnShowWindow(false);
        TraceWindow("hide");
    }
}

void SimWindow::SetForegroundWindow() {
    TraceWindow("foreground");
}

bool SimWindow::AppendSystemMenu(std::uint32_t flags, std::uint32_t id, std::string_view text) {
    // A dialog without a system menu refuses the item, and nothing is stored or traced.
    if ((dialog_.styles & dialog_style::SysMenu) == 0) return false;
    systemMenu_.push_back(SimSystemMenuItem{flags, id, std::string(text)});
    world_.Trace((flags & MF_SEPARATOR) != 0 ? std::string("sysmenu separator")
                                             : "sysmenu " + std::to_string(id) + " " + Quote(text));
    return true;
}

void SimWindow::SetTimer(std::uint32_t id, std::uint32_t intervalMs) {
    if (!destroyed_) world_.SetTimer(*this, id, intervalMs);
}

void SimWindow::KillTimer(std::uint32_t id) {
    world_.KillTimer(*this, id);
}

void SimWindow::DeliverTimer(std::uint32_t id) {
    // A timer that comes due after destruction is swallowed here.
    if (!destroyed_) events_.OnTimer(id);
}

Rect SimWindow::GetDesktopRect() {
    return world_.desktop;
}

Point SimWindow::GetCursorPos() {
    return world_.cursor;
}

void SimWindow::EndDialog(int result) {
    // The first result stands and later calls are ignored. The window is only marked as ended; it
    // is not destroyed here.
    if (ended_ || destroyed_) return;
    ended_ = true;
    result_ = result;
}

void SimWindow::Destroy() {
    if (destroyed_) return;
    // WM_DESTROY reaches the window first, then its children.
    events_.OnDestroy();
    if (sheet_ != nullptr) sheet_->DestroyPages();
    // Set only after the handlers have run, because from here on moving, showing and setting
    // timers are refused. The timers are killed afterwards, so one started during OnDestroy goes
    // too.
    destroyed_ = true;
    show_.visible = false;
    world_.KillTimersOf(*this);
    TraceWindow("destroy");
}

void SimWindow::UserMinimize() {
    ShowWindow(SW_MINIMIZE);
}

void SimWindow::UserMove(int x, int y) {
    MoveWindow(Rect{x, y, x + rect_.Width(), y + rect_.Height()});
}

// Null means the id is not in the table. The accessors below treat that as nothing to do and
// answer with an empty text, false, 0 or an empty rectangle.
SimControl* SimWindow::Find(int id) {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

void SimWindow::SetText(int id, std::string_view text) {
    SimControl* c = Find(id);
    if (c == nullptr || c->text == text) return;
    c->text = std::string(text);
    // Only a control with a handler can be repainted, so dirty is set just for those. The same
    // rule holds wherever dirty is assigned.
    c->dirty = c->events != nullptr;
    world_.Trace("text " + std::to_string(id) + " " + Quote(text));
}

std::string SimWindow::GetText(int id) {
    SimControl* c = Find(id);
    return c == nullptr ? std::string() : c->text;
}

void SimWindow::Enable(int id, bool enabled) {
    SimControl* c = Find(id);
    if (c == nullptr || c->enabled == enabled) return;
    c->enabled = enabled;
    c->dirty = c->events != nullptr;
    world_.Trace("ctl " + std::to_string(id) + (enabled ? " enable" : " disable"));
}

bool SimWindow::IsEnabled(int id) {
    SimControl* c = Find(id);
    return c != nullptr && c->enabled;
}

void SimWindow::Show(int id, bool shown) {
    SimControl* c = Find(id);
    if (c == nullptr || c->shown == shown) return;
    // No repaint is requested: visibility is read from this field when the window is composed, and
    // the control's own pixels do not depend on it.
    c->shown = shown;
    world_.Trace("ctl " + std::to_string(id) + (shown ? " show" : " hide"));
}

bool SimWindow::IsShown(int id) {
    SimControl* c = Find(id);
    return c != nullptr && c->shown;
}

// Sends no command to the dialog, so the program can set a check without triggering its own
// handler; Click sends it.
void SimWindow::SetCheck(int id, int state) {
    SimControl* c = Find(id);
    if (c == nullptr || c->check == state) return;
    c->check = state;
    world_.Trace("ctl " + std::to_string(id) + " check " + std::to_string(state));
}

int SimWindow::GetCheck(int id) {
    SimControl* c = Find(id);
    return c == nullptr ? 0 : c->check;
}

Rect SimWindow::GetRect(int id) {
    SimControl* c = Find(id);
    return c == nullptr ? Rect{} : c->rect;
}

void SimWindow::Move(int id, const Rect& r) {
    SimControl* c = Find(id);
    if (c == nullptr || c->rect == r) return;
    c->rect = r;
    c->dirty = c->events != nullptr;
    world_.Trace("ctl " + std::to_string(id) + " rect " + RectText(r));
}

void SimWindow::SetFont(int id, const FontSpec& font) {
    if (SimControl* c = Find(id)) c->font = font;
}

// Unlike SetSliderRange, this neither orders the limits nor pulls the position into them.
void SimWindow::SetBarRange(int id, int low, int high) {
    if (SimControl* c = Find(id)) {
        c->barLow = low;
        c->barHigh = high;
    }
}

void SimWindow::SetBarPos(int id, int pos) {
    SimControl* c = Find(id);
    if (c == nullptr || c->barPos == pos) return;
    c->barPos = pos;
    world_.Trace("bar " + std::to_string(id) + " " + std::to_string(pos));
}

int SimWindow::GetBarPos(int id) {
    SimControl* c = Find(id);
    return c == nullptr ? 0 : c->barPos;
}

void SimWindow::SetBarColor(int id, Rgb color) {
    if (SimControl* c = Find(id)) c->barColor = color;
}

void SimWindow::SetBarBkColor(int id, Rgb color) {
    if (SimControl* c = Find(id)) c->barBkColor = color;
}

void SimWindow::SetSliderRange(int id, int low, int high) {
    if (SimControl* c = Find(id)) {
        c->barLow = low;
        // The upper limit is raised to the lower one if needed, because std::clamp requires
        // ordered limits. A range of 10 to 3 becomes 10 to 10, and a position of 5 moves to 10.
        c->barHigh = std::max(low, high);
        c->barPos = std::clamp(c->barPos, c->barLow, c->barHigh);
    }
}

void SimWindow::SetSliderPos(int id, int pos) {
    SimControl* c = Find(id);
    if (c == nullptr) return;
    // Limiting comes before the comparison, so asking for 150 on a slider already at its limit of
    // 100 leaves no trace.
    pos = std::clamp(pos, c->barLow, c->barHigh);
    if (c->barPos == pos) return;
    c->barPos = pos;
    world_.Trace("slider " + std::to_string(id) + " " + std::to_string(pos));
}

int SimWindow::GetSliderPos(int id) {
    SimControl* c = Find(id);
    return c == nullptr ? 0 : c->barPos;
}

SimPropertySheet* SimWindow::AttachSheet(std::unique_ptr<SimPropertySheet> sheet) {
    // The window owns the sheet and a previous one is deleted here; the caller gets a borrowed
    // pointer that lasts until then.
    sheet_ = std::move(sheet);
    return sheet_.get();
}

// Chooses the window that a user action on this id belongs to. The active page wins over the frame
// when both have the id, and controls on other pages are not found.
SimWindow& SimWindow::Route(int id) {
    if (sheet_ != nullptr) {
        if (SimWindow* page = sheet_->ActivePage(); page != nullptr && page->Find(id) != nullptr) return *page;
    }
    return *this;
}

void SimWindow::Click(int id) {
    SimControl* c = Find(id);
    // A user cannot reach a disabled or hidden control, so the attempt is only traced and no
    // command is sent.
    if (c == nullptr || !c->enabled || !c->shown || destroyed_) {
        world_.Trace("click " + std::to_string(id) + " ignored");
        return;
    }
    if (c->kind == ControlKind::CheckBox) {
        // The state changes before OnCommand below, so the handler reads the new check. Any state
        // other than 0 is switched off.
        SetCheck(id, c->check == 0 ? 1 : 0);
    } else if (c->kind == ControlKind::RadioButton) {
        // The group: the run of radio buttons around this one in template order.
        const auto& controls = dialog_.controls;
        const auto self =
            std::find_if(controls.begin(), controls.end(), [id](const ControlTemplate& t) { return t.id == id; });
        auto first = self;
        // Takes a group A, B, C followed by D, where A and D carry the Group style. A click on C
        // walks back to A and stops there because A starts the group; a click on D does not walk
        // back at all.
        while (first != controls.begin() && std::prev(first)->kind == ControlKind::RadioButton &&
               (first->styles & style::Group) == 0) {
            --first;
        }
        for (auto it = first; it != controls.end() && it->kind == ControlKind::RadioButton; ++it) {
            // The first button normally carries the Group style itself, so it must be exempt or
            // the loop would end at once. In the example the run ends at D.
            if (it != first && (it->styles & style::Group) != 0) break;
            SetCheck(it->id, it->id == id ? 1 : 0);
        }
    }
    // Sent for every kind of control that was reachable, after any check marks have settled.
    events_.OnCommand(static_cast<std::uint32_t>(id), 0);
}

void SimWindow::Dump() {
    // Gives the program the chance to bring its controls up to date before they are written out; a
    // destroyed window is dumped as it was left.
    if (!destroyed_) events_.OnContentsRead();
    for (const auto& [id, c] : controls_) {
        std::string line = "dump " + std::to_string(id) + " text=" + Quote(c.text) +
                           " enabled=" + (c.enabled ? "1" : "0") + " shown=" + (c.shown ? "1" : "0");
        if (c.kind == ControlKind::Progress) line += " bar=" + std::to_string(c.barPos);
        if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton)
            line += " check=" + std::to_string(c.check);
        if (c.kind == ControlKind::Slider) {
            line += " pos=" + std::to_string(c.barPos) + " range=" + std::to_string(c.barLow) + ".." +
                    std::to_string(c.barHigh);
        }
        line += " rect=" + RectText(c.rect);
        world_.Trace(line);
    }
    world_.Trace("dump " + traceName_ + " visible=" + (show_.visible ? "1" : "0") +
                 " minimized=" + (show_.minimized ? "1" : "0") +
                 " band=" + (band_ == ZOrder::TopMost ? "topmost" : "normal") + " rect=" + RectText(rect_));
    if (sheet_ != nullptr) sheet_->Dump();
}

}  // namespace nubo::sim

namespace nubo::sim {
namespace {

// Separates the two ways of painting: these kinds are drawn through DrawItem into a surface the
// window keeps, the others get OnPaint and show the surface the program attached.
bool DrawnByItem(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

}  // namespace

void SimWindow::SetControlEvents(int id, ControlEvents* events) {
    if (SimControl* c = Find(id)) {
        c->events = events;
        // A new handler has not painted yet, so its control is due at once; removing the handler
        // cancels a pending painting.
        c->dirty = events != nullptr;
    }
}

void SimWindow::AttachSurface(int id, const Surface* surface) {
    // The surface is borrowed: it must live until another one, or null, is attached.
    if (SimControl* c = Find(id)) c->attached = surface;
}

void SimWindow::InvalidateControl(int id) {
    if (SimControl* c = Find(id)) c->dirty = c->events != nullptr;
}

bool SimWindow::TrackMouseEvent(int id, std::uint32_t flags, std::uint32_t /*hoverMs*/) {
    SimControl* c = Find(id);
    // Tracking can be requested only while the pointer is over the control, so MouseEnter has to
    // come first.
    if (c == nullptr || !c->mouseOver) return false;
    // A new request replaces the old one, and flags other than hover and leave are dropped. If
    // neither is left, tracking is off and the answer is false.
    c->tracking = flags & (TME_HOVER | TME_LEAVE);
    return c->tracking != 0;
}

// Puts the button down without sending OnButtonDown or moving the focus. The next MouseUp then
// releases it as if the mouse had pressed it.
void SimWindow::PressButton(int id) {
    SimControl* c = Find(id);
    if (c == nullptr || !DrawnByItem(c->kind)) return;
    capture_ = false;
    buttonCapture_ = id;
    c->pressed = true;
    c->dirty = c->events != nullptr;
}

void SimWindow::SetCapture() {
    // The window's capture and a button's capture exclude each other: taking one gives up the
    // other, so MouseUp has a single receiver.
    capture_ = true;
    buttonCapture_ = 0;
}

void SimWindow::ReleaseCapture() {
    capture_ = false;
}

Point SimWindow::Centre(const SimControl& c) const {
    return Point{(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2};
}

void SimWindow::MouseEnter(int id) {
    SimControl* c = Find(id);
    if (c == nullptr || !c->shown) return;
    // Set before OnMouseMove, since a handler usually asks for tracking there and TrackMouseEvent
    // refuses while this is false. A hover requested in that handler is answered further down in
    // the same call.
    c->mouseOver = true;
    if (c->events != nullptr) c->events->OnMouseMove(id, Centre(*c));
    // The pointer then rests: a pending hover request is answered once.
    if ((c->tracking & TME_HOVER) != 0) {
        // Cleared before the call so that the handler may ask for another hover; a pending leave
        // request is kept.
        c->tracking &= ~TME_HOVER;
        if (c->events != nullptr) c->events->OnMouseHover(id);
    }
}

void SimWindow::MouseLeave(int id) {
    SimControl* c = Find(id);
    if (c == nullptr) return;
    c->mouseOver = false;
    if ((c->tracking & TME_LEAVE) != 0) {
        // Leaving uses up the whole request, including a hover not yet answered, and does so
        // before the handler runs.
        c->tracking = 0;
        if (c->events != nullptr) c->events->OnMouseLeave(id);
    }
}

void SimWindow::MouseDown(int id) {
    SimControl* c = Find(id);
    if (c == nullptr) return;
    // While the window has the capture it gets the press whatever control lies below, even a
    // hidden or disabled one. The id then only supplies the position.
    if (capture_) {
        events_.OnLButtonDown(Centre(*c));
        return;
    }
    if (!c->shown || !c->enabled) {
        world_.Trace("mouse " + std::to_string(id) + " ignored");
        return;
    }
    if (DrawnByItem(c->kind)) {
        // The focus moves before the button is pressed, so the handlers see the loss and gain of
        // focus ahead of OnButtonDown.
        FocusControl(id);
        buttonCapture_ = id;
        c->pressed = true;
        c->dirty = c->events != nullptr;
    }
    if (c->events != nullptr) c->events->OnButtonDown(id, Centre(*c));
}

void SimWindow::MouseUp(int id) {
    SimControl* c = Find(id);
    if (c == nullptr) return;
    if (buttonCapture_ != 0) {
        // Emptied before any handler runs, so a capture taken inside one is not wiped out
        // afterwards.
        const int held = std::exchange(buttonCapture_, 0);
        if (SimControl* h = Find(held)) {
            h->pressed = false;
            h->dirty = h->events != nullptr;
            if (h->events != nullptr) h->events->OnButtonUp(held, Centre(*h));
        }
        // Only a release over the pressed button is a click. Pressed on 5 and released over 7,
        // button 5 comes up and gets OnButtonUp, but no command is sent and control 7 hears
        // nothing.
        if (held == id) events_.OnCommand(static_cast<std::uint32_t>(id), 0);
        return;
    }
    if (capture_) {
        events_.OnLButtonUp(Centre(*c));
        return;
    }
    if (c->events != nullptr) c->events->OnButtonUp(id, Centre(*c));
}

void SimWindow::FocusControl(int id) {
    SimControl* c = Find(id);
    if (c == nullptr || focus_ == id || !c->shown || !c->enabled) return;
    // The focus is switched before either handler runs, and the old control hears of its loss
    // before the new one hears of its gain. Both are marked for repainting, since the focus is
    // part of the drawn state.
    const int old = std::exchange(focus_, id);
    if (SimControl* o = Find(old)) {
        o->dirty = o->events != nullptr;
        if (o->events != nullptr) o->events->OnFocus(old, false);
    }
    c->dirty = c->events != nullptr;
    if (c->events != nullptr) c->events->OnFocus(id, true);
}

void SimWindow::PaintPending() {
    for (auto& [id, c] : controls_) {
        if (!c.dirty || c.events == nullptr) continue;
        // Cleared before painting, so a control invalidated by its own handler stays dirty and is
        // painted again at the next request.
        c.dirty = false;
        if (!DrawnByItem(c.kind)) {
            c.events->OnPaint(id);
            continue;
        }
        const int w = c.rect.Width();
        const int h = c.rect.Height();
        // The surface is reused while the size stays the same, and replaced after the control was
        // resized.
        if (!c.itemSurface || c.itemSurface->Width() != w || c.itemSurface->Height() != h) {
            c.itemSurface = draw::PixelSurfaceFactory().CreateSurface(w, h);
        }
        if (!c.itemSurface) continue;
        // The bits add up: a pressed button that has the focus and the pointer over it is drawn
        // with selected, focus and hotlight together.
        std::uint32_t state = 0;
        if (c.pressed) state |= ODS_SELECTED;
        if (!c.enabled) state |= ODS_DISABLED;
        if (focus_ == id) state |= ODS_FOCUS;
        if (c.mouseOver) state |= ODS_HOTLIGHT;
        // The item is drawn in its own coordinates, starting at 0, 0, wherever the control lies in
        // the window.
        c.events->DrawItem(DrawItemInfo{id, *c.itemSurface, Rect{0, 0, w, h}, state});
    }
}

const Surface* SimWindow::ControlPixels(int id) {
    // Comes before the painting, so that changes the program makes in this handler are in the
    // pixels returned.
    if (!destroyed_) events_.OnContentsRead();
    // An id of 0 asks for the whole window.
    if (id == 0) return ClientPixels();
    PaintPending();
    SimControl* c = Find(id);
    if (c == nullptr) return nullptr;
    if (DrawnByItem(c->kind) && c->itemSurface) return c->itemSurface.get();
    // The result is null when the program has attached no surface. Either surface is only lent to
    // the caller.
    return c->attached;
}

const Surface* SimWindow::ClientPixels() {
    // The controls' own surfaces must be up to date before they are handed to the composer below.
    PaintPending();
    // The size is passed in tenths of a point, so 9 points become 90.
    const FontSpec dialogFont{std::string(dialog_.fontFace), dialog_.fontPoints * 10};
    // Describes a control for the composer from its live state, or from the template alone when it
    // has no entry in the table. A control without a font of its own takes the dialog's.
    const auto composed = [&](const ControlTemplate& t, const SimControl* c) {
        draw::ComposedControl d;
        d.kind = t.kind;
        d.styles = t.styles;
        d.text = c != nullptr ? c->text : std::string(t.text);
        d.rect = c != nullptr ? c->rect
                              : Rect{DluToPixelsX(t.x), DluToPixelsY(t.y), DluToPixelsX(t.x) + DluToPixelsX(t.cx),
                                     DluToPixelsY(t.y) + DluToPixelsY(t.cy)};
        d.shown = c != nullptr ? c->shown : (t.styles & style::Visible) != 0;
        d.enabled = c != nullptr ? c->enabled : (t.styles & style::Disabled) == 0;
        d.font = c != nullptr && !c->font.face.empty() ? c->font : dialogFont;
        if (c != nullptr) {
            d.barLow = c->barLow, d.barHigh = c->barHigh, d.barPos = c->barPos;
            d.barColor = c->barColor, d.barBkColor = c->barBkColor;
            d.pixels = DrawnByItem(c->kind) ? c->itemSurface.get() : c->attached;
        }
        return d;
    };
    // The composer is made at the first request and gets every control in template order. Later
    // requests only update it.
    if (!composer_) {
        composer_ = std::make_unique<draw::WindowComposer>(rect_.Width(), rect_.Height());
        for (const ControlTemplate& t : dialog_.controls) composer_->Add(t.id, composed(t, Find(t.id)));
    }
    composer_->Resize(rect_.Width(), rect_.Height());
    for (const ControlTemplate& t : dialog_.controls) {
        // Controls without an id have no live state that could change, so what was added at the
        // start stays right.
        if (t.id == kNoId) continue;
        composer_->Set(t.id, composed(t, Find(t.id)));
        // The program may have drawn new pixels into a surface that stays the same.
        if (composer_->Find(t.id)->pixels != nullptr) composer_->Invalidate(t.id);
    }
    composer_->Compose();
    // The pixels belong to the composer, so a later request may change what this pointer shows.
    return &composer_->Pixels();
}

}  // namespace nubo::sim
