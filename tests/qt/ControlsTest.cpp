// Controls of every kind a template can hold, the popup menus and the hot key off X11.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <functional>

#include "platform/WinTypes.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/QtCommonDialogs.h"
#include "platform/qt/QtHotKeys.h"
#include "platform/qt/QtMenus.h"
#include "platform/qt/QtWindow.h"
#include "tests/support/ParamName.h"

namespace nubo::test {
namespace {

using namespace style;
// Builds real Qt windows from one constant dialog template, changes them through id-based calls or
// simulated mouse and key input, then checks the state read back, the pixels or the notifications
// received. The ids, flags and sizes in this table carry the expectations of the window tests, so
// an edit here can shift results far below. Each window test creates its DialogEvents object
// before the window that takes it by reference, so the events object is destroyed last. The menu
// and file filter tests need no window.
constexpr ControlTemplate kControls[] = {
    {10, ControlKind::CheckBox, "&Sound", 5, 5, 60, 10, Visible | TabStop},
    {11, ControlKind::RadioButton, "One", 5, 20, 60, 10, Visible | Group},
    {12, ControlKind::RadioButton, "Two", 5, 30, 60, 10, Visible},
    {13, ControlKind::RadioButton, "Other group", 5, 40, 60, 10, Visible | Group},
    {14, ControlKind::Edit, "Nubo15.log", 5, 50, 80, 12, Visible | Border},
    {15, ControlKind::Slider, "", 5, 65, 80, 12, Visible},
    {16, ControlKind::Progress, "", 5, 80, 80, 6, Visible},
    {17, ControlKind::Static, "Tom && Jerry", 5, 90, 80, 8, Visible | Disabled},
    {18, ControlKind::GroupBox, "Log", 90, 5, 60, 40, Visible},
    {19, ControlKind::PushButton, "OK", 90, 50, 50, 14, TabStop},
};
constexpr DialogTemplate kDialog{500, "Test", 160, 110, "MS Sans Serif", 8, dialog_style::Caption, kControls};

// Keeps the commands in arrival order, so a test can look at the first and the last one.
struct Recorder : DialogEvents {
    bool OnInitDialog(Window&) override { return true; }
    void DestroyWindow() override {}
    void OnCommand(std::uint32_t id, int code) override { commands.emplace_back(id, code); }
    std::vector<std::pair<std::uint32_t, int>> commands;
};

TEST(QtControls, StylesAndTextsComeFromTheTemplate) {
    Recorder events;
    qt::QtWindow window(kDialog, events, nullptr);
    EXPECT_FALSE(window.IsEnabled(17));
    EXPECT_TRUE(window.IsEnabled(10));
    // Control 19 has no Visible flag in the template, so it stays hidden until Show.
    EXPECT_FALSE(window.IsShown(19));
    EXPECT_EQ(window.GetText(17), "Tom && Jerry");
    // GetText returns the template's text unchanged, while the label holds the form meant for
    // display, with the doubled ampersand reduced to one.
    EXPECT_EQ(static_cast<QLabel*>(window.Control(17))->text(), QString("Tom & Jerry"));
    window.Show(19, true);
    window.Enable(17, true);
    EXPECT_TRUE(window.IsShown(19));
    EXPECT_TRUE(window.IsEnabled(17));
}

TEST(QtControls, RadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
    Recorder events;
    qt::QtWindow window(kDialog, events, nullptr);
    window.Widget()->show();
    // Group starts a new group at 13, so 11 and 12 form the first one. The click on 12 must clear
    // 11 and leave 13 checked.
    window.SetCheck(13, 1);
    window.SetCheck(11, 1);
    QTest::mouseClick(window.Control(12), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(window.GetCheck(11), 0);
    EXPECT_EQ(window.GetCheck(12), 1);
    EXPECT_EQ(window.GetCheck(13), 1);
    ASSERT_FALSE(events.commands.empty());
    EXPECT_EQ(events.commands.back(), std::make_pair(12u, 0));
}

TEST(QtControls, CheckBoxAndEditReportToTheDialog) {
    Recorder events;
    qt::QtWindow window(kDialog, events, nullptr);
    window.Widget()->show();
    QTest::mouseClick(window.Control(10), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(window.GetCheck(10), 1);
    // 2 is the third, indeterminate state; it must be read back as 2 and not as plain checked.
    window.SetCheck(10, 2);
    EXPECT_EQ(window.GetCheck(10), 2);
    auto* edit = static_cast<QLineEdit*>(window.Control(14));
    edit->clear();
    QTest::keyClicks(edit, "my.log");
    EXPECT_EQ(window.GetText(14), "my.log");
    window.SetBarRange(15, 100, 5000);
    window.SetBarPos(15, 300);
    EXPECT_EQ(window.GetBarPos(15), 300);
    ASSERT_GE(events.commands.size(), 2u);
    EXPECT_EQ(events.commands.front(), std::make_pair(10u, 0));
    // 0x300 is the Win32 edit change code. The slider was set after the typing, yet the edit's
    // command is still last, so a position set by the program sends none.
    EXPECT_EQ(events.commands.back(), std::make_pair(14u, 0x300));
}

struct BarCase {
    int low, high, pos;
    int filledOf120;
};

class ProgressBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBar, FillsItsShareOfTheWidthAndShowsANegativePositionEmpty) {
    const BarCase c = GetParam();
    Recorder events;
    qt::QtWindow window(kDialog, events, nullptr);
    // The range is set before the position, as in the other bar tests.
    window.SetBarRange(16, c.low, c.high);
    window.SetBarPos(16, c.pos);
    auto* bar = dynamic_cast<qt::BarWidget*>(window.Control(16));
    ASSERT_NE(bar, nullptr);
    // The template's 80 units come out as 120 pixels here. The expected fills are worked out for
    // that width, so another width stops the test.
    ASSERT_EQ(bar->width(), 120);
    EXPECT_EQ(bar->FilledWidth(), c.filledOf120);
    // Only the drawing is limited to the range: -7 and 250 are read back as they were set.
    EXPECT_EQ(window.GetBarPos(16), c.pos);
}

// The fill rounds down: 199 of 200 gives 119.4, so 119 pixels. Position 250 stops at the full 120,
// and the range from 0 to 0 gives an empty bar.
INSTANTIATE_TEST_SUITE_P(Positions, ProgressBar,
                         ::testing::Values(BarCase{0, 200, 100, 60}, BarCase{0, 200, 0, 0}, BarCase{0, 200, -7, 0},
                                           BarCase{0, 200, 199, 119}, BarCase{0, 200, 250, 120}, BarCase{0, 0, 5, 0}),
                         [](const auto& info) {
                             const BarCase& c = info.param;
                             // gtest accepts only letters, digits and underscores in these names,
                             // and -7 brings in a minus sign.
                             return test::ParamName("From" + std::to_string(c.low) + "To" + std::to_string(c.high) +
                                                    "At" + std::to_string(c.pos));
                         });

TEST(QtControls, BarColoursReachThePixels) {
    Recorder events;
    qt::QtWindow window(kDialog, events, nullptr);
    window.SetBarRange(16, 0, 200);
    window.SetBarPos(16, 100);
    window.SetBarColor(16, MakeRgb(64, 64, 128));
    window.SetBarBkColor(16, MakeRgb(160, 160, 160));
    const QImage image = window.Control(16)->grab().toImage();
    // Half of 120 pixels is filled, so the colours meet at x = 60; 10 and 110 lie well to either
    // side.
    EXPECT_EQ(QColor(image.pixel(10, 3)), QColor(64, 64, 128));
    EXPECT_EQ(QColor(image.pixel(110, 3)), QColor(160, 160, 160));
}

TEST(QtMenusTest, ItemsKeepTheirStateAndUnknownItemsSaySo) {
    qt::QtMenus menus;
    const MenuHandle top = menus.CreatePopupMenu();
    const MenuHandle sub = menus.CreatePopupMenu();
    ASSERT_TRUE(menus.AppendMenu(sub, MF_STRING, 101, "Home"));
    // With MF_POPUP the id argument carries the submenu's handle, so the submenu has to exist
    // first; a value that names no menu makes the call fail.
    ASSERT_TRUE(menus.AppendMenu(top, MF_POPUP, sub.value(), "Quick dial"));
    ASSERT_TRUE(menus.AppendMenu(top, MF_STRING | MF_GRAYED, 203, "Suspend Nubo"));
    ASSERT_TRUE(menus.AppendMenu(top, MF_STRING | MF_CHECKED, 300, "Checked"));
    EXPECT_FALSE(menus.AppendMenu(top, MF_POPUP, 0xDEAD, "No such submenu"));
    EXPECT_EQ(menus.GetMenuState(top, 203), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(menus.GetMenuState(top, 300), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(menus.GetMenuState(top, 101), 0) << "found in the submenu";
    // CheckMenuItem returns the state before the call, hence the checked flag while unchecking. An
    // unknown item gives -1, which stays distinct from 0 for unchecked.
    EXPECT_EQ(menus.CheckMenuItem(top, 300, MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(menus.CheckMenuItem(top, 300, MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_EQ(menus.GetMenuState(top, 999), -1);
    EXPECT_EQ(menus.CheckMenuItem(top, 999, MF_CHECKED), -1);
    EXPECT_TRUE(menus.DestroyMenu(sub));
    // Destroying the submenu takes its items out of the parent's search, while the parent itself
    // remains valid.
    EXPECT_EQ(menus.GetMenuState(top, 101), -1);
    EXPECT_TRUE(menus.DestroyMenu(top));
    EXPECT_FALSE(menus.DestroyMenu(top));
}

TEST(QtHotKeysTest, WithoutAnX11DisplayTheHotKeyCannotBeHad) {
    // On xcb the registration could succeed, so the expectation holds only on other platforms.
    if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "runs on a real X display";
    Recorder events;
    qt::QtWindow window(kDialog, events, nullptr);
    qt::QtHotKeys keys;
    EXPECT_FALSE(keys.Register(window, 1, MOD_ALT, VK_Z));
}

TEST(QtFileFilter, WindowsFiltersBecomeQtFilters) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Descriptions and patterns alternate between the bars. A description that already shows its
    // pattern stays as it is; "Logs" gets its patterns appended, with spaces for semicolons.
    for (const Case& c : {Case{"Wave files (*.wav)|*.wav|All files (*.*)|*.*", "Wave files (*.wav);;All files (*.*)"},
                          Case{"Logs|*.log;*.txt", "Logs (*.log *.txt)"}, Case{"", ""}}) {
        EXPECT_EQ(qt::QtFilterFrom(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace nubo::test

namespace nubo::test {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
};

struct RepaintCase {
    const char* what;
    std::function<void(qt::QtWindow&)> change;
    int id;
    bool repaints;
};

TEST(QtControls, OnlyARealChangeRepaintsAControl) {
    // The cases start from position 100 of 200, which fills 60 of 120 pixels. Position 101 gives
    // 60.6, still 60, so nothing is repainted; 150 gives 90 and must be.
    const std::vector<RepaintCase> cases{
        {"same text", [](qt::QtWindow& w) { w.SetText(17, "Tom && Jerry"); }, 17, false},
        {"new text", [](qt::QtWindow& w) { w.SetText(17, "Status: Connected"); }, 17, true},
        {"bar within one pixel", [](qt::QtWindow& w) { w.SetBarPos(16, 101); }, 16, false},
        {"bar grows", [](qt::QtWindow& w) { w.SetBarPos(16, 150); }, 16, true},
        {"same bar colours", [](qt::QtWindow& w) { w.SetBarColor(16, MakeRgb(64, 64, 128)); }, 16, false},
        {"same place", [](qt::QtWindow& w) { w.Move(17, w.GetRect(17)); }, 17, false},
    };
    for (const RepaintCase& c : cases) {
        Recorder events;
        // A new window for each case keeps one change from altering the next case's starting
        // state.
        qt::QtWindow window(kDialog, events, nullptr);
        window.SetBarRange(16, 0, 200);
        window.SetBarPos(16, 100);
        window.SetBarColor(16, MakeRgb(64, 64, 128));
        window.Widget()->show();
        // The paints caused by showing the window must be over before the counter is attached, or
        // they would count as repaints.
        QApplication::processEvents();
        PaintCounter counter(window.Control(c.id));
        c.change(window);
        // Qt delivers update requests through the event loop, so a repaint shows up only after
        // this call.
        QApplication::processEvents();
        EXPECT_EQ(counter.paints > 0, c.repaints) << c.what;
    }
}

}  // namespace
}  // namespace nubo::test

namespace nubo::test {
namespace {

// Snaps the left edge to the screen's edge, as the main window does while it is dragged.
struct Snapping : DialogEvents {
    bool OnInitDialog(Window&) override { return true; }
    void DestroyWindow() override {}
    void OnMoving(Rect& r) override {
        ++movings;
        // The right edge moves first, while left still holds the offset: with left 7, right drops
        // by 7 and the width is kept. Clearing left first would widen the rectangle.
        if (r.left > -10 && r.left < 10) r.right -= r.left, r.left = 0;
    }
    void OnMove() override { ++moves; }
    int movings = 0;
    int moves = 0;
};

TEST(QtWindowMoves, AUserMoveGoesThroughOnMovingAndAProgramMoveDoesNot) {
    Snapping events;
    qt::QtWindow window(kDialog, events, nullptr);
    window.Widget()->show();
    QApplication::processEvents();
    const Rect start = window.GetWindowRect();
    // Left 5 lies within the snapping range, so staying at 5 shows that OnMoving was not asked.
    window.MoveWindow(Rect{5, 300, 5 + start.Width(), 300 + start.Height()});
    QApplication::processEvents();
    EXPECT_EQ(window.GetWindowRect().left, 5);
    EXPECT_EQ(events.movings, 0);
    EXPECT_GE(events.moves, 1);
    // The window manager moves it (the user's drag): the rewritten rectangle wins.
    window.Widget()->move(7, 200);
    QApplication::processEvents();
    // Exactly one call: putting the window at the rewritten place must not count as another user
    // move.
    EXPECT_EQ(events.movings, 1);
    EXPECT_EQ(window.GetWindowRect().left, 0);
    EXPECT_EQ(window.GetWindowRect().top, 200);
    window.Widget()->move(100, 200);
    QApplication::processEvents();
    EXPECT_EQ(window.GetWindowRect().left, 100) << "far from the edge nothing snaps";
}

}  // namespace
}  // namespace nubo::test
