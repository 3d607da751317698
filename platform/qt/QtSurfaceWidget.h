#pragma once
// A control that shows pixels the program drew into a memory surface: the traffic graph's area.
// It paints only when asked (an invalidation or an exposure), and then shows the attached
// surface inside its sunken border.
#include <QFrame>
#include <QImage>

#include "platform/Controls.h"
#include "platform/Surface.h"

namespace nubo::qt {

// The surface's pixels (0x00BBGGRR) into `image` as opaque 0xFFRRGGBB, reusing its memory when
// the size is unchanged. One pass of shifts per pixel: the surface's zero alpha rules out
// showing its memory as it is.
void CopySurfacePixels(const Surface& surface, QImage& image);
QImage SurfaceImage(const Surface& surface);

class SurfaceWidget : public QFrame {
public:
    SurfaceWidget(int id, QWidget* parent);
    // Owner-drawn with `events` (nullptr: the plain white panel again).
    void SetEvents(ControlEvents* events);
    void Attach(const Surface* surface);
    void Invalidate();
    const Surface* Attached() const { return attached_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int id_;
    ControlEvents* events_ = nullptr;
    const Surface* attached_ = nullptr;
    QImage shown_;
};

}  // namespace nubo::qt
