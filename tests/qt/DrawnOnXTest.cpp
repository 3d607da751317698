// The drawn window on a real X server: what the server shows in the window, read back, is the
// client's surface while the graph scrolls, and again after another window covered part of it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/WinTypes.h"
#include "platform/qt/QtDrawnClient.h"
#include "tests/qt/QtRig.h"

#if NUBO_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace nubo::test {
namespace {

#if NUBO_HAVE_XCB

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The pixels of the window that differ from the surface; -1 when the server gives none.
int Differing(qt::QtWindow& window) {
    xcb_connection_t* c = Connection();
    const Surface& surface = window.Drawn()->Pixels();
    const auto id = static_cast<xcb_window_t>(window.Widget()->winId());
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, static_cast<std::uint16_t>(surface.Width()),
                      static_cast<std::uint16_t>(surface.Height()), ~0u),
        nullptr);
    if (image == nullptr) return -1;
    const auto* shown = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    int differing = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const Rgb p = surface.GetPixel(x, y);
            const std::uint32_t want = (RedOf(p) << 16) | (GreenOf(p) << 8) | BlueOf(p);
            differing += (shown[y * surface.Width() + x] & 0xFFFFFFu) != want ? 1 : 0;
        }
    }
    std::free(image);
    return differing;
}

// Ticks pass with traffic that changes every tick, so the graph draws a new column each step.
void Traffic(QtRig& rig, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        rig.traffic.received.whole += 1000 + 733 * static_cast<std::uint64_t>(i % 7);
        rig.traffic.sent.whole += 200 + 911 * static_cast<std::uint64_t>(i % 5);
        rig.traffic.received.reading = static_cast<double>(rig.traffic.received.whole);
        rig.traffic.sent.reading = static_cast<double>(rig.traffic.sent.whole);
        Pump(120);
    }
}

// The window's surface is what was last shown once nothing waits any more.
bool Settled(qt::QtWindow& window) {
    return PumpUntil([&] { return !window.Drawn()->Waiting(); }, 2000);
}

TEST(DrawnOnX, TheWindowShowsTheSurfaceWhileTheGraphScrollsAndAfterItWasCovered) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    QtRig rig;
    rig.ras.AddLink("Office", "modem1", RASCS_Connected);
    rig.RunProgram([&](qt::QtWindow& window) {
        ASSERT_NE(window.Drawn(), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return window.Widget()->isVisible(); }, 2000));
        ASSERT_STREQ(window.Drawn()->PresentationPath(), "xcb");
        const Rect graph = window.GetRect(1002);
        Traffic(rig, 12);
        ASSERT_TRUE(Settled(window));
        EXPECT_EQ(Differing(window), 0) << "after scrolling";

        // Another window covers the graph and some texts while the graph goes on scrolling.
        xcb_connection_t* c = Connection();
        const QPoint at = window.Widget()->mapToGlobal(QPoint(graph.left + 20, graph.top - 40));
        const xcb_window_t cover = xcb_generate_id(c);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const std::uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, cover, screen->root, static_cast<std::int16_t>(at.x()),
                          static_cast<std::int16_t>(at.y()), 120, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, cover);
        xcb_flush(c);
        Traffic(rig, 6);
        xcb_unmap_window(c, cover);
        xcb_destroy_window(c, cover);
        xcb_flush(c);
        Traffic(rig, 1);
        ASSERT_TRUE(Settled(window));
        Pump(100);
        EXPECT_EQ(Differing(window), 0) << "after the cover went";
    });
}

// A window out of sight keeps no copy of its pixels; shown again, the server shows the surface: the
// texts of now and the graph with the history it gathered meanwhile.
TEST(DrawnOnX, AHiddenWindowKeepsNoPixelsAndShowsTheLatestOnesWhenShownAgain) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    for (const char* arguments : {"", "/hide"}) {
        SCOPED_TRACE(arguments);
        QtRig rig;
        rig.system.arguments = arguments;
        // The window stays as the test puts it when the link comes up.
        rig.SetSetting("auto_open", 0);
        rig.ras.AddLink("Office", "modem1", RASCS_Connected);
        rig.RunProgram([&](qt::QtWindow& window) {
            ASSERT_NE(window.Drawn(), nullptr);
            const bool shown = window.Widget()->isVisible();
            if (shown) {
                Traffic(rig, 4);
                ASSERT_TRUE(Settled(window));
                EXPECT_TRUE(window.Drawn()->HoldsPixels());
                window.ShowWindow(SW_HIDE);
                ASSERT_FALSE(window.Widget()->isVisible());
            }
            EXPECT_FALSE(window.Drawn()->HoldsPixels()) << "hidden";
            Traffic(rig, 8);
            EXPECT_FALSE(window.Drawn()->HoldsPixels()) << "hidden while the link carries traffic";
            // A "/hide" start refuses a plain show; without a window manager the tray's restore
            // leaves the window iconic, so that case ends here.
            if (!shown) return;
            window.ShowWindow(SW_SHOW);
            ASSERT_TRUE(window.Widget()->isVisible());
            ASSERT_TRUE(Settled(window));
            Pump(100);
            EXPECT_TRUE(window.Drawn()->HoldsPixels());
            EXPECT_EQ(Differing(window), 0) << "shown again";
            Traffic(rig, 3);
            ASSERT_TRUE(Settled(window));
            Pump(100);
            EXPECT_EQ(Differing(window), 0) << "scrolling again";
        });
    }
}

#endif

}  // namespace
}  // namespace nubo::test
