/*
 * Drives the colour popup through a simulated window and checks which colour reaches the button
 * and what happens to the shared tables. A popup test queues its actions first and then calls
 * OnClicked, which opens the popup and lets the simulation take the actions one by one. The colour
 * table and its ages outlast a single button, so the fixture resets them around each test. Age 1
 * marks the latest choice and age 20 the oldest, and cell n has the control id 5101 + n. Placement
 * and the button's own drawing are checked without opening a popup.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "controls/ColorButton.h"
#include "platform/WinTypes.h"
#include "tests/support/DrawFixture.h"

namespace nubo {
namespace {

using Action = std::function<void(sim::SimWindow&)>;

// A colour button on a window at the top left of a 1024 x 768 screen; the user's actions in the
// popup run one by one while it is open.
class ColorPopupTest : public ::testing::Test {
protected:
    ColorPopupTest() {
        ResetPopupTables();
        f.sim.world.windowStack.push_back(&f.window);
        // TopWindow is asked when an action runs, not when it is queued, so actions queued before
        // OnClicked reach the popup. The action leaves the queue before it runs, and false reports
        // that no input is left.
        f.sim.world.stepScript = [this] {
            if (actions.empty()) return false;
            Action next = std::move(actions.front());
            actions.pop_front();
            next(*f.sim.world.TopWindow());
            return true;
        };
        button.Attach(f.window, 1010);
    }
    // The tables outlive the fixture; a custom colour left in them would change which cell a later
    // test sees replaced.
    ~ColorPopupTest() override { ResetPopupTables(); }

    // Queues the dialog's answer together with the command that opens the dialog, so it must be
    // called before OnClicked. An empty answer cancels the dialog.
    void Other(const std::string& answer) {
        f.sim.world.dialogAnswers.push_back(answer);
        actions.push_back([](sim::SimWindow& w) { w.Events().OnCommand(kColorOther, 0); });
    }

    // The button is built from the ports of f.sim, so f must be declared before it and is
    // destroyed after it.
    test::DrawFixture f{Rect{0, 0, 276, 278}};
    CColorButton button{f.sim.Ports()};
    std::deque<Action> actions;
};

// After a reset cell 10 has age 20 and cell 9 has age 19. The first custom colour takes cell 10,
// which drops to age 1 while the others grow older; cell 9 is then the oldest and takes the second
// colour.
TEST_F(ColorPopupTest, NewCustomColoursReplaceTheLeastRecentlyChosenCells) {
    Other("0x123456");
    button.OnClicked();
    EXPECT_EQ(button.m_color, 0x123456u);
    EXPECT_EQ(PopupColors()[10], 0x123456u);
    Other("0x654321");
    button.OnClicked();
    EXPECT_EQ(button.m_color, 0x654321u);
    EXPECT_EQ(PopupColors()[9], 0x654321u);
    EXPECT_EQ(PopupColors()[10], 0x123456u);
    // The colour dialog opens on black.
    EXPECT_NE(f.trace.str().find("colordialog 0"), std::string::npos);
}

// Red is already in cell 13, so that cell is selected and gets age 1, just as if it had been
// pressed, and no colour is lost.
TEST_F(ColorPopupTest, ACustomColourAlreadyInTheTableReplacesNothing) {
    const auto before = PopupColors();
    Other("0x0000FF");
    button.OnClicked();
    EXPECT_EQ(button.m_color, 0x0000FFu);
    EXPECT_EQ(PopupColors(), before);
    EXPECT_EQ(button.popup.m_selected, 13);
    EXPECT_EQ(PopupRecency()[13], 1);
}

TEST_F(ColorPopupTest, ChoosingACellAgesTheYoungerOnes) {
    // Pressing a cell hands it the capture; releasing over it chooses it.
    actions.push_back([](sim::SimWindow& w) { w.MouseDown(5105); });
    actions.push_back([](sim::SimWindow& w) { w.MouseUp(5105); });
    button.OnClicked();
    EXPECT_EQ(button.m_color, 0x800000u);
    // Cell 4 (control 5105) drops to age 1 and the cells that were younger move up by one, while
    // older ones such as cell 10 at 20 stay. The ages remain a permutation of 1 to 20, so there is
    // one oldest cell to replace.
    const std::array<std::uint8_t, 20> expected{2, 4, 6, 8, 1, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 9, 7, 5, 3};
    EXPECT_EQ(PopupRecency(), expected);
}

TEST_F(ColorPopupTest, LeavingWithoutAChoiceChangesNothing) {
    const auto colors = PopupColors();
    const auto ages = PopupRecency();
    bool released = false;
    actions.push_back([&](sim::SimWindow& w) {
        EXPECT_TRUE(w.HasCapture());
        w.Events().OnLButtonDown(Point{-3, 40});  // left of the popup
        // The result is stored here and checked after OnClicked, which also shows that the action
        // really ran.
        released = !w.HasCapture() && w.Ended() && w.Result() == IDCANCEL;
    });
    button.OnClicked();
    EXPECT_TRUE(released);
    // Cancelling the colour dialog keeps the popup open with the capture; Escape then leaves it.
    Other("");
    actions.push_back([](sim::SimWindow& w) {
        EXPECT_TRUE(w.HasCapture());
        EXPECT_FALSE(w.Ended());
        w.Events().OnCancel();
    });
    button.OnClicked();
    // Enter before any choice.
    actions.push_back([](sim::SimWindow& w) { w.Events().OnOK(); });
    button.OnClicked();
    EXPECT_EQ(button.m_color, 0xFFFFFFu);
    EXPECT_EQ(PopupColors(), colors);
    EXPECT_EQ(PopupRecency(), ages);
}

// The popup keeps its selected cell from one opening to the next, but not that cell's colour.
// Changing cell 9 (control 5110) between the two openings shows that Enter looks the colour up
// again.
TEST_F(ColorPopupTest, EnterAfterAChoiceTakesThatCellsCurrentColour) {
    actions.push_back([](sim::SimWindow& w) { w.Events().OnCommand(5110, 0); });
    button.OnClicked();
    PopupColors()[9] = 0x010203;
    button.m_color = 0;
    actions.push_back([](sim::SimWindow& w) { w.Events().OnOK(); });
    button.OnClicked();
    EXPECT_EQ(button.m_color, 0x010203u);
}

struct PlacementCase {
    const char* name;
    Rect button;
    Point expected;
};

class ColorPopupPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// The popup of template 5100 is 73 x 118 pixels.
TEST_P(ColorPopupPlacementTest, OpensBelowAboveOrShiftedLeft) {
    const PlacementCase& c = GetParam();
    // The popup opens at the button's left and bottom edges if it fits: 650 + 118 = 768 still
    // does. With the bottom at 720 it would reach 838, so it goes above, at 700 - 118 = 582. On
    // the right, 990 + 73 passes 1024, so x becomes 1024 - 73 = 951.
    EXPECT_EQ(CColorPopup::Placement(c.button, Size{73, 118}, Rect{0, 0, 1024, 768}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Screen, ColorPopupPlacementTest,
                         ::testing::Values(PlacementCase{"below", Rect{100, 100, 160, 120}, Point{100, 120}},
                                           PlacementCase{"bottomEdgeFits", Rect{100, 630, 160, 650}, Point{100, 650}},
                                           PlacementCase{"nearBottom", Rect{100, 700, 160, 720}, Point{100, 582}},
                                           PlacementCase{"nearRight", Rect{990, 100, 1020, 120}, Point{951, 120}},
                                           PlacementCase{"nearCorner", Rect{1000, 740, 1024, 760}, Point{951, 622}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorPopupTest, OpensUnderItsButtonOnTheScreen) {
    Rect placed;
    actions.push_back([&](sim::SimWindow& w) {
        placed = w.GetWindowRect();
        w.Events().OnCancel();
    });
    f.window.MoveWindow(Rect{900, 600, 1176, 878});
    button.OnClicked();
    // The button lies near the bottom right corner: the popup ends at the screen's right edge,
    // above the button.
    const Rect b = button.ScreenRect();
    EXPECT_EQ(placed.right, 1024);
    EXPECT_EQ(placed.bottom, b.top);
    EXPECT_EQ(placed.Width(), 73);
    EXPECT_EQ(placed.Height(), 118);
}

TEST_F(ColorPopupTest, CellsAreFilledWithTheirTableColour) {
    Rgb cell = kInvalidColor;
    Rgb corner = kInvalidColor;
    PopupColors()[3] = 0x00AA55;
    actions.push_back([&](sim::SimWindow& w) {
        const Surface* s = w.ControlPixels(5104);
        ASSERT_NE(s, nullptr);
        cell = s->GetPixel(s->Width() / 2, s->Height() / 2);
        // The last pixel is read as well as the middle one, so the colour must reach the cell's
        // edge without a frame.
        corner = s->GetPixel(s->Width() - 1, s->Height() - 1);
        w.Events().OnCancel();
    });
    button.OnClicked();
    EXPECT_EQ(cell, 0x00AA55u);
    EXPECT_EQ(corner, 0x00AA55u);
}

TEST_F(ColorPopupTest, ButtonShowsItsSwatchUnlessDisabled) {
    auto s = f.sim.surfaces.CreateSurface(60, 20);
    button.m_color = 0x3366CC;
    button.DrawItem(DrawItemInfo{1010, *s, Rect{0, 0, 60, 20}, 0});
    EXPECT_EQ(s->GetPixel(20, 10), 0x3366CCu);
    EXPECT_EQ(s->GetPixel(5, 10), 0u);   // the swatch's black frame
    // With R = 60 and the middle M = 10, the tip is at (54, 11).
    EXPECT_EQ(s->GetPixel(54, 11), 0u);  // the arrow's tip at (R-6, M+1)
    button.DrawItem(DrawItemInfo{1010, *s, Rect{0, 0, 60, 20}, ODS_DISABLED});
    EXPECT_EQ(s->GetPixel(20, 10), MakeRgb(192, 192, 192));
    EXPECT_EQ(s->GetPixel(54, 11), 0xFFFFFFu);
}

}  // namespace
}  // namespace nubo
