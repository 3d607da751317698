#pragma once
// Puts the pixels of a drawn client area on the screen by the cheapest path the display offers: on
// X11 the changed rectangles go from the surface to the window itself (xcb_put_image, no reply
// waited for); elsewhere Qt's backing store gets them from an image that mirrors the surface,
// converted only where it changed.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/Surface.h"

class QWidget;
class QPainter;

namespace nubo::qt {

class DrawnPresenter {
public:
    explicit DrawnPresenter(QWidget& widget);
    ~DrawnPresenter();
    DrawnPresenter(const DrawnPresenter&) = delete;
    DrawnPresenter& operator=(const DrawnPresenter&) = delete;

    // True when the pixels go to the window directly, past Qt's painting (decided once the window exists).
    bool Direct();
    // The surface holds `scale` device pixels for each logical one.
    void SetSurfaceScale(int scale) { surfaceScale_ = scale; }
    // The surface's pixels in `changed` (its own, device pixels) now differ from what the screen shows: they are
    // converted and, on the direct path, sent; otherwise the widget is asked to paint them when
    // `askPaint` holds (it is not painting already).
    void Update(const Surface& surface, const std::vector<QRect>& changed, bool askPaint);
    // Shows `area` (logical) again (an exposure), from the mirror.
    void Expose(const QRect& area);
    // The widget's paint on the backing-store path: draws the mirror's part in `area`.
    void Paint(QPainter& painter, const QRect& area) const;

private:
    void Convert(const Surface& surface, const QRect& r);
    void Put(const QRect& logical);
    bool OpenDirect();

    QWidget& widget_;
    const Surface* surface_ = nullptr;  // what was last shown
    QImage mirror_;                     // the backing-store path's copy: 0xFFRRGGBB, at the surface's size
    int surfaceScale_ = 1;
    bool direct_ = false;
    bool tried_ = false;
    // The direct path's state: the connection, the window, its graphics context, the device scale.
    void* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t gc_ = 0;
    std::uint8_t depth_ = 0;
    int scale_ = 1;
    std::uint32_t maxRequestBytes_ = 0;
    std::vector<std::uint32_t> scratch_;
};

}  // namespace nubo::qt
