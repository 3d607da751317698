/*
 * Keeps the state of a dialog template's controls, sends mouse, key and focus input to the buttons
 * among them, and puts what changed on the window. A setter alters a copy of a control's composed
 * state, and Schedule leaves the drawing until the event loop is about to wait. Present then has
 * the program draw its own controls through their ControlEvents, composes a frame and hands the
 * changed areas to the presenter; Paint does the same from the widget's paint event. The mouse and
 * key handlers share hot_, held_ and focus_, which hold control ids with 0 for none.
 */
#include "platform/qt/QtDrawnClient.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtDrawnPresenter.h"

namespace nubo::qt {
namespace {

// Position and size are converted separately and then added, so controls of equal size in the
// template keep equal pixel sizes wherever they stand.
Rect TemplateRect(const ControlTemplate& t) {
    const int left = DluToPixelsX(t.x);
    const int top = DluToPixelsY(t.y);
    return Rect{left, top, left + DluToPixelsX(t.cx), top + DluToPixelsY(t.cy)};
}

// Right and bottom are exclusive: with left 10 and right 60, x = 59 is inside and x = 60 is not.
bool Inside(const Rect& r, QPoint p) {
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

}  // namespace

namespace {

// Device pixels for each logical one, where the screen's ratio is a whole number; otherwise the
// logical pixels are grown by the painter.
int DeviceScale(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const long whole = std::lround(ratio);
    // A ratio of 2.0 gives 2; 1.5 rounds to 2, is off by 0.5 and so gives 1. The tolerance only
    // absorbs floating-point noise.
    return whole >= 1 && std::abs(ratio - static_cast<qreal>(whole)) < 1e-6 ? static_cast<int>(whole) : 1;
}

}  // namespace

// controls_ gets its entries here and nowhere else, so a pointer from Find stays good while the
// program's callbacks run.
DrawnClient::DrawnClient(const DialogTemplate& dialog, QWidget& widget, std::function<void(int id)> clicked)
    : widget_(widget),
      clicked_(std::move(clicked)),
      dialogFont_{std::string(dialog.fontFace), dialog.fontPoints * 10},
      // A window that starts hidden needs no pixels until it first shows.
      composer_(widget.width(), widget.height(), DeviceScale(widget), draw::WindowComposer::Storage::WhenComposed),
      presenter_(std::make_unique<DrawnPresenter>(widget)),
      context_(std::make_unique<QObject>()),
      active_(widget.isActiveWindow()) {
    presenter_->SetSurfaceScale(composer_.Scale());
    WatchLoop();
    for (const ControlTemplate& t : dialog.controls) {
        draw::ComposedControl c;
        c.kind = t.kind;
        c.rect = TemplateRect(t);
        c.text = std::string(t.text);
        c.font = dialogFont_;
        c.styles = t.styles;
        c.shown = (t.styles & style::Visible) != 0;
        c.enabled = (t.styles & style::Disabled) == 0;
        composer_.Add(t.id, c);
        // A control without an id is drawn but gets no entry in controls_, so the setters, which
        // all go through Find, cannot reach it.
        if (t.id == kNoId) continue;
        Control control;
        control.kind = t.kind;
        control.styles = t.styles;
        if (t.kind == ControlKind::PushButton) {
            control.button = std::make_unique<Button>();
            control.button->hover = std::make_unique<QTimer>();
            control.button->hover->setSingleShot(true);
            const int id = t.id;
            // The button is looked up and checked again when the timer fires, because a later
            // TrackMouseEvent may have dropped the hover request without stopping the timer.
            QObject::connect(control.button->hover.get(), &QTimer::timeout, [this, id] {
                Control* b = Find(id);
                if (b == nullptr || !b->button->over || (b->button->tracking & TME_HOVER) == 0) return;
                // A hover request is answered once.
                b->button->tracking &= ~TME_HOVER;
                // The bit is cleared before this call, so a new request made from inside
                // OnMouseHover is not wiped out.
                if (b->button->events != nullptr) b->button->events->OnMouseHover(id);
            });
        }
        // The first tab stop that is both shown and enabled starts with the focus; later ones find
        // focus_ already set.
        if (focus_ == 0 && (t.styles & style::TabStop) != 0 && c.shown && c.enabled) focus_ = t.id;
        controls_.emplace(t.id, std::move(control));
    }
}

DrawnClient::~DrawnClient() = default;

DrawnClient::Control* DrawnClient::Find(int id) {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

const DrawnClient::Control* DrawnClient::Find(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

// Works on a copy and compares it with the current state, so setting a value that is already there
// costs no drawing. Ids without an entry in controls_ are ignored.
template <class F>
void DrawnClient::Change(int id, F change) {
    const draw::ComposedControl* now = composer_.Find(id);
    if (now == nullptr || Find(id) == nullptr) return;
    draw::ComposedControl next = *now;
    change(next);
    if (next == *now) return;
    composer_.Set(id, next);
    Schedule();
}

// Any number of calls before the next presentation count as one, since scheduled_ stays set until
// PresentScheduled clears it.
void DrawnClient::Schedule() {
    if (scheduled_ || detached_) return;
    scheduled_ = true;
    // Everything one tick of the program changes reaches the screen together, after the tick: when
    // the event loop is about to wait again, with no event posted to wake it.
    if (watching_ != nullptr && watching_ == QAbstractEventDispatcher::instance()) return;
    // Without a watched event loop a queued call does the same job; it is dropped if context_ is
    // destroyed before it runs.
    QMetaObject::invokeMethod(
        context_.get(), [this] { PresentScheduled(); }, Qt::QueuedConnection);
}

void DrawnClient::WatchLoop() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) return;
    watching_ = dispatcher;
    // With context_ as the receiver the connection ends with the client, so the dispatcher cannot
    // call into a destroyed one.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context_.get(),
                     [this] { PresentScheduled(); });
}

void DrawnClient::PresentScheduled() {
    // Drawing may ask for more (a button drawn at a new size): that is shown at once too.
    for (int round = 0; round < 2 && scheduled_; ++round) {
        // Cleared before Present, so a Schedule call made while drawing sets it again and earns
        // the second round. Two rounds are the limit; a further request waits for the next turn of
        // the event loop instead of looping here.
        scheduled_ = false;
        Present();
    }
}

void DrawnClient::SetText(int id, std::string_view text) {
    Change(id, [&](draw::ComposedControl& c) { c.text = std::string(text); });
    // The program draws a button's face itself, so new text in the composed state does not change
    // the picture until DrawItem runs again.
    if (Control* c = Find(id); c != nullptr && c->button != nullptr) InvalidateControl(id);
}

std::string DrawnClient::GetText(int id) const {
    const draw::ComposedControl* c = Find(id) != nullptr ? composer_.Find(id) : nullptr;
    return c == nullptr ? std::string() : c->text;
}

void DrawnClient::Enable(int id, bool enabled) {
    Change(id, [&](draw::ComposedControl& c) { c.enabled = enabled; });
    // No invalidation is needed for a button: ItemState now differs in ODS_DISABLED, and Redraw
    // notices that by itself.
    if (Control* c = Find(id); c != nullptr && c->button != nullptr) Schedule();
}

bool DrawnClient::IsEnabled(int id) const {
    const draw::ComposedControl* c = Find(id) != nullptr ? composer_.Find(id) : nullptr;
    return c != nullptr && c->enabled;
}

void DrawnClient::Show(int id, bool shown) {
    Change(id, [&](draw::ComposedControl& c) { c.shown = shown; });
    // A hidden button gets no more moves, so its hot state is ended here and a requested
    // OnMouseLeave still arrives.
    if (!shown && hot_ == id) Leave(id);
}

bool DrawnClient::IsShown(int id) const {
    const draw::ComposedControl* c = Find(id) != nullptr ? composer_.Find(id) : nullptr;
    return c != nullptr && c->shown;
}

Rect DrawnClient::GetRect(int id) const {
    const draw::ComposedControl* c = Find(id) != nullptr ? composer_.Find(id) : nullptr;
    return c == nullptr ? Rect{} : c->rect;
}

void DrawnClient::Move(int id, const Rect& r) {
    Change(id, [&](draw::ComposedControl& c) { c.rect = r; });
    if (Control* c = Find(id); c != nullptr && c->button != nullptr) c->button->dirty = true;
}

// An empty face or a size of 0 keeps that part of the current font, so either can be changed
// alone.
void DrawnClient::SetFont(int id, const FontSpec& font) {
    Change(id, [&](draw::ComposedControl& c) {
        if (!font.face.empty()) c.font.face = font.face;
        if (font.tenthsOfPoint > 0) c.font.tenthsOfPoint = font.tenthsOfPoint;
    });
}

void DrawnClient::SetBarRange(int id, int low, int high) {
    Change(id, [&](draw::ComposedControl& c) { c.barLow = low, c.barHigh = high; });
}

void DrawnClient::SetBarPos(int id, int pos) {
    // Only a change of the filled width is worth drawing; the position itself is kept.
    Change(id, [&](draw::ComposedControl& c) { c.barPos = pos; });
}

int DrawnClient::GetBarPos(int id) const {
    const draw::ComposedControl* c = Find(id) != nullptr ? composer_.Find(id) : nullptr;
    return c == nullptr ? 0 : c->barPos;
}

void DrawnClient::SetBarColor(int id, Rgb color) {
    Change(id, [&](draw::ComposedControl& c) { c.barColor = color; });
}

void DrawnClient::SetBarBkColor(int id, Rgb color) {
    Change(id, [&](draw::ComposedControl& c) { c.barBkColor = color; });
}

void DrawnClient::SetControlEvents(int id, ControlEvents* events) {
    Control* c = Find(id);
    if (c == nullptr) return;
    if (c->button != nullptr) {
        Button& b = *c->button;
        // Setting the same receiver again must not mark the button dirty and cause a needless
        // DrawItem.
        if (b.events == events) return;
        b.events = events;
        b.dirty = true;
        if (events == nullptr) {
            // The composed control holds a plain pointer to these pixels, so it is cleared below
            // in the same step, before anything is composed again.
            b.pixels.reset();
            b.tracking = 0;
            b.hover->stop();
            Change(id, [](draw::ComposedControl& d) { d.pixels = nullptr; });
        }
    } else {
        c->events = events;
        c->paint = events != nullptr;
    }
    Schedule();
}

// The surface is held by pointer and read at composition, so it has to stay alive until it is
// replaced or Detach drops it. Buttons are left out because Redraw sets their pixels.
void DrawnClient::AttachSurface(int id, const Surface* surface) {
    if (Control* c = Find(id); c != nullptr && c->button == nullptr) {
        Change(id, [&](draw::ComposedControl& d) { d.pixels = surface; });
    }
}

void DrawnClient::InvalidateControl(int id) {
    Control* c = Find(id);
    if (c == nullptr || detached_) return;
    if (c->button != nullptr) {
        c->button->dirty = true;
    } else {
        // OnPaint is due only where someone listens; a control without a receiver is just composed
        // again.
        c->paint = c->events != nullptr;
        composer_.Invalidate(id);
    }
    Schedule();
}

// Unlike InvalidateControl this asks for no OnPaint: the caller has already changed the pixels,
// and only that area needs composing. A button has no partial redraw and is invalidated whole.
void DrawnClient::InvalidateControlRect(int id, const Rect& area) {
    const Control* c = Find(id);
    if (c == nullptr || detached_) return;
    if (c->button != nullptr) return InvalidateControl(id);
    composer_.InvalidatePixels(id, area);
    Schedule();
}

void DrawnClient::ScrollControl(int id, const Rect& area, int dx) {
    const Control* c = Find(id);
    if (c == nullptr || detached_) return;
    if (c->button != nullptr) return InvalidateControl(id);
    composer_.ScrollPixels(id, area, dx);
    Schedule();
}

// Refused unless the mouse is over the button, since otherwise no leave would follow. A new
// request replaces the pending one.
bool DrawnClient::TrackMouseEvent(int id, std::uint32_t flags, std::uint32_t hoverMs) {
    Control* c = Find(id);
    if (c == nullptr || c->button == nullptr || c->button->events == nullptr || !c->button->over) return false;
    Button& b = *c->button;
    b.tracking = flags & (TME_HOVER | TME_LEAVE);
    // The cap keeps the cast to int in range: a wait of 100000 ms becomes 60000.
    if ((b.tracking & TME_HOVER) != 0) b.hover->start(static_cast<int>(std::min<std::uint32_t>(hoverMs, 60'000)));
    return b.tracking != 0;
}

// Presses the button from the program's side, without OnButtonDown or a change of focus;
// MouseRelease later ends it like any other press.
void DrawnClient::PressButton(int id) {
    Control* c = Find(id);
    if (c == nullptr || c->button == nullptr) return;
    c->button->pressed = true;
    held_ = id;
    // The release may come anywhere: the window holds the mouse until then.
    widget_.grabMouse();
    Schedule();
}

// While the window is inactive the answer is 0, but focus_ keeps its button for when the window is
// active again.
int DrawnClient::GetFocus() const {
    return widget_.isActiveWindow() ? focus_ : 0;
}

// After this no control calls its receiver and no composed control points at pixels of the
// program, so those may be destroyed before the client is.
void DrawnClient::Detach() {
    detached_ = true;
    for (auto& [id, c] : controls_) {
        c.events = nullptr;
        if (c.button != nullptr) {
            c.button->events = nullptr;
            c.button->hover->stop();
        }
        const draw::ComposedControl* d = composer_.Find(id);
        if (d != nullptr && d->pixels != nullptr) {
            draw::ComposedControl next = *d;
            next.pixels = nullptr;
            composer_.Set(id, next);
        }
    }
}

std::uint32_t DrawnClient::ItemState(int id) const {
    const Control* c = Find(id);
    const draw::ComposedControl* d = composer_.Find(id);
    if (c == nullptr || c->button == nullptr || d == nullptr) return 0;
    std::uint32_t state = 0;
    if (c->button->pressed) state |= ODS_SELECTED;
    if (!d->enabled) state |= ODS_DISABLED;
    // The focus shows only in an active window. It uses the stored active_, so ActiveChanged has
    // to run on each activation change for this flag to be right.
    if (focus_ == id && active_) state |= ODS_FOCUS;
    if (c->button->over) state |= ODS_HOTLIGHT;
    return state;
}

// Brings one button's own pixels up to date. Pixels calls it for shown buttons only, so a hidden
// one stays dirty and is drawn when it appears.
void DrawnClient::Redraw(int id, Control& c) {
    Button& b = *c.button;
    if (b.events == nullptr) return;
    const draw::ComposedControl& d = *composer_.Find(id);
    const int w = d.rect.Width();
    const int h = d.rect.Height();
    const std::uint32_t state = ItemState(id);
    const bool sized = b.pixels && b.pixels->Width() == w && b.pixels->Height() == h;
    // Only an invalidation, a new state or a new size is worth asking the program again.
    if (sized && !b.dirty && state == b.drawnState) return;
    if (!sized) b.pixels = draw::PixelSurfaceFactory().CreateSurface(w, h);
    // Cleared before DrawItem, so that an invalidation made during the drawing is kept for the
    // next round.
    b.dirty = false;
    b.drawnState = state;
    if (!b.pixels) return;
    // The program's fills of "the background" take the dialog's face, as a button's context does.
    b.pixels->SetBkColor(draw::kDialogFace);
    b.events->DrawItem(DrawItemInfo{id, *b.pixels, Rect{0, 0, w, h}, state});
    // Differs from the state held only when the surface is new, after a change of size; the
    // Schedule inside Change then brings the second round of PresentScheduled.
    Change(id, [&](draw::ComposedControl& next) { next.pixels = b.pixels.get(); });
    // When the same surface was drawn over, the pointer is unchanged and Change sees no
    // difference, so the control has to be marked here.
    composer_.Invalidate(id);
}

const Surface& DrawnClient::Pixels() {
    // The program brings its own pixels up to date first: the graph's surface, the buttons' faces.
    for (auto& [id, c] : controls_) {
        if (c.paint && c.events != nullptr) {
            // Cleared first, so that an InvalidateControl from within OnPaint asks for another
            // one.
            c.paint = false;
            c.events->OnPaint(id);
            composer_.Invalidate(id);
        }
        if (c.button != nullptr && IsShown(id)) Redraw(id, c);
    }
    return composer_.Pixels();
}

// Gives the changes in surface pixels, although the composer reports them in logical ones. At
// scale 2 an area from 10 to 30 becomes 20 to 60, and a scroll by -3 becomes -6.
draw::ComposedFrame DrawnClient::Compose() {
    Pixels();
    // Only the pixels that changed go to the screen.
    draw::ComposedFrame frame = composer_.ComposeFrame(draw::WindowComposer::Report::Differing);
    const int k = composer_.Scale();
    if (k == 1) return frame;
    const auto device = [k](const Rect& r) { return Rect{r.left * k, r.top * k, r.right * k, r.bottom * k}; };
    for (draw::ScrolledArea& s : frame.scrolls) s = draw::ScrolledArea{device(s.area), s.dx * k};
    for (Rect& r : frame.drawn) r = device(r);
    return frame;
}

void DrawnClient::Present() {
    // A window nobody sees draws nothing; what waits is drawn when it shows.
    if (detached_ || !widget_.isVisible() || widget_.isMinimized()) return;
    const draw::ComposedFrame frame = Compose();
    // The presenter asks Qt for a paint of these areas here, because no paint event is running.
    if (!frame.drawn.empty() || !frame.scrolls.empty()) presenter_->Update(composer_.Pixels(), frame, true);
}

// The scale is worked out again as well, and the presenter must be given the same one, or its
// areas would no longer match the surface.
void DrawnClient::Resized() {
    composer_.Resize(widget_.width(), widget_.height(), DeviceScale(widget_));
    presenter_->SetSurfaceScale(composer_.Scale());
    Schedule();
}

// Both sides let go together: the presenter remembers a pointer to the composer's surface, and
// Release clears it.
void DrawnClient::Hidden() {
    composer_.ReleasePixels();
    presenter_->Release();
}

bool DrawnClient::HoldsPixels() const {
    return composer_.HoldsPixels() || presenter_->HoldsPixels();
}

void DrawnClient::Paint(const QRect& area, QPainter* painter) {
    const draw::ComposedFrame frame = Compose();
    // No paint is asked for: `area` is being painted right now, and the rest is requested at the
    // end.
    presenter_->Update(composer_.Pixels(), frame, false);
    if (presenter_->Direct()) return presenter_->Expose(area);
    if (painter != nullptr) presenter_->Paint(*painter, area);
    // What changed outside the painted area is painted next.
    const int k = composer_.Scale();
    // The frame's areas are multiples of k, so the division back to logical pixels is exact. An
    // area wholly inside the painted one needs no second paint.
    const auto later = [&](const Rect& r) {
        const QRect logical(r.left / k, r.top / k, r.Width() / k, r.Height() / k);
        if (!area.contains(logical)) widget_.update(logical);
    };
    for (const draw::ScrolledArea& s : frame.scrolls) later(s.area);
    for (const Rect& r : frame.drawn) later(r);
}

// Not const, because the first question may set up the direct path.
bool DrawnClient::PaintsOnScreen() {
    return presenter_->Direct();
}

const char* DrawnClient::PresentationPath() {
    return presenter_->Direct() ? "xcb" : "backing-store";
}

int DrawnClient::ButtonAt(QPoint p) const {
    const int id = composer_.ControlAt(Point{p.x(), p.y()}, ControlKind::PushButton);
    return id == kNoId ? 0 : id;
}

// Runs on each move over the button, not just the first. The program gets positions relative to
// the button: x = 112 over a button with left 100 arrives as 12.
void DrawnClient::Enter(int id, QPoint p) {
    Control* c = Find(id);
    if (c == nullptr || c->button == nullptr) return;
    // Set before OnMouseMove, because a program that calls TrackMouseEvent from there would
    // otherwise be refused.
    c->button->over = true;
    const Rect r = GetRect(id);
    if (c->button->events != nullptr) c->button->events->OnMouseMove(id, Point{p.x() - r.left, p.y() - r.top});
    // Moving restarts the rest that a hover request waits for.
    if ((c->button->tracking & TME_HOVER) != 0) c->button->hover->start();
    Schedule();
}

void DrawnClient::Leave(int id) {
    if (hot_ == id) hot_ = 0;
    Control* c = Find(id);
    if (c == nullptr || c->button == nullptr) return;
    Button& b = *c->button;
    b.over = false;
    b.hover->stop();
    Schedule();
    if ((b.tracking & TME_LEAVE) == 0) return;
    // A leave request is answered once, and it is cleared before the call so that the receiver
    // starts afresh.
    b.tracking = 0;
    if (b.events != nullptr) b.events->OnMouseLeave(id);
}

bool DrawnClient::MouseMove(QPoint p, bool capture) {
    if (capture && held_ == 0) {
        // The window itself holds the mouse, so no button may look hot; returning false leaves the
        // move to the window.
        if (hot_ != 0) Leave(hot_);
        return false;
    }
    // A pressed button keeps the mouse; it looks hot only while the mouse is over it.
    const int under = held_ != 0 ? (ButtonAt(p) == held_ ? held_ : 0) : ButtonAt(p);
    if (under != hot_) {
        // The old button hears of the leave before the new one gets its first move.
        if (hot_ != 0) Leave(hot_);
        hot_ = under;
    }
    if (under != 0) Enter(under, p);
    return under != 0 || held_ != 0;
}

bool DrawnClient::MousePress(QPoint p) {
    const int id = ButtonAt(p);
    // A press on a disabled button does nothing but still returns true, so the window does not
    // take it for a press on its empty area.
    if (id == 0 || !IsEnabled(id)) return id != 0;
    SetFocusTo(id);
    Control& c = *Find(id);
    c.button->pressed = true;
    held_ = id;
    Schedule();
    if (c.button->events != nullptr) {
        const Rect r = GetRect(id);
        c.button->events->OnButtonDown(id, Point{p.x() - r.left, p.y() - r.top});
    }
    return true;
}

bool DrawnClient::MouseRelease(QPoint p, bool capture) {
    if (held_ == 0) return !capture && ButtonAt(p) != 0;
    // Cleared before any callback, so code called from here finds no button held.
    const int id = std::exchange(held_, 0);
    widget_.releaseMouse();
    Control* c = Find(id);
    if (c == nullptr) return true;
    c->button->pressed = false;
    Schedule();
    // The place is read before OnButtonUp, but shown and enabled are checked after it: a receiver
    // that disables its button there prevents the click.
    const Rect r = GetRect(id);
    if (c->button->events != nullptr) c->button->events->OnButtonUp(id, Point{p.x() - r.left, p.y() - r.top});
    // The click, and with it the command, comes last.
    if (Inside(r, p) && IsShown(id) && IsEnabled(id)) clicked_(id);
    return true;
}

// While a button is held, MouseMove decides whether it looks hot, so nothing is done here.
void DrawnClient::MouseLeft() {
    if (hot_ != 0 && held_ == 0) Leave(hot_);
}

void DrawnClient::SetFocusTo(int id) {
    if (focus_ == id) return;
    const int old = std::exchange(focus_, id);
    const bool active = widget_.isActiveWindow();
    for (const int changed : {old, id}) {
        Control* c = Find(changed);
        if (c == nullptr || c->button == nullptr) continue;
        Schedule();
        // The button losing the focus is told first, then the one gaining it. In an inactive
        // window neither is told; ActiveChanged informs the focused one later.
        if (active && c->button->events != nullptr) c->button->events->OnFocus(changed, changed == id);
    }
}

bool DrawnClient::Key(int key, bool release) {
    if (key == Qt::Key_Space) {
        if (focus_ == 0 || !IsShown(focus_) || !IsEnabled(focus_)) return false;
        const Rect r = GetRect(focus_);
        // Space acts as a mouse press and release at the button's centre, so it takes the same
        // path of callbacks and ends in the same click.
        const QPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return release ? MouseRelease(middle, false) : MousePress(middle);
    }
    if ((key != Qt::Key_Tab && key != Qt::Key_Backtab) || release) return false;
    // The tab stops in template order; the move wraps around and skips what cannot take the focus.
    std::vector<int> stops;
    for (const int id : composer_.Order()) {
        const Control* c = Find(id);
        if (c != nullptr && (c->styles & style::TabStop) != 0 && IsShown(id) && IsEnabled(id)) stops.push_back(id);
    }
    // With no stop to go to, the key still counts as taken.
    if (stops.empty()) return true;
    auto at = std::find(stops.begin(), stops.end(), focus_);
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t i = at == stops.end() ? -1 : at - stops.begin();
    // With three stops, Tab from index 2 gives (2 + 1) % 3 = 0 and Backtab from 0 gives 2. If the
    // focus is on none of them, i is -1: Tab then takes the first and Backtab the last.
    i = key == Qt::Key_Tab ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
    SetFocusTo(stops[static_cast<std::size_t>(i)]);
    return true;
}

// active_ is refreshed before the callback, so a state asked for from inside OnFocus is already
// the new one.
void DrawnClient::ActiveChanged() {
    active_ = widget_.isActiveWindow();
    Control* c = Find(focus_);
    if (c == nullptr || c->button == nullptr) return;
    if (c->button->events != nullptr) c->button->events->OnFocus(focus_, active_);
    Schedule();
}

}  // namespace nubo::qt
