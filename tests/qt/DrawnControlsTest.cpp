// Controls that the program draws itself, on real widgets: the traffic graph's memory surface and
// the themed push buttons.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/MonitorDlg.h"
#include "controls/XPButton.h"
#include "platform/WinTypes.h"
#include "platform/draw/PixelSurface.h"
#include "platform/qt/QtDrawnClient.h"
#include "platform/qt/QtOwnerDrawButton.h"
#include "platform/qt/QtSurfaceWidget.h"
#include "tests/qt/QtRig.h"

namespace nubo::test {
namespace {

QRgb Qt(Rgb c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

int CountColour(const Surface& s, Rgb colour) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

TEST(SurfaceImage, KeepsEveryColourOfTheSurface) {
    draw::PixelSurface surface(3, 2);
    const Rgb colours[] = {MakeRgb(173, 201, 255), MakeRgb(255, 173, 173), MakeRgb(1, 2, 3),
                           MakeRgb(0, 0, 0),       MakeRgb(255, 255, 255), MakeRgb(224, 224, 224)};
    for (int i = 0; i < 6; ++i) surface.SetPixel(i % 3, i / 3, colours[i]);
    const QImage image = qt::SurfaceImage(surface);
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(image.pixel(i % 3, i / 3), Qt(colours[i])) << i;
}

TEST(GraphControl, ShowsTheMemorySurfaceOfARunningConnection) {
    QtRig rig;
    rig.SetSetting("timer_graph", 100);
    rig.SetSetting("timer_cl", 100);
    rig.SetSetting("timer_text", 100);
    rig.traffic.SetSpeed(56000);
    rig.ras.AddLink("Office", "modem1", RASCS_Connected);
    rig.RunProgram([&](qt::QtWindow& window) {
        qt::DrawnClient* drawn = window.Drawn();
        ASSERT_NE(drawn, nullptr);
        auto& dlg = static_cast<CMonitorDlg&>(window.Events());
        // About 3000 and 1200 bytes a second, well inside the chart's scale.
        std::uint64_t received = 0;
        std::uint64_t sent = 0;
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            received += 150, sent += 60;
            rig.traffic.SetCounters({received, static_cast<double>(received)}, {sent, static_cast<double>(sent)});
        });
        feed.start(50);
        ASSERT_TRUE(PumpUntil([&] { return dlg.connected; }, 3000));
        Pump(1500);
        feed.stop();

        const Surface* shown = drawn->Composed(1002)->pixels;
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(dlg.graph.memory, nullptr);
        EXPECT_EQ(shown->Width(), 169);
        EXPECT_EQ(shown->Height(), 88);
        // The chart has its grid and its series, not only the background.
        EXPECT_GT(CountColour(*dlg.graph.memory, MakeRgb(224, 224, 224)), 100);
        EXPECT_GT(CountColour(*dlg.graph.memory, MakeRgb(173, 201, 255)), 5);
        EXPECT_GT(CountColour(*dlg.graph.memory, MakeRgb(255, 173, 173)), 5);
        // What the window shows inside the graph's border is the memory surface, pixel for pixel.
        const QImage grabbed = window.Widget()->grab().toImage();
        const QRect inside = ControlRect(window, 1002).adjusted(1, 1, -1, -1);
        int differing = 0;
        for (int y = 0; y < dlg.graph.memory->Height(); ++y) {
            for (int x = 0; x < dlg.graph.memory->Width(); ++x) {
                differing += grabbed.pixel(inside.x() + x, inside.y() + y) != Qt(dlg.graph.memory->GetPixel(x, y));
            }
        }
        EXPECT_EQ(differing, 0);
    });
}

// A dialog with one themed button, as the program's dialogs bind them.
using namespace style;
constexpr ControlTemplate kButtons[] = {
    {20, ControlKind::PushButton, "Apply", 10, 10, 50, 14, Visible | TabStop | OwnerDraw},
    {21, ControlKind::PushButton, "Other", 10, 30, 50, 14, Visible | TabStop | OwnerDraw},
};
constexpr DialogTemplate kButtonDialog{501, "Buttons", 80, 60, "MS Sans Serif", 8, dialog_style::Caption, kButtons};

struct ButtonDialog : DialogEvents {
    bool OnInitDialog(Window&) override { return true; }
    void DestroyWindow() override {}
    void OnCommand(std::uint32_t id, int code) override { commands.emplace_back(id, code); }
    void OnLButtonDown(Point client) override { downs.push_back(client); }
    std::vector<std::pair<std::uint32_t, int>> commands;
    std::vector<Point> downs;
};

struct ButtonFixture : ::testing::Test {
    ButtonFixture() : window(kButtonDialog, events, nullptr) {
        button.Attach(window, 20, surfaces);
        window.Widget()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.Widget()));
        widget = dynamic_cast<qt::OwnerDrawButton*>(window.Control(20));
        // The button under test starts idle: the other one has the focus.
        window.Control(21)->setFocus();
    }
    QImage Shown() { return widget->grab().toImage(); }
    // A gradient pixel clear of the frames and the caption, and the colour it has on `ramp`.
    static constexpr QPoint kFace{8, 6};
    QRgb Face(CXPButton::Ramp ramp) const {
        return Qt(CXPButton::RampColor(
            ramp, 63 * (kFace.y() - CXPButton::kEdgeHeight) / (widget->height() - 2 * CXPButton::kEdgeHeight)));
    }

    ButtonDialog events;
    qt::QtWindow window;
    draw::PixelSurfaceFactory surfaces;
    CXPButton button;
    qt::OwnerDrawButton* widget = nullptr;
};

TEST_F(ButtonFixture, ShowsWhatDrawItemDrew) {
    ASSERT_NE(widget, nullptr);
    const Surface* pixels = widget->Pixels();
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(QSize(pixels->Width(), pixels->Height()), widget->size());
    const QImage shown = Shown();
    // The border's corner, the gradient's top and bottom rows, a caption pixel.
    for (const QPoint p :
         {QPoint(0, 5), QPoint(5, 2), QPoint(5, pixels->Height() - 3), QPoint(pixels->Width() / 2, 8)}) {
        EXPECT_EQ(shown.pixel(p), Qt(pixels->GetPixel(p.x(), p.y()))) << p.x() << "," << p.y();
    }
    EXPECT_EQ(pixels->GetPixel(5, 2), CXPButton::RampColor(CXPButton::Ramp::Normal, 0));
}

TEST_F(ButtonFixture, RepaintsOnHoverPressAndLeaveAndAClickSendsTheCommand) {
    ASSERT_NE(widget, nullptr);
    const QImage idle = Shown();
    const QPoint middle = widget->rect().center();
    QTest::mouseMove(widget, middle);
    // The hover notification follows a short rest.
    ASSERT_TRUE(PumpUntil([&] { return button.hover == 1; }, 1000)) << "no hover notification";
    const QImage hot = Shown();
    EXPECT_NE(hot, idle);
    EXPECT_EQ(idle.pixel(kFace), Face(CXPButton::Ramp::Normal));
    EXPECT_EQ(hot.pixel(kFace), Face(CXPButton::Ramp::Hot));

    QTest::mousePress(widget, Qt::LeftButton, {}, middle);
    EXPECT_NE(widget->ItemState() & ODS_SELECTED, 0u);
    const QImage pressed = Shown();
    EXPECT_NE(pressed, hot) << "the caption moves one pixel";
    EXPECT_TRUE(events.commands.empty());
    QTest::mouseRelease(widget, Qt::LeftButton, {}, middle);
    ASSERT_EQ(events.commands.size(), 1u);
    EXPECT_EQ(events.commands[0], std::make_pair(20u, 0));

    // Leaving takes the hot look away.
    QTest::mouseMove(window.Control(21), window.Control(21)->rect().center());
    ASSERT_TRUE(PumpUntil([&] { return button.hover == 0; }, 1000)) << "no leave notification";
    EXPECT_EQ(Shown().pixel(kFace), Face(CXPButton::Ramp::Normal));
}

TEST_F(ButtonFixture, FocusAndDisabledStatesReachDrawItem) {
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(window.GetFocus(), 21);
    const QImage idle = Shown();
    widget->setFocus();
    EXPECT_EQ(window.GetFocus(), 20);
    EXPECT_NE(widget->ItemState() & ODS_FOCUS, 0u);
    const QImage focused = Shown();
    // The focus frame's left edge, 3 pixels of (153, 198, 252), lies just inside the border.
    EXPECT_EQ(focused.pixel(2, widget->height() / 2), qRgb(153, 198, 252));
    EXPECT_NE(focused, idle);
    window.Enable(20, false);
    EXPECT_NE(widget->ItemState() & ODS_DISABLED, 0u);
    EXPECT_NE(Shown(), focused);
}

TEST_F(ButtonFixture, WithoutEventsTheButtonIsPlainAgain) {
    ASSERT_NE(widget, nullptr);
    window.SetControlEvents(20, nullptr);
    EXPECT_EQ(widget->Pixels(), nullptr);
    EXPECT_FALSE(window.TrackMouseEvent(20, TME_HOVER | TME_LEAVE, 1));
    QTest::mouseClick(widget, Qt::LeftButton);
    ASSERT_EQ(events.commands.size(), 1u);
}

TEST_F(ButtonFixture, TheCaptureTakesPressesOverButtonsAndAPressedButtonClicksOnRelease) {
    ASSERT_NE(widget, nullptr);
    window.SetCapture();
    EXPECT_TRUE(window.HasCapture());
    // With the capture a press over a button reaches the window, not the button. The presses go
    // through the window system's side, which routes them to the widget holding the mouse.
    QWindow* handle = window.Widget()->windowHandle();
    const QPoint over = widget->geometry().topLeft() + QPoint(5, 5);
    QTest::mousePress(handle, Qt::LeftButton, {}, over);
    ASSERT_EQ(events.downs.size(), 1u);
    EXPECT_EQ(events.downs[0], (Point{widget->x() + 5, widget->y() + 5}));
    EXPECT_EQ(widget->ItemState() & ODS_SELECTED, 0u);
    // The window hands the press to the button: it looks pressed, and the release over it clicks.
    window.PressButton(20);
    EXPECT_FALSE(window.HasCapture());
    EXPECT_NE(widget->ItemState() & ODS_SELECTED, 0u);
    EXPECT_TRUE(events.commands.empty());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, over);
    ASSERT_EQ(events.commands.size(), 1u);
    EXPECT_EQ(events.commands[0], std::make_pair(20u, 0));
    EXPECT_EQ(widget->ItemState() & ODS_SELECTED, 0u);
}

}  // namespace
}  // namespace nubo::test
