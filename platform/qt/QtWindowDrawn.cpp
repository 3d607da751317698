// The window's controls that the program draws itself, the mouse capture and the focus.
#include <QApplication>

#include "platform/qt/QtDrawnClient.h"
#include "platform/qt/QtOwnerDrawButton.h"
#include "platform/qt/QtSurfaceWidget.h"
#include "platform/qt/QtWindow.h"

namespace nubo::qt {

// In a window of widgets the control's widget type decides who receives `events`. An id with any
// other kind of widget, or none, fails both casts and the call does nothing.
void QtWindow::SetControlEvents(int id, ControlEvents* events) {
    if (drawn_) return drawn_->SetControlEvents(id, events);
    QWidget* w = Control(id);
    if (auto* button = dynamic_cast<OwnerDrawButton*>(w)) button->SetEvents(events);
    if (auto* surface = dynamic_cast<SurfaceWidget*>(w)) surface->SetEvents(events);
}

void QtWindow::DetachDrawnControls() {
    // No return here, unlike the forwarding methods: the loop still runs for a drawn window, and
    // entries without a widget fail both casts.
    if (drawn_) drawn_->Detach();
    for (const auto& [id, c] : controls_) {
        if (auto* button = dynamic_cast<OwnerDrawButton*>(c.widget)) button->SetEvents(nullptr);
        if (auto* surface = dynamic_cast<SurfaceWidget*>(c.widget)) {
            surface->SetEvents(nullptr);
            surface->Attach(nullptr);
        }
    }
}

void QtWindow::AttachSurface(int id, const Surface* surface) {
    if (drawn_) return drawn_->AttachSurface(id, surface);
    if (auto* w = dynamic_cast<SurfaceWidget*>(Control(id))) w->Attach(surface);
}

void QtWindow::InvalidateControl(int id) {
    if (drawn_) return drawn_->InvalidateControl(id);
    QWidget* w = Control(id);
    if (auto* button = dynamic_cast<OwnerDrawButton*>(w)) button->Invalidate();
    if (auto* surface = dynamic_cast<SurfaceWidget*>(w)) surface->Invalidate();
}

void QtWindow::InvalidateControlRect(int id, const Rect& area) {
    if (drawn_) return drawn_->InvalidateControlRect(id, area);
    // `area` counts only for a drawn window; a widget control is invalidated whole.
    InvalidateControl(id);
}

void QtWindow::ScrollControl(int id, const Rect& area, int dx) {
    if (drawn_) return drawn_->ScrollControl(id, area, dx);
    // Nothing is shifted here: the whole control is invalidated instead, so `area` and `dx` go
    // unused.
    InvalidateControl(id);
}

bool QtWindow::TrackMouseEvent(int id, std::uint32_t flags, std::uint32_t hoverMs) {
    if (drawn_) return drawn_->TrackMouseEvent(id, flags, hoverMs);
    auto* button = dynamic_cast<OwnerDrawButton*>(Control(id));
    // False for an id that is not an owner-drawn button, a surface control included.
    return button != nullptr && button->Track(flags, hoverMs);
}

void QtWindow::PressButton(int id) {
    auto* button = dynamic_cast<OwnerDrawButton*>(Control(id));
    // Checked before the capture is touched, so a call that presses nothing leaves it in place.
    // Past this line a null `button` implies a drawn window, which returns before Press().
    if ((button == nullptr && drawn_ == nullptr) || destroyed_) return;
    // The button takes the mouse over from the window.
    if (capture_) ReleaseCapture();
    if (drawn_) return drawn_->PressButton(id);
    button->Press();
}

int QtWindow::GetFocus() {
    if (drawn_) return drawn_->GetFocus();
    QWidget* focus = QApplication::focusWidget();
    // The focus widget is application-wide, so one in another top-level window counts as no focus
    // here.
    if (focus == nullptr || focus->window() != widget_.get()) return 0;
    for (const auto& [id, c] : controls_) {
        if (c.widget == focus) return id;
    }
    // Also reached when the focus is on the window's own widget, which is no control.
    return 0;
}

void QtWindow::SetCapture() {
    if (destroyed_) return;
    widget_->grabMouse();
    capture_ = true;
}

void QtWindow::ReleaseCapture() {
    // Without this check a call could end a mouse grab that SetCapture() did not take.
    if (!capture_) return;
    // Cleared first, so code run during the release already sees HasCapture() false and a nested
    // call returns at once.
    capture_ = false;
    widget_->releaseMouse();
}

}  // namespace nubo::qt
