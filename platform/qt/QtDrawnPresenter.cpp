/*
 * Brings the composed surface to the screen in one of two ways. On the direct path it keeps a copy
 * of the surface in a pixmap on the X server, sends only changed areas there and copies them to
 * the window; otherwise it keeps a converted QImage that Qt paints from. Update feeds whichever
 * copy is in use, and Expose or Paint shows an area again from it without the surface being
 * converted anew. OpenDirect chooses the path, and Release drops the copies until the next Update.
 */
#include "platform/qt/QtDrawnPresenter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#if NUBO_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace nubo::qt {

DrawnPresenter::DrawnPresenter(QWidget& widget) : widget_(widget) {}

// Only the pixmap and the graphics context belong to the presenter; the connection is Qt's and
// stays open.
DrawnPresenter::~DrawnPresenter() {
#if NUBO_HAVE_XCB
    auto* c = static_cast<xcb_connection_t*>(connection_);
    if (pixmap_ != 0 && c != nullptr) xcb_free_pixmap(c, pixmap_);
    if (gc_ != 0 && c != nullptr) xcb_free_gc(c, gc_);
#endif
}

namespace {

constexpr std::size_t kBandBytes = 64 * 1024;

// 0x00BBGGRR to 0xFFRRGGBB, which both Qt's 32-bit images and a 24-bit X window take.
inline std::uint32_t Presentable(Rgb p) {
    // The swap turns 0x00112233 into 0x33221100, the shift gives 0x00332211, and the top byte is
    // then set to make it opaque.
    return (__builtin_bswap32(p) >> 8) | 0xFF000000u;
}

// Rect ends are exclusive while QRect::right() is the last pixel inside: left 10 and right 30 give
// a width of 20 and a right() of 29. Loops over a QRect therefore run with <=.
QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

// `r` must lie inside both the surface and the mirror, as nothing is checked here; Update clips it
// first.
void DrawnPresenter::Convert(const Surface& surface, const QRect& r) {
    const Rgb* bits = surface.Bits();
    const auto width = static_cast<std::size_t>(surface.Width());
    auto* image = reinterpret_cast<QRgb*>(mirror_.bits());
    // The image's rows may be padded, so its stride comes from bytesPerLine, while the surface's
    // rows follow each other without a gap.
    const auto stride = static_cast<std::size_t>(mirror_.bytesPerLine()) / sizeof(QRgb);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const Rgb* from = bits + static_cast<std::size_t>(y) * width;
        QRgb* to = image + static_cast<std::size_t>(y) * stride;
        for (int x = r.left(); x <= r.right(); ++x) to[x] = Presentable(from[x]);
    }
}

bool DrawnPresenter::Direct() {
    return OpenDirect();
}

void DrawnPresenter::Update(const Surface& surface, const draw::ComposedFrame& frame, bool askPaint) {
    // Kept as a pointer for Put and as the sign for Expose that there is something to show, so the
    // surface has to live until Release or the next Update.
    surface_ = &surface;
    const QRect all(0, 0, surface.Width(), surface.Height());
    if (OpenDirect()) {
#if NUBO_HAVE_XCB
        auto* c = static_cast<xcb_connection_t*>(connection_);
        std::vector<QRect> shown;
        if (pixmapWidth_ != all.width() * scale_ || pixmapHeight_ != all.height() * scale_) {
            // A new size: the server's copy is made anew and filled whole.
            if (pixmap_ != 0) xcb_free_pixmap(c, pixmap_);
            pixmap_ = xcb_generate_id(c);
            pixmapWidth_ = all.width() * scale_;
            pixmapHeight_ = all.height() * scale_;
            xcb_create_pixmap(c, depth_, pixmap_, window_, static_cast<std::uint16_t>(pixmapWidth_),
                              static_cast<std::uint16_t>(pixmapHeight_));
            // The new pixmap's contents are undefined, so the frame's areas are not enough and the
            // whole surface is sent.
            Put(all);
            shown.push_back(all);
        } else {
            for (const draw::ScrolledArea& m : frame.scrolls) {
                const QRect area = ToQRect(m.area).intersected(all);
                if (area.isEmpty()) continue;
                // Scrolls come before the drawn areas: they shift what the pixmap holds from the
                // last frame, and in the other order they would shift freshly sent pixels too.
                Copy(area, m.dx, false);
                shown.push_back(area);
            }
            for (const Rect& r : frame.drawn) {
                const QRect inside = ToQRect(r).intersected(all);
                if (inside.isEmpty()) continue;
                Put(inside);
                shown.push_back(inside);
            }
        }
        // The window is touched only once the pixmap is complete, so no half-updated area is
        // shown.
        for (const QRect& r : shown) Copy(r, 0, true);
        // The requests leave at once; no reply is waited for.
        xcb_flush(c);
#endif
        return;
    }
    const QSize size(surface.Width(), surface.Height());
    std::vector<QRect> areas;
    // The surface already holds the scrolled pixels, so here a scrolled area is simply converted
    // again like a drawn one.
    for (const draw::ScrolledArea& m : frame.scrolls) areas.push_back(ToQRect(m.area));
    for (const Rect& r : frame.drawn) areas.push_back(ToQRect(r));
    if (mirror_.size() != size) {
        mirror_ = QImage(size, QImage::Format_RGB32);
        // A new image has no contents yet, so the frame's areas give way to one that covers
        // everything.
        areas.assign(1, QRect(QPoint(0, 0), size));
    }
    for (const QRect& r : areas) {
        const QRect inside = r.intersected(mirror_.rect());
        if (inside.isEmpty()) continue;
        Convert(surface, inside);
        if (askPaint) {
            // The areas are in surface pixels and Qt wants logical ones: at k = 2, an area at 20
            // that is 60 wide asks for a paint at 10, 30 wide.
            const int k = surfaceScale_;
            widget_.update(
                QRect(inside.x() / k, inside.y() / k, (inside.width() + k - 1) / k, (inside.height() + k - 1) / k));
        }
    }
}

void DrawnPresenter::Expose(const QRect& area) {
    const int k = surfaceScale_;
    if (surface_ == nullptr || !OpenDirect() || pixmap_ == 0) return;
    // `area` is logical and Copy wants surface pixels. The pixmap is scale_ times the surface, so
    // dividing by scale_ gives the surface's size as the limit.
    const QRect inside = QRect(area.x() * k, area.y() * k, area.width() * k, area.height() * k)
                             .intersected(QRect(0, 0, pixmapWidth_ / scale_, pixmapHeight_ / scale_));
    if (inside.isEmpty()) return;
    // The server has the pixels already.
    Copy(inside, 0, true);
#if NUBO_HAVE_XCB
    xcb_flush(static_cast<xcb_connection_t*>(connection_));
#endif
}

void DrawnPresenter::Release() {
    surface_ = nullptr;
    mirror_ = QImage();
    // Assigning an empty vector gives the memory back, which clear() would not.
    scratch_ = std::vector<std::uint32_t>();
#if NUBO_HAVE_XCB
    if (pixmap_ != 0) {
        auto* c = static_cast<xcb_connection_t*>(connection_);
        xcb_free_pixmap(c, pixmap_);
        xcb_flush(c);
    }
#endif
    // With the size at 0 the next Update sees a mismatch, makes a new pixmap and fills it whole.
    // The connection and graphics context are kept for that.
    pixmap_ = 0;
    pixmapWidth_ = pixmapHeight_ = 0;
}

void DrawnPresenter::Paint(QPainter& painter, const QRect& area) const {
    const int k = surfaceScale_;
    const QRect device =
        QRect(area.x() * k, area.y() * k, area.width() * k, area.height() * k).intersected(mirror_.rect());
    if (device.isEmpty()) return;
    // Source and target name the same area in two units: at k = 2, device pixels 20 to 30 are
    // drawn at logical 10 to 15, which lets a screen of ratio 2 show them one to one.
    painter.drawImage(
        QRectF(device.x() / qreal(k), device.y() / qreal(k), device.width() / qreal(k), device.height() / qreal(k)),
        mirror_, QRectF(device));
}

// Settles the path on the first call that can decide it. Before the window exists on the server
// the answer is false but not final, so callers ask again each time.
bool DrawnPresenter::OpenDirect() {
    if (tried_) return direct_;
#if NUBO_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        tried_ = true;
        return false;
    }
    // The window must exist on the server first; until then nothing shows anyway.
    if (!widget_.testAttribute(Qt::WA_WState_Created)) return false;
    // From here on the outcome stands: a check that fails below leaves the window on Qt's painting
    // for good.
    tried_ = true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    const qreal ratio = widget_.devicePixelRatioF();
    // Pixels can be repeated only a whole number of times, so a ratio such as 1.5 stays with Qt's
    // painting.
    if (c == nullptr || std::abs(ratio - std::round(ratio)) > 1e-6 || ratio < 1) return false;
    const auto window = static_cast<xcb_window_t>(widget_.winId());
    // One question at the start: the window's depth, and the server's pixel layout for it.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    // The reply is null when the request failed; otherwise it is ours to release with free().
    if (geometry == nullptr) return false;
    const std::uint8_t depth = geometry->depth;
    std::free(geometry);
    const xcb_setup_t* setup = xcb_get_setup(c);
    bool packed = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem != 0; xcb_format_next(&f)) {
        // The depth alone does not tell the layout: 24-bit pixels may be stored in 24 or 32 bits,
        // and Put writes 32-bit words.
        if (f.data->depth == depth) packed = f.data->bits_per_pixel == 32;
    }
    // 0x00RRGGBB little-endian words are what a 24-bit TrueColor visual takes on the usual servers.
    if (!packed || depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    const xcb_gcontext_t gc = xcb_generate_id(c);
    // Copies from the pixmap never lack a source pixel: no exposure events are asked for.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    connection_ = c;
    window_ = window;
    gc_ = gc;
    depth_ = depth;
    // The surface may hold fewer device pixels than the window: each is then put grown.
    scale_ = std::max(1, static_cast<int>(std::lround(ratio)) / surfaceScale_);
    // Room in one request besides its header.
    maxRequestBytes_ = xcb_get_maximum_request_length(c) * 4u - 64u;
    direct_ = true;
    // Qt neither clears nor paints the window from now on.
    widget_.setAttribute(Qt::WA_NoSystemBackground);
    widget_.setAttribute(Qt::WA_PaintOnScreen);
    return true;
#else
    tried_ = true;
    return false;
#endif
}

// Sends an area of surface_ to the pixmap only; Update copies it to the window afterwards. The
// area must already be clipped to the surface.
void DrawnPresenter::Put(const QRect& logical) {
    // `logical` is in the surface's pixels; the window's are `scale_` times as many.
#if NUBO_HAVE_XCB
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const int s = scale_;
    const int width = logical.width() * s;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    // Rows in bands that each fit one request and a small scratch buffer: a whole window goes in a
    // few requests, and the buffer stays a fraction of the window.
    const std::size_t bandBytes = std::min<std::size_t>(maxRequestBytes_, kBandBytes);
    // A row 400 pixels wide takes 1600 bytes, so a band of 65536 bytes holds 40 rows, and an area
    // 100 rows high goes as 40, 40 and 20. At least one row is sent however wide it is.
    const int bandRows = std::max(1, static_cast<int>(bandBytes / std::max<std::size_t>(rowBytes, 1)));
    const int height = logical.height() * s;
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
        // The buffer only grows, so `needed`, not its size, tells how much of it belongs to this
        // band.
        if (scratch_.size() < needed) scratch_.resize(needed);
        const Rgb* bits = surface_->Bits();
        const auto surfaceWidth = static_cast<std::size_t>(surface_->Width());
        for (int r = 0; r < rows; ++r) {
            // Dividing by s repeats each source row s times: at s = 2, window rows 4 and 5 both
            // read surface row 2 of the area. The columns below work alike.
            const Rgb* from =
                bits + static_cast<std::size_t>(logical.top() + (top + r) / s) * surfaceWidth + logical.left();
            std::uint32_t* to = scratch_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width);
            if (s == 1) {
                for (int x = 0; x < width; ++x) to[x] = Presentable(from[x]);
                continue;
            }
            for (int x = 0; x < width; ++x) to[x] = Presentable(from[x / s]);
        }
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(logical.left() * s),
                      static_cast<std::int16_t>(logical.top() * s + top), 0, depth_,
                      static_cast<std::uint32_t>(needed * 4u), reinterpret_cast<const std::uint8_t*>(scratch_.data()));
    }
#else
    (void)logical;
#endif
}

// Copies within the pixmap, moved by `dx`, or from the pixmap to the window. Both are requests to
// the server, which has the pixels, so none are sent.
void DrawnPresenter::Copy(const QRect& logical, int dx, bool toWindow) {
#if NUBO_HAVE_XCB
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const int s = scale_;
    const int shift = dx * s;
    // The part moved out of the area is lost, so less is copied; a move by the full width or more
    // copies nothing.
    const int width = logical.width() * s - std::abs(shift);
    if (width <= 0) return;
    const int x = logical.left() * s;
    const int y = logical.top() * s;
    // For an area at 10 that is 100 wide, dx = -3 at scale 1 copies 97 columns from 13 to 10, and
    // dx = 3 copies them from 10 to 13. The strip left over keeps its old pixels until Put fills
    // it.
    const int from = shift < 0 ? x - shift : x;
    const int to = shift > 0 ? x + shift : x;
    xcb_copy_area(c, pixmap_, toWindow ? window_ : pixmap_, gc_, static_cast<std::int16_t>(from),
                  static_cast<std::int16_t>(y), static_cast<std::int16_t>(to), static_cast<std::int16_t>(y),
                  static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(logical.height() * s));
#else
    (void)logical, (void)dx, (void)toWindow;
#endif
}

}  // namespace nubo::qt
