#pragma once
// Puts the pixels of a drawn client area on the screen by the cheapest path the display offers: on
// X11 the server keeps a copy of the client area in a pixmap, where a move is a copy within it and
// only the rectangles drawn anew are put (xcb_put_image, no reply waited for); what changed and
// what is exposed goes from the pixmap to the window. Elsewhere Qt's backing store gets the pixels
// from an image that mirrors the surface, converted only where it changed.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/Surface.h"
#include "platform/draw/WindowComposer.h"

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
    // The surface's pixels changed by `frame` (its own, device pixels) since the last update: on the
    // direct path the moves are replayed and the drawn rectangles sent; otherwise they are converted
    // and the widget is asked to paint them when `askPaint` holds (it is not painting already).
    void Update(const Surface& surface, const draw::ComposedFrame& frame, bool askPaint);
    // Shows `area` (logical) again (an exposure), from the server's copy.
    void Expose(const QRect& area);
    // The widget's paint on the backing-store path: draws the mirror's part in `area`.
    void Paint(QPainter& painter, const QRect& area) const;
    // The window went out of sight: the copies of its pixels go, here and on the server; the next
    // update sends them whole.
    void Release();
    // Whether any copy of the pixels is kept (tests).
    bool HoldsPixels() const { return pixmap_ != 0 || !mirror_.isNull() || scratch_.capacity() != 0; }

private:
    void Convert(const Surface& surface, const QRect& r);
    // Puts the surface's pixels of `logical` into the server's copy.
    void Put(const QRect& logical);
    // Copies `logical` of the server's copy, moved `dx` to the right, within it or to the window.
    void Copy(const QRect& logical, int dx, bool toWindow);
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
    std::uint32_t pixmap_ = 0;  // the server's copy of the client area, in the window's pixels
    int pixmapWidth_ = 0;
    int pixmapHeight_ = 0;
    std::uint8_t depth_ = 0;
    int scale_ = 1;
    std::uint32_t maxRequestBytes_ = 0;
    std::vector<std::uint32_t> scratch_;
};

}  // namespace nubo::qt
