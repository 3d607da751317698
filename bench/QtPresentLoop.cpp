// nubo-qt-present-loop IFNAME [PERIOD_MS]
// The least a Qt tray program showing nubo's window costs at the monitor's period: the Qt counter
// loop, plus a window of nubo's size whose pixels live in a server pixmap. At each wake-up it sends
// the X requests of one typical shown tick of nubo (the graph's scroll, the changed digits of the
// rate and total texts, the graph's new columns and a gauge's edge, each then copied to the window)
// in one flush, with no reply waited for. It draws nothing: the images are of one colour. Between
// it and nubo shown lies what nubo's own drawing costs.

#include <xcb/xcb.h>

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "PlainTrayIcon.h"
#include "SysfsCounter.h"

using nubo::bench::OpenLoopLink;
using nubo::bench::PlainTrayIcon;
using nubo::bench::ReadCounter;

namespace {

struct Area {
    std::int16_t x, y;
    std::uint16_t width, height;
};

// One of nubo's shown ticks, decoded from the one writev it makes (the 274 x 257 window on a link
// carrying 20 kB/s each way): the graph's inside scrolled two pixels left, then these images put,
// about 4.9 kB in all, and every changed area copied to the window.
constexpr int kWidth = 274;
constexpr int kHeight = 257;
constexpr Area kScrolled{10, 155, 169, 88};
constexpr Area kPut[] = {{10, 97, 1, 9},   {112, 26, 30, 8},  {167, 42, 13, 8}, {98, 81, 30, 8},
                         {168, 99, 45, 8}, {176, 157, 2, 83}, {161, 237, 2, 3}};

// Qt does not paint it: its pixels come from the pixmap only.
class PixmapWindow : public QWidget {
public:
    QPaintEngine* paintEngine() const override { return nullptr; }
};

}  // namespace

int main(int argc, char** argv) {
    const auto link = OpenLoopLink(argc, argv);
    if (!link) return argc < 2 ? 2 : 1;
    QApplication app(argc, argv);
    QSystemTrayIcon icon{PlainTrayIcon()};
    icon.show();

    PixmapWindow window;
    window.setWindowTitle(QStringLiteral("nubo-qt-present-loop"));
    window.setFixedSize(kWidth, kHeight);
    window.setAttribute(Qt::WA_NoSystemBackground);
    window.setAttribute(Qt::WA_PaintOnScreen);
    window.show();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) {
        std::fprintf(stderr, "not on X11\n");
        return 1;
    }
    const auto target = static_cast<xcb_window_t>(window.winId());
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 24, pixmap, target, kWidth, kHeight);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, gc, target, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    std::vector<std::uint32_t> image(static_cast<std::size_t>(kWidth) * kHeight, 0xFFEFEFEFu);
    const auto put = [&](const Area& a) {
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, a.width, a.height, a.x, a.y, 0, 24,
                      static_cast<std::uint32_t>(a.width) * a.height * 4u,
                      reinterpret_cast<const std::uint8_t*>(image.data()));
    };
    const auto show = [&](const Area& a) {
        xcb_copy_area(c, pixmap, target, gc, a.x, a.y, a.x, a.y, a.width, a.height);
    };
    // The whole face in bands that each fit one request.
    constexpr int kBand = 64;
    for (int top = 0; top < kHeight; top += kBand) {
        put(Area{0, static_cast<std::int16_t>(top), kWidth,
                 static_cast<std::uint16_t>(std::min(kBand, kHeight - top))});
    }
    xcb_flush(c);

    volatile unsigned long long sink = 0;
    bool first = true;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        sink = sink + ReadCounter(link->rx) + ReadCounter(link->tx);
        const Area& s = kScrolled;
        xcb_copy_area(c, pixmap, pixmap, gc, static_cast<std::int16_t>(s.x + 2), s.y, s.x, s.y,
                      static_cast<std::uint16_t>(s.width - 2), s.height);
        for (const Area& a : kPut) put(a);
        // The window is mapped by the first tick; it gets the whole face once.
        if (std::exchange(first, false)) show(Area{0, 0, kWidth, kHeight});
        show(s);
        for (const Area& a : kPut) show(a);
        xcb_flush(c);
    });
    timer.start(link->periodMs);
    return QApplication::exec();
}
