/*
 * A button whose look and mouse handling can be handed to a ControlEvents object; with none set it
 * behaves as a plain ButtonWidget. Painting goes through Redraw, which has DrawItem fill `pixels_`
 * when something changed and copies the result to `shown_` for paintEvent. Hover and leave notices
 * are sent on request: Track arms them in `tracking_` while the pointer is over the button, and
 * the timer or leaveEvent answers them.
 */
#include "platform/qt/QtOwnerDrawButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/draw/PixelSurface.h"
#include "platform/qt/QtSurfaceWidget.h"

namespace nubo::qt {
namespace {

Point ToPoint(QPointF p) {
    const QPoint q = p.toPoint();
    return Point{q.x(), q.y()};
}

Rgb ToRgb(const QColor& c) {
    return MakeRgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue()));
}

}  // namespace

OwnerDrawButton::OwnerDrawButton(int id, const QString& text, QWidget* parent) : ButtonWidget(text, parent), id_(id) {
    hoverTimer_.setSingleShot(true);
    QObject::connect(&hoverTimer_, &QTimer::timeout, [this] {
        if (!over_ || (tracking_ & TME_HOVER) == 0) return;
        // A hover request is answered once.
        tracking_ &= ~TME_HOVER;
        if (events_ != nullptr) events_->OnMouseHover(id_);
    });
}

void OwnerDrawButton::SetEvents(ControlEvents* events) {
    if (events_ == events) return;
    events_ = events;
    // Without mouse tracking Qt reports moves only while a button is held, and hovering would go
    // unseen.
    setMouseTracking(events != nullptr);
    // Our pixels cover the whole button.
    setAttribute(Qt::WA_OpaquePaintEvent, events != nullptr);
    if (events == nullptr) pixels_.reset(), tracking_ = 0, hoverTimer_.stop();
    Invalidate();
}

void OwnerDrawButton::Invalidate() {
    dirty_ = true;
    update();
}

bool OwnerDrawButton::Track(std::uint32_t flags, std::uint32_t hoverMs) {
    if (!over_) return false;
    // A new request replaces the former one. A timer left running from it does no harm, as its
    // callback checks the hover bit.
    tracking_ = flags & (TME_HOVER | TME_LEAVE);
    // Limited before the conversion to int: 0xFFFFFFFF becomes 60000 instead of a negative time.
    // The value also stays as the timer's interval, which MouseMovedTo reuses when it restarts the
    // wait.
    if ((tracking_ & TME_HOVER) != 0) hoverTimer_.start(static_cast<int>(std::min<std::uint32_t>(hoverMs, 60'000)));
    return tracking_ != 0;
}

// Makes the button look pressed and sends it all mouse events until the next release, where
// mouseReleaseEvent ends the grab.
void OwnerDrawButton::Press() {
    setDown(true);
    grabMouse();
    grabbed_ = true;
}

std::uint32_t OwnerDrawButton::ItemState() const {
    std::uint32_t state = 0;
    if (isDown()) state |= ODS_SELECTED;
    if (!isEnabled()) state |= ODS_DISABLED;
    if (hasFocus()) state |= ODS_FOCUS;
    if (over_) state |= ODS_HOTLIGHT;
    return state;
}

// Callers must have checked `events_`, which is used here without a test.
void OwnerDrawButton::Redraw() {
    const int w = width();
    const int h = height();
    const std::uint32_t state = ItemState();
    const bool sized = pixels_ && pixels_->Width() == w && pixels_->Height() == h;
    // Only an invalidation, a new state or a new size is worth asking the program again.
    if (sized && !dirty_ && state == drawnState_) return;
    if (!sized) pixels_ = draw::PixelSurfaceFactory().CreateSurface(w, h);
    // Cleared before DrawItem, so an Invalidate made while drawing still counts for the next
    // round.
    dirty_ = false;
    drawnState_ = state;
    // With no surface `sized` is false next time too, so the next call tries to create one again.
    if (!pixels_) return;
    // The program's fills of "the background" take the dialog's colour, as a button's context does.
    const QWidget* dialog = parentWidget() != nullptr ? parentWidget() : this;
    pixels_->SetBkColor(ToRgb(dialog->palette().color(QPalette::Window)));
    events_->DrawItem(DrawItemInfo{id_, *pixels_, Rect{0, 0, w, h}, state});
    CopySurfacePixels(*pixels_, shown_);
}

// Brings the pixels up to date first. The pointer stays good until the size changes or the events
// are taken away; it is null without events or without a surface.
const Surface* OwnerDrawButton::Pixels() {
    if (events_ == nullptr) return nullptr;
    Redraw();
    return pixels_.get();
}

void OwnerDrawButton::paintEvent(QPaintEvent* event) {
    if (events_ == nullptr) return ButtonWidget::paintEvent(event);
    Redraw();
    if (!pixels_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}

void OwnerDrawButton::MouseMovedTo(QPoint p) {
    if (events_ == nullptr) return;
    events_->OnMouseMove(id_, Point{p.x(), p.y()});
    // Moving restarts the rest that a hover request waits for.
    if ((tracking_ & TME_HOVER) != 0) hoverTimer_.start();
}

void OwnerDrawButton::enterEvent(QEnterEvent* event) {
    ButtonWidget::enterEvent(event);
    // Set before the move is reported, because Track refuses requests while `over_` is false and
    // the handler may call it.
    over_ = true;
    MouseMovedTo(event->position().toPoint());
}

void OwnerDrawButton::leaveEvent(QEvent* event) {
    ButtonWidget::leaveEvent(event);
    over_ = false;
    hoverTimer_.stop();
    if ((tracking_ & TME_LEAVE) == 0) return;
    // A leave is reported once, and a pending hover request ends with it.
    tracking_ = 0;
    if (events_ != nullptr) events_->OnMouseLeave(id_);
}

void OwnerDrawButton::mouseMoveEvent(QMouseEvent* event) {
    ButtonWidget::mouseMoveEvent(event);
    // While a button is held, moves outside the button arrive as well; those are not passed on.
    if (rect().contains(event->position().toPoint())) MouseMovedTo(event->position().toPoint());
}

void OwnerDrawButton::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the handler sees the button as the press left it.
    ButtonWidget::mousePressEvent(event);
    if (events_ != nullptr && event->button() == Qt::LeftButton) events_->OnButtonDown(id_, ToPoint(event->position()));
}

void OwnerDrawButton::mouseReleaseEvent(QMouseEvent* event) {
    if (grabbed_) {
        grabbed_ = false;
        // The grab ends before any handler runs, so one that opens another window does not find
        // the mouse still held.
        releaseMouse();
    }
    if (events_ != nullptr && event->button() == Qt::LeftButton) events_->OnButtonUp(id_, ToPoint(event->position()));
    // The click, and with it the command, comes last.
    ButtonWidget::mouseReleaseEvent(event);
}

void OwnerDrawButton::focusInEvent(QFocusEvent* event) {
    ButtonWidget::focusInEvent(event);
    if (events_ != nullptr) events_->OnFocus(id_, true);
}

void OwnerDrawButton::focusOutEvent(QFocusEvent* event) {
    ButtonWidget::focusOutEvent(event);
    if (events_ != nullptr) events_->OnFocus(id_, false);
}

void OwnerDrawButton::changeEvent(QEvent* event) {
    ButtonWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) Invalidate();
}

}  // namespace nubo::qt
