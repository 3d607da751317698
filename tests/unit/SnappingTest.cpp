#include <gtest/gtest.h>

#include "ui/Snapping.h"

namespace nubo {
namespace {

constexpr Rect kDesktop{0, 0, 1024, 768};
constexpr int kW = 276;
constexpr int kH = 278;
constexpr Point kOffset{40, 12};

// Drops a kW x kH window whose top-left corner would follow the cursor to (left, top).
Rect DropAt(int left, int top, const Rect& desktop = kDesktop) {
    const Rect proposed{500, 300, 500 + kW, 300 + kH};
    return SnapToEdges(proposed, Point{left + kOffset.x, top + kOffset.y}, kOffset, desktop);
}

struct EdgeCase {
    const char* name;
    int left, top;          // where the cursor takes the window
    int wantLeft, wantTop;  // where it ends
};

TEST(Snapping, SnapsWithinNinePixelsOfAnEdgeAndNotAtTen) {
    const int right = kDesktop.right - kW;
    const int bottom = kDesktop.bottom - kH;
    const EdgeCase cases[] = {
        {"left 9 inside", 9, 300, 0, 300},
        {"left 10 inside", 10, 300, 10, 300},
        {"left 9 outside", -9, 300, 0, 300},
        {"left 10 outside", -10, 300, -10, 300},
        {"top 9 inside", 400, 9, 400, 0},
        {"top 10 inside", 400, 10, 400, 10},
        {"top 9 outside", 400, -9, 400, 0},
        {"top 10 outside", 400, -10, 400, -10},
        {"right 9 inside", right - 9, 300, right, 300},
        {"right 10 inside", right - 10, 300, right - 10, 300},
        {"right 9 outside", right + 9, 300, right, 300},
        {"right 10 outside", right + 10, 300, right + 10, 300},
        {"bottom 9 inside", 400, bottom - 9, 400, bottom},
        {"bottom 10 inside", 400, bottom - 10, 400, bottom - 10},
        {"bottom 9 outside", 400, bottom + 9, 400, bottom},
        {"bottom 10 outside", 400, bottom + 10, 400, bottom + 10},
        {"top-left corner", 5, -3, 0, 0},
        {"bottom-right corner", right + 4, bottom - 6, right, bottom},
        {"free", 321, 234, 321, 234},
    };
    for (const EdgeCase& c : cases) {
        const Rect r = DropAt(c.left, c.top);
        EXPECT_EQ(r, (Rect{c.wantLeft, c.wantTop, c.wantLeft + kW, c.wantTop + kH})) << c.name;
    }
}

TEST(Snapping, FollowsTheCursorAndKeepsTheProposedSize) {
    const Rect proposed{10, 20, 10 + 300, 20 + 100};
    const Rect r = SnapToEdges(proposed, Point{500, 400}, Point{25, 7}, kDesktop);
    EXPECT_EQ(r, (Rect{475, 393, 775, 493}));
}

TEST(Snapping, RightAndBottomWinOnAWindowAsLargeAsTheScreen) {
    // A little larger than the screen: both edges of each pair are in reach.
    const Rect proposed{0, 0, 1030, 772};
    const Rect r = SnapToEdges(proposed, Point{3, 2}, Point{0, 0}, kDesktop);
    EXPECT_EQ(r, (Rect{-6, -4, 1024, 768}));
    const Rect exact = SnapToEdges(Rect{0, 0, 1024, 768}, Point{6, -5}, Point{0, 0}, kDesktop);
    EXPECT_EQ(exact, kDesktop);
}

TEST(Snapping, UsesTheDesktopItIsGiven) {
    // The window keeps the desktop it took at start: after the screen shrank to 800 x 600 the
    // old right and bottom edges still hold, the new ones do not.
    const Rect old = kDesktop;
    EXPECT_EQ(DropAt(800 - kW - 3, 600 - kH - 3, old).left, 800 - kW - 3);
    EXPECT_EQ(DropAt(1024 - kW - 3, 300, old).left, 1024 - kW);
    EXPECT_EQ(DropAt(800 - kW - 3, 600 - kH - 3, Rect{0, 0, 800, 600}), (Rect{800 - kW, 600 - kH, 800, 600}));
}

TEST(Snapping, FarPositionsDoNotOverflow) {
    const Rect r =
        SnapToEdges(Rect{0, 0, 100, 100}, Point{-2147483647 - 1, 2147483647}, Point{2147483647, -5}, kDesktop);
    EXPECT_EQ(r.left, -2147483647 - 1);
    EXPECT_EQ(r.top, 2147483647);
}

}  // namespace
}  // namespace nubo
