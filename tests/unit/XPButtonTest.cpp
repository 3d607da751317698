/*
 * Renders an owner-drawn button into a small off-screen surface and checks single pixels against
 * expected colours. Most tests go through Draw, which sets the caption, paints a fresh surface and
 * returns it; Find then reduces the caption to the bounding box of one colour, so positions can be
 * compared between states. The parameterised test sets the hover flag by hand, while the last test
 * sends mouse and focus events through the window and reads the pixels the window holds for the
 * control.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "controls/XPButton.h"
#include "tests/support/DrawFixture.h"

namespace nubo {
namespace {

// Differs from black, white and the gradient colours expected below, so a pixel the button left
// unpainted can be told apart.
constexpr Rgb kTargetBackground = MakeRgb(10, 20, 30);
constexpr Rgb kBlack = 0;
constexpr Rgb kWhite = MakeRgb(255, 255, 255);

// Bounds are inclusive. The inverted start values let the first matching pixel set all four sides
// through min and max, and leave right < left when nothing matches; a single pixel gives right ==
// left, which is not empty.
struct Box {
    int left = 1000, top = 1000, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

// An 80 x 24 button, drawn straight into a surface of its own size.
class XPButtonTest : public ::testing::Test {
protected:
    XPButtonTest() { button.Attach(f.window, 1, f.sim.surfaces); }

    // The caption goes in through the window because the draw request passes only the id, surface,
    // rectangle and state. The returned reference dies with the next Draw, which replaces
    // `surface`, so take what you need from one drawing before making another.
    const Surface& Draw(std::string_view caption, std::uint32_t state) {
        f.window.SetText(1, caption);
        surface = f.sim.surfaces.CreateSurface(80, 24);
        surface->SetBkColor(kTargetBackground);
        button.DrawItem(DrawItemInfo{1, *surface, Rect{0, 0, 80, 24}, state});
        return *surface;
    }
    // Where pixels of `color` lie inside the inner rectangle.
    Box Find(const Surface& s, Rgb color) const {
        Box b;
        // Skipping two pixels on each side keeps the black border out of the search; otherwise it
        // would be taken for black caption text.
        for (int y = 2; y < 22; ++y) {
            for (int x = 2; x < 78; ++x) {
                if (s.GetPixel(x, y) != color) continue;
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
        }
        return b;
    }

    // Declared before the button, so the window and surfaces it is attached to are built first and
    // destroyed after it.
    test::DrawFixture f;
    CXPButton button;
    std::unique_ptr<Surface> surface;
};

TEST_F(XPButtonTest, BorderInnerRectangleAndGradientRows) {
    const Surface& s = Draw("", 0);
    // The rounded black border over the whole item, its corners left to the background.
    for (auto [x, y] : {std::pair{40, 0}, {40, 23}, {0, 12}, {79, 12}, {1, 0}, {0, 1}}) {
        EXPECT_EQ(s.GetPixel(x, y), kBlack) << x << "," << y;
    }
    EXPECT_EQ(s.GetPixel(0, 0), kTargetBackground);
    EXPECT_EQ(s.GetPixel(79, 23), kTargetBackground);
    // Inner rectangle (2, 2, 78, 22), h = 20: rows 0, 10 and 19 take colours 0, 31 and 59.
    EXPECT_EQ(s.GetPixel(2, 2), MakeRgb(255, 255, 255));
    // Gradient rows count from the inner top edge: y = 12 is row 12 - 2 = 10.
    EXPECT_EQ(s.GetPixel(40, 12), MakeRgb(240, 240, 245));
    EXPECT_EQ(s.GetPixel(2, 21), MakeRgb(226, 226, 236));
    EXPECT_EQ(s.GetPixel(77, 21), MakeRgb(226, 226, 236));
    // Between border and inner rectangle lies the white brush.
    EXPECT_EQ(s.GetPixel(1, 21), kWhite);
    EXPECT_EQ(s.GetPixel(78, 21), kWhite);
    EXPECT_EQ(s.GetPixel(40, 22), kWhite);
    // An empty caption draws no text.
    EXPECT_TRUE(Find(s, kBlack).Empty());
}

// An edge without a value means no coloured frame there, so the gradient itself is expected at
// that edge.
struct FrameCase {
    const char* name;
    bool hover;
    std::uint32_t state;
    std::optional<Rgb> left, top, right, bottom;
    Rgb gradientRow10;
};

class XPButtonFrameTest : public XPButtonTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(XPButtonFrameTest, FrameAndRampFollowHoverAndFocus) {
    const FrameCase& c = GetParam();
    button.hover = c.hover ? 1 : 0;
    const Surface& s = Draw("", c.state);
    // The side edges are sampled at y = 11, which is row 9, one row above the gradientRow10 sample
    // at y = 12.
    const Rgb plainRow9 = c.hover ? MakeRgb(250, 241, 227) : MakeRgb(241, 241, 246);
    EXPECT_EQ(s.GetPixel(2, 11), c.left.value_or(plainRow9));
    EXPECT_EQ(s.GetPixel(77, 11), c.right.value_or(plainRow9));
    EXPECT_EQ(s.GetPixel(40, 2), c.top.value_or(kWhite));
    EXPECT_EQ(s.GetPixel(40, 21), c.bottom.value_or(c.hover ? MakeRgb(244, 226, 196) : MakeRgb(226, 226, 236)));
    EXPECT_EQ(s.GetPixel(40, 12), c.gradientRow10);
    // Focus is recorded even when hovering hides its frame, as in the focusHot case.
    EXPECT_EQ(button.focused, (c.state & ODS_FOCUS) != 0 ? 1u : 0u);
}

constexpr Rgb kHotLeft = MakeRgb(250, 196, 88), kHotTop = MakeRgb(252, 210, 121), kHotRight = MakeRgb(251, 202, 106),
              kHotBottom = MakeRgb(229, 151, 0);
constexpr Rgb kFocusLeft = MakeRgb(153, 198, 252), kFocusTop = MakeRgb(162, 201, 255),
              kFocusRight = MakeRgb(162, 189, 252), kFocusBottom = MakeRgb(162, 201, 255);
constexpr Rgb kNormal31 = MakeRgb(240, 240, 245), kHot31 = MakeRgb(249, 240, 224);

// The focusHot case expects the hot colours, so hover wins over focus, and disabled looks the same
// as idle. The names become test name suffixes and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Looks, XPButtonFrameTest,
    ::testing::Values(FrameCase{"idle", false, 0, {}, {}, {}, {}, kNormal31},
                      FrameCase{"hot", true, 0, kHotLeft, kHotTop, kHotRight, kHotBottom, kHot31},
                      FrameCase{"focus", false, ODS_FOCUS, kFocusLeft, kFocusTop, kFocusRight, kFocusBottom, kNormal31},
                      FrameCase{"focusHot", true, ODS_FOCUS, kHotLeft, kHotTop, kHotRight, kHotBottom, kHot31},
                      FrameCase{"disabled", false, ODS_DISABLED, {}, {}, {}, {}, kNormal31}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XPButtonTest, CaptionIsCentredAndMovesOneRightAndDownWhenPressed) {
    const Box normal = Find(Draw("Minimize", 0), kBlack);
    ASSERT_FALSE(normal.Empty());
    // The middle of the 80 x 24 item is (40, 12); the tolerances leave room for the uneven shape
    // of the glyphs.
    EXPECT_NEAR((normal.left + normal.right) / 2.0, 40.0, 2.0);
    EXPECT_NEAR((normal.top + normal.bottom) / 2.0, 12.0, 3.0);
    for (std::uint32_t state : {ODS_SELECTED, ODS_SELECTED | ODS_FOCUS}) {
        // Comparing all four sides shows that the caption moved without changing size, and that
        // adding focus does not move it further.
        const Box pressed = Find(Draw("Minimize", state), kBlack);
        EXPECT_EQ(pressed.left, normal.left + 1);
        EXPECT_EQ(pressed.top, normal.top + 1);
        EXPECT_EQ(pressed.right, normal.right + 1);
        EXPECT_EQ(pressed.bottom, normal.bottom + 1);
    }
}

TEST_F(XPButtonTest, DisabledCaptionIsEmbossed) {
    const Box normal = Find(Draw("Minimize", 0), kBlack);
    const Surface& s = Draw("Minimize", ODS_DISABLED);
    EXPECT_TRUE(Find(s, kBlack).Empty());
    const Box gray = Find(s, MakeRgb(128, 128, 128));
    ASSERT_FALSE(gray.Empty());
    EXPECT_EQ(gray.left, normal.left);
    EXPECT_EQ(gray.top, normal.top);
    // The white copy shows one pixel right of the gray one's right edge.
    bool highlight = false;
    // The scan goes one row past the gray text to take in a copy that is shifted down as well as
    // right.
    for (int y = gray.top; y <= gray.bottom + 1; ++y) highlight = highlight || s.GetPixel(gray.right + 1, y) == kWhite;
    EXPECT_TRUE(highlight);
}

TEST_F(XPButtonTest, HoverFollowsTheMouseThroughTracking) {
    f.window.MouseEnter(1);
    EXPECT_EQ(button.tracking, 1u);
    EXPECT_EQ(button.hover, 1u);
    const Surface* shown = f.window.ControlPixels(1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPixel(2, 11), kHotLeft);
    f.window.MouseLeave(1);
    EXPECT_EQ(button.tracking, 0u);
    EXPECT_EQ(button.hover, 0u);
    // Button 1 has the focus as the window's first tab stop: the cool frame shows again.
    EXPECT_EQ(f.window.ControlPixels(1)->GetPixel(2, 11), kFocusLeft);
    // Only the loss of the focus colour is checked, not which colour takes its place.
    f.window.FocusControl(1010);
    EXPECT_NE(f.window.ControlPixels(1)->GetPixel(2, 11), kFocusLeft);
}

}  // namespace
}  // namespace nubo
