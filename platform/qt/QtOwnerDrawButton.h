#pragma once
// A push button that the program may draw itself: once it has control events it paints through
// DrawItem into a pixel surface of its size and shows those pixels; it reports the mouse coming,
// resting, leaving, pressing and releasing, and the keyboard focus. Without events it is a plain
// push button.
#include <QImage>
#include <QTimer>
#include <memory>

#include "platform/Controls.h"
#include "platform/Surface.h"
#include "platform/qt/ControlWidgets.h"

namespace nubo::qt {

class OwnerDrawButton : public ButtonWidget {
public:
    OwnerDrawButton(int id, const QString& text, QWidget* parent);

    void SetEvents(ControlEvents* events);
    ControlEvents* Events() const { return events_; }
    // The program's pixels are out of date; the next paint asks for them again.
    void Invalidate();
    // Hover (after hoverMs of rest) and leave notifications; false while the mouse is elsewhere.
    bool Track(std::uint32_t flags, std::uint32_t hoverMs);
    // Pressed look and the mouse: the next release over the button is a click.
    void Press();
    bool MouseOver() const { return over_; }
    // The state flags of the next DrawItem.
    std::uint32_t ItemState() const;
    // What the button shows now, after any pending drawing (nullptr without events).
    const Surface* Pixels();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Redraw();
    void MouseMovedTo(QPoint p);

    int id_;
    ControlEvents* events_ = nullptr;
    std::unique_ptr<Surface> pixels_;
    QImage shown_;
    bool dirty_ = true;
    std::uint32_t drawnState_ = 0;
    bool over_ = false;
    bool grabbed_ = false;
    std::uint32_t tracking_ = 0;  // TME_* requested and pending
    QTimer hoverTimer_;
};

}  // namespace nubo::qt
