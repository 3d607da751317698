// The window drawn as one surface: what each kind of control leaves on it, and that only what
// changed is drawn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/draw/WindowComposer.h"

namespace nubo::draw {
namespace {

// The controls and the measuring calls below share this font, since the expected edges are
// computed from text widths.
const FontSpec kDialogFont{"MS Sans Serif", 80};

// Sets just what a static needs and leaves the other fields at their defaults; tests that change a
// control later work on a copy from Find.
ComposedControl Static(Rect r, std::string text) {
    ComposedControl c;
    c.kind = ControlKind::Static;
    c.rect = r;
    c.text = std::move(text);
    c.font = kDialogFont;
    return c;
}

// The right and bottom edges are exclusive, so a rectangle filled with one colour counts width
// times height, such as 20 * 10 = 200 for the button further down.
int Count(const Surface& s, const Rect& r, Rgb colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) n += s.GetPixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

// Everything of the surface outside `r` has the dialog face.
bool FaceOutside(const Surface& s, const Rect& r) {
    // An empty rectangle contains no pixel, so passing Rect{} checks the whole surface.
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            if (!inside && s.GetPixel(x, y) != kDialogFace) return false;
        }
    }
    return true;
}

TEST(WindowComposer, AStaticInksItsTextInsideItsRectangleOnly) {
    WindowComposer composer(120, 40);
    const Rect r{10, 5, 60, 18};
    // Longer than its control: the rest is cut at the control's edge.
    composer.Add(7, Static(r, "Receiving data: 123 456 789 bytes"));
    composer.Compose();
    // The threshold only proves that text was drawn; the next test compares the ink pixel by
    // pixel.
    EXPECT_GT(Count(composer.Pixels(), r, kDialogText), 40);
    EXPECT_TRUE(FaceOutside(composer.Pixels(), r));
}

TEST(WindowComposer, TheStaticShowsTheSameInkAsTheSurfaceTextItDrawsWith) {
    WindowComposer composer(120, 20);
    // In a static's text a doubled ampersand shows as one and a single one is dropped, so these 18
    // characters are drawn as 16, with no underline below the h.
    composer.Add(7, Static(Rect{0, 0, 120, 20}, "Tom && Jerry &here"));
    composer.Compose();
    PixelSurface expected(120, 20);
    // Transparent text leaves the pixels between the strokes alone, so the face has to be laid
    // down first for the two surfaces to match.
    expected.FillRect(Rect{0, 0, 120, 20}, kDialogFace);
    expected.SelectFont(kDialogFont);
    expected.SetBkMode(BkMode::Transparent);
    expected.SetTextColor(kDialogText);
    expected.TextOut(0, 0, "Tom & Jerry here");
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(composer.Pixels().GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
    }
}

TEST(WindowComposer, OnlyTheRectanglesOfChangedControlsAreDrawnAgain) {
    WindowComposer composer(200, 60);
    composer.Add(1, Static(Rect{0, 0, 100, 13}, "Status: Disconnected"));
    composer.Add(2, Static(Rect{0, 20, 100, 33}, "Current: N/A"));
    composer.Add(3, Static(Rect{110, 20, 160, 33}, "Average: N/A"));
    ASSERT_EQ(composer.Compose().size(), 1u);  // the first time, all of it
    // Composing uses up the pending rectangles, so a second call with nothing set in between draws
    // nothing.
    EXPECT_TRUE(composer.Compose().empty());

    // The same state again is no change.
    composer.Set(1, *composer.Find(1));
    EXPECT_TRUE(composer.Dirty().empty());

    // A change is made on a copy and handed back through Set, which compares it with the stored
    // state to find what has to be drawn.
    ComposedControl current = *composer.Find(2);
    current.text = "Current: 1 200 bps";
    composer.Set(2, current);
    ComposedControl average = *composer.Find(3);
    average.text = "Average: 900 bps";
    composer.Set(3, average);
    const std::vector<Rect> drawn = composer.Compose();
    ASSERT_EQ(drawn.size(), 2u);
    // A new text is drawn from where it begins to differ from the old one as far as the longer of the
    // two reaches, within its control.
    const int inked = MeasureText(kDialogFont, "Current: 1 200 bps").cx + 1;
    // Guards the right edge expected below: at 100 or more the control would cut the rectangle and
    // inked would no longer be its edge.
    ASSERT_LT(inked, 100);
    const int same = SameLeadingColumns(kDialogFont, "Current: N/A", "Current: 1 200 bps");
    // Both texts begin with "Current:", so the columns they share reach at least to the end of
    // that word.
    EXPECT_GE(same, MeasureText(kDialogFont, "Current:").cx);
    // Control 2 starts at x = 0, so text columns are surface columns here; control 3 starts at
    // 110, which is added to its shared width below.
    EXPECT_EQ(drawn[0], (Rect{same, 20, inked, 33}));
    const int sameAverage = SameLeadingColumns(kDialogFont, "Average: N/A", "Average: 900 bps");
    EXPECT_EQ(drawn[1], (Rect{110 + sameAverage, 20, 160, 33})) << "\"Average: 900 bps\" is cut at its control's edge";
    // What is drawn is what a composition of everything from scratch gives.
    WindowComposer fresh(200, 60);
    // Comparing with a fresh composer catches remains of the old text, which a rectangle chosen
    // too narrow would leave behind.
    for (const int id : {1, 2, 3}) fresh.Add(id, *composer.Find(id));
    fresh.Compose();
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) ASSERT_EQ(composer.Pixels().GetPixel(x, y), fresh.Pixels().GetPixel(x, y));
    }

    // A control that moves is drawn again where it was and where it is: overlapping rectangles merge.
    ComposedControl moved = *composer.Find(1);
    // The old place spans 0 to 100 by 0 to 13 and the new one 50 to 150 by 5 to 18. They overlap,
    // so the single dirty rectangle is the box around both.
    moved.rect = Rect{50, 5, 150, 18};
    composer.Set(1, moved);
    ASSERT_EQ(composer.Dirty().size(), 1u);
    EXPECT_EQ(composer.Dirty()[0], (Rect{0, 0, 150, 18}));
}

TEST(WindowComposer, AHiddenControlLeavesTheFaceAndStaysOutOfTheWay) {
    WindowComposer composer(100, 20);
    composer.Add(1, Static(Rect{0, 0, 100, 13}, "Status: Connected"));
    composer.Compose();
    ComposedControl hidden = *composer.Find(1);
    hidden.shown = false;
    composer.Set(1, hidden);
    composer.Compose();
    // Hiding has to paint the control's own area with the face, or the old text would stay on the
    // surface.
    EXPECT_TRUE(FaceOutside(composer.Pixels(), Rect{}));
    // Its text changing while it is hidden draws nothing.
    hidden.text = "Status: Disconnected";
    composer.Set(1, hidden);
    EXPECT_TRUE(composer.Dirty().empty());
}

TEST(WindowComposer, GaugesFillTheirShareInTheirColours) {
    struct Case {
        int low, high, pos, filled;
    };
    // The bar is 60 pixels wide: 50 of 100 fills 30, 250 is held to the full 60, and 5 lies below
    // the low end 10 and fills nothing. The range 0 to 0 has no length to divide by and must give
    // an empty bar.
    for (const Case k :
         {Case{0, 100, 50, 30}, Case{0, 100, 0, 0}, Case{0, 100, 250, 60}, Case{10, 20, 5, 0}, Case{0, 0, 5, 0}}) {
        WindowComposer composer(80, 10);
        ComposedControl bar;
        bar.kind = ControlKind::Progress;
        bar.rect = Rect{10, 2, 70, 8};
        bar.barLow = k.low, bar.barHigh = k.high, bar.barPos = k.pos;
        bar.barColor = MakeRgb(0, 128, 0);
        bar.barBkColor = MakeRgb(192, 192, 192);
        composer.Add(1, bar);
        composer.Compose();
        EXPECT_EQ(Count(composer.Pixels(), bar.rect, MakeRgb(0, 128, 0)), k.filled * 6) << k.pos;
        // The two counts add up to 60 * 6 = 360, the entire rectangle, so a gauge is drawn with no
        // border.
        EXPECT_EQ(Count(composer.Pixels(), bar.rect, MakeRgb(192, 192, 192)), (60 - k.filled) * 6) << k.pos;
        EXPECT_TRUE(FaceOutside(composer.Pixels(), bar.rect));
    }
}

TEST(WindowComposer, AGaugeIsDrawnAgainOnlyWhenItsFilledWidthChanges) {
    // 60 pixels for 0..1000: a pixel every 16.7 positions.
    struct Case {
        int from, to;
        bool drawn;
    };
    // The filled width is pos * 60 / 1000 cut to whole pixels. 500 and 510 both give 30 while 520
    // gives 31; 17 gives 1; 990 gives 59 and 1000 gives 60; 1500 is held at 60, so nothing
    // changes.
    for (const Case k : {Case{500, 510, false}, Case{500, 520, true}, Case{0, 1, false}, Case{0, 17, true},
                         Case{1000, 1500, false}, Case{990, 1000, true}, Case{300, 0, true}}) {
        WindowComposer composer(80, 10);
        ComposedControl bar;
        bar.kind = ControlKind::Progress;
        bar.rect = Rect{10, 2, 70, 8};
        bar.barHigh = 1000;
        bar.barPos = k.from;
        composer.Add(1, bar);
        composer.Compose();
        bar.barPos = k.to;
        composer.Set(1, bar);
        EXPECT_EQ(!composer.Dirty().empty(), k.drawn) << k.from << " -> " << k.to;
        // The position is kept either way: the next change is measured from it.
        EXPECT_EQ(composer.Find(1)->barPos, k.to);
        composer.Compose();
        WindowComposer fresh(80, 10);
        fresh.Add(1, bar);
        fresh.Compose();
        // Checked for the undrawn cases too: skipping the drawing is right only if the pixels
        // already equal those of a composer that started at the new position.
        EXPECT_EQ(Count(composer.Pixels(), bar.rect, kDefaultBar), Count(fresh.Pixels(), bar.rect, kDefaultBar))
            << k.from << " -> " << k.to;
    }
}

TEST(WindowComposer, TheGraphShowsItsSurfaceInsideASunkenBorderAndButtonsTheirOwnPixels) {
    // The composer is given pointers to this surface and the button's, so both are declared before
    // it and outlive it.
    PixelSurface graph(30, 20);
    graph.FillRect(Rect{0, 0, 30, 20}, MakeRgb(224, 224, 240));
    graph.SetPixel(3, 4, MakeRgb(255, 0, 0));
    PixelSurface face(20, 10);
    face.FillRect(Rect{0, 0, 20, 10}, MakeRgb(1, 2, 3));
    WindowComposer composer(100, 40);
    ComposedControl g;
    g.kind = ControlKind::Graph;
    // 32 x 22 outside leaves a border of one pixel round the 30 x 20 surface, whose pixel (0, 0)
    // lands on (6, 6).
    g.rect = Rect{5, 5, 37, 27};
    g.pixels = &graph;
    composer.Add(1002, g);
    ComposedControl b;
    b.kind = ControlKind::PushButton;
    b.rect = Rect{60, 5, 80, 15};
    b.pixels = &face;
    composer.Add(1, b);
    composer.Compose();
    // This reference is read again after the second Compose, so the composer must go on drawing
    // into the same surface object.
    const Surface& s = composer.Pixels();
    EXPECT_EQ(s.GetPixel(5, 5), kPanelShadow);
    EXPECT_EQ(s.GetPixel(36, 26), kPanelLight);
    EXPECT_EQ(s.GetPixel(6 + 3, 6 + 4), MakeRgb(255, 0, 0));
    // One of the 600 pixels is red, which leaves 599.
    EXPECT_EQ(Count(s, Rect{6, 6, 36, 26}, MakeRgb(224, 224, 240)), 30 * 20 - 1);
    EXPECT_EQ(Count(s, b.rect, MakeRgb(1, 2, 3)), 200);
    EXPECT_EQ(composer.ControlAt(Point{65, 7}, ControlKind::PushButton), 1);
    // The point lies on the graph, but the kind asked for is a push button, so no control is
    // found.
    EXPECT_EQ(composer.ControlAt(Point{10, 7}, ControlKind::PushButton), kNoId);

    // New pixels in the same surface reach the window once the control is invalidated.
    graph.SetPixel(0, 0, MakeRgb(0, 0, 255));
    composer.Invalidate(1002);
    const std::vector<Rect> drawn = composer.Compose();
    ASSERT_EQ(drawn.size(), 1u);
    // Invalidate names no part of the control, so the whole rectangle is drawn again, border
    // included.
    EXPECT_EQ(drawn[0], g.rect);
    EXPECT_EQ(s.GetPixel(6, 6), MakeRgb(0, 0, 255));
}

TEST(WindowComposer, FramesAreOutlines) {
    WindowComposer composer(20, 20);
    ComposedControl tick;
    tick.kind = ControlKind::Frame;
    // One pixel wide, so the left and right edges of the outline fall together and the tick is a
    // line of 8 pixels.
    tick.rect = Rect{4, 4, 5, 12};
    composer.Add(1, tick);
    ComposedControl box;
    box.kind = ControlKind::Frame;
    box.rect = Rect{8, 4, 16, 12};
    composer.Add(2, box);
    composer.Compose();
    EXPECT_EQ(Count(composer.Pixels(), tick.rect, kFrameGrey), 8);
    // The outline of an 8 x 8 box has 4 * 8 - 4 = 28 pixels, each corner counted once.
    EXPECT_EQ(Count(composer.Pixels(), box.rect, kFrameGrey), 28);
    EXPECT_EQ(composer.Pixels().GetPixel(12, 8), kDialogFace);
}

TEST(WindowComposer, AtScaleTwoTextsAreDrawnAtDevicePixelsAndTheProgramsPixelsGrowWhole) {
    PixelSurface graph(4, 3);
    graph.FillRect(Rect{0, 0, 4, 3}, MakeRgb(224, 224, 240));
    graph.SetPixel(1, 2, MakeRgb(255, 0, 0));
    // The size and the control rectangles stay in unit coordinates; the third argument scales the
    // surface and what is drawn on it.
    WindowComposer composer(120, 40, 2);
    ASSERT_EQ(composer.Pixels().Width(), 240);
    ASSERT_EQ(composer.Pixels().Height(), 80);
    const std::string text = "Status: Connected to \"Office\"";
    composer.Add(1, Static(Rect{0, 0, 120, 13}, text));
    ComposedControl g;
    g.kind = ControlKind::Graph;
    // 6 x 5 units with a border of one unit, so the graph's own pixels start at unit (11, 21),
    // which is device pixel (22, 42).
    g.rect = Rect{10, 20, 16, 25};
    g.pixels = &graph;
    composer.Add(2, g);
    composer.Compose();
    const Surface& s = composer.Pixels();
    // The border is two device pixels wide; each pixel of the graph is a 2 x 2 block.
    EXPECT_EQ(s.GetPixel(21, 41), kPanelShadow);
    // Graph pixel (1, 2) is unit (12, 23), so it fills device columns 24 and 25 on rows 46 and 47.
    // Column 23, checked after the loop, still belongs to graph pixel (0, 2).
    for (const Point p : {Point{24, 46}, Point{25, 46}, Point{24, 47}, Point{25, 47}}) {
        EXPECT_EQ(s.GetPixel(p.x, p.y), MakeRgb(255, 0, 0)) << p.x << "," << p.y;
    }
    EXPECT_EQ(s.GetPixel(23, 46), MakeRgb(224, 224, 240));
    // The text is drawn in a font of about twice the size, not grown: no wider than twice the unit-scale
    // text, and with ink that is not made of 2 x 2 blocks.
    const int unitWidth = MeasureText(kDialogFont, text).cx;
    int right = 0;
    bool lone = false;
    // The text control is 13 units high, which is 26 device rows. Stopping one row and one column
    // early keeps the lookups at x + 1 and y + 1 inside.
    for (int y = 0; y + 1 < 26; ++y) {
        for (int x = 0; x + 1 < 240; ++x) {
            if (s.GetPixel(x, y) != kDialogText) continue;
            right = std::max(right, x);
            // Enlarged pixels would fill whole blocks that start at even coordinates, so one inked
            // corner with a bare neighbour in its block proves that the text was drawn at device
            // size.
            if (x % 2 == 0 && y % 2 == 0) {
                lone |= s.GetPixel(x + 1, y) != kDialogText || s.GetPixel(x, y + 1) != kDialogText ||
                        s.GetPixel(x + 1, y + 1) != kDialogText;
            }
        }
    }
    EXPECT_GT(right, unitWidth * 3 / 2);
    EXPECT_LE(right, unitWidth * 2);
    EXPECT_TRUE(lone);
}

// Two texts ink their first columns alike as far as SameLeadingColumns says, whatever glyphs
// follow their common beginning (some ink left of where they are set).
TEST(WindowComposer, TextsInkAlikeAsFarAsTheirCommonBeginningReaches) {
    // The pairs differ inside a number, at the end of one text in either order, at letters that
    // may reach left, or not at all. One has characters of several bytes, and one has an empty
    // text, which shares nothing.
    const std::pair<std::string, std::string> pairs[] = {
        {"Current: N/A", "Current: 1 200 bps"},
        {"Received: 1 234 567 bytes", "Received: 1 234 999 bytes"},
        {"Sent: 9", "Sent: 9 000"},
        {"Sent: 9 000", "Sent: 9"},
        {"ab jjj", "ab fff"},
        {"Oy", "O/"},
        {"Получено: 12", "Получено: 73"},
        {"same", "same"},
        {"", "anything"},
    };
    for (const FontSpec& font : {kDialogFont, FontSpec{"Verdana", 60}, FontSpec{"MS Sans Serif", 160}}) {
        for (const auto& [a, b] : pairs) {
            const int same = SameLeadingColumns(font, a, b);
            PixelSurface one(200, 30), other(200, 30);
            for (PixelSurface* s : {&one, &other}) {
                s->SelectFont(font);
                s->SetBkMode(BkMode::Transparent);
                s->SetTextColor(0);
            }
            one.TextOut(0, 0, a);
            other.TextOut(0, 0, b);
            for (int y = 0; y < 30; ++y) {
                // The shared width is bounded by the surface, which is 200 columns wide.
                for (int x = 0; x < std::min(same, 200); ++x)
                    ASSERT_EQ(one.GetPixel(x, y), other.GetPixel(x, y)) << a << " / " << b << " at " << x << "," << y;
            }
            // Given both ends, mismatch stops where the shorter text ends. The result counts
            // bytes, not characters.
            const auto common =
                static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
            // With a shorter common beginning, such as the "O" of "Oy" and "O/", a shared width of
            // 0 is accepted and only the equal pixels are demanded.
            if (common >= 4) {
                EXPECT_GT(same, 0) << a << " / " << b;
            }
        }
    }
}

// Moves and draws of the graph's pixels, and other changes, composed now and then: the pixels
// composed before, with each frame's moves replayed and its drawn rectangles copied over, are the
// composed pixels, and those are what a composer drawing everything at once shows.
struct Change {
    // Scroll, Paint and Text pile up until a Compose turns them into one frame, and Run checks the
    // pixels only then.
    enum Kind { Scroll, Paint, Text, Compose, Release } kind;
    Rect area;  // the graph's own pixels moved or drawn
    // Read for Scroll alone; negative moves to the left.
    int dx;
};
Change Moved(Rect area, int dx) {
    return Change{Change::Scroll, area, dx};
}
Change Painted(Rect area) {
    return Change{Change::Paint, area, 0};
}
const Change kText{Change::Text, Rect{}, 0};
const Change kCompose{Change::Compose, Rect{}, 0};
// The window went out of sight: the composer and whoever shows its pixels let them go.
const Change kRelease{Change::Release, Rect{}, 0};

// Plays both sides of a window: composer is under test, pixels belongs to the program that draws
// the graph, and stale is a copy that learns of changes only from the frames reported. The
// parameters are the scale and the kind of report.
class ScrollBookkeeping : public ::testing::TestWithParam<std::tuple<int, WindowComposer::Report>> {
protected:
    static constexpr int kGraph = 1002;
    static constexpr Rect kGraphRect{10, 40, 181, 130};
    // Given in the graph's own pixels, not the window's: 169 x 88 is the inside of the 171 x 90
    // rectangle above.
    static constexpr Rect kAll{0, 0, 169, 88};

    // stale begins at 1 x 1; the Frame at the end of the body gives it the composer's size and the
    // first full drawing, so a test starts from a matching copy.
    ScrollBookkeeping() : composer(200, 140, std::get<0>(GetParam())), pixels(169, 88), stale(1, 1) {
        for (int y = 0; y < pixels.Height(); ++y) {
            // Neighbouring pixels get different shades, so a move that is off by one column or row
            // shows up in the comparison.
            for (int x = 0; x < pixels.Width(); ++x) pixels.SetPixel(x, y, Shade(x * 31 + y * 17));
        }
        composer.Add(1, Static(Rect{0, 0, 190, 13}, "Status: Connected to Office for 00:00:01"));
        ComposedControl g;
        g.kind = ControlKind::Graph;
        g.rect = kGraphRect;
        g.pixels = &pixels;
        composer.Add(kGraph, g);
        composer.Add(3, Static(Rect{0, 20, 100, 33}, "Current: 0 B/s"));
        Frame();
    }
    // The casts wrap at 256. As 7 and 13 are odd, a shade comes back only after 256 values of n.
    static Rgb Shade(int n) { return MakeRgb(static_cast<std::uint8_t>(n * 7), static_cast<std::uint8_t>(n * 13), 90); }

    void Apply(const Change& c) {
        switch (c.kind) {
            case Change::Scroll: {
                // The program moves its own pixels first, then paints the strip they left.
                const Rect& a = c.area;
                // The columns that survive the move. For a move of 200 over 169 columns this is
                // -31, and the copy relies on BitBlt taking that as nothing to do.
                const int w = a.Width() - std::abs(c.dx);
                if (c.dx < 0) pixels.BitBlt(a.left, a.top, w, a.Height(), pixels, a.left - c.dx, a.top);
                if (c.dx > 0) pixels.BitBlt(a.left + c.dx, a.top, w, a.Height(), pixels, a.left, a.top);
                // The move has to be told before the strip: an area invalidated first counts as
                // drawn before the move and would be carried along with it.
                composer.ScrollPixels(kGraph, a, c.dx);
                // For dx = -2 over the whole chart this is columns 167 and 168. For dx = 0 it is
                // empty, and for -200 it starts at -31, outside the surface.
                const Rect strip = c.dx < 0 ? Rect{a.right + c.dx, a.top, a.right, a.bottom}
                                            : Rect{a.left, a.top, a.left + c.dx, a.bottom};
                pixels.FillRect(strip, Shade(++painted));
                composer.InvalidatePixels(kGraph, strip);
                break;
            }
            case Change::Paint:
                pixels.FillRect(c.area, Shade(++painted));
                composer.InvalidatePixels(kGraph, c.area);
                break;
            case Change::Text: {
                ComposedControl t = *composer.Find(3);
                // painted rises with each use, so the text differs from the last one; setting an
                // equal text would be no change and test nothing.
                t.text = "Current: " + std::to_string(++painted * 977) + " B/s";
                composer.Set(3, t);
                break;
            }
            case Change::Compose:
                Frame();
                break;
            case Change::Release:
                composer.ReleasePixels();
                ASSERT_FALSE(composer.HoldsPixels());
                ASSERT_EQ(composer.Pixels().Width() * composer.Pixels().Height(), 0);
                // Makes the next Frame spoil the copy first, so a frame after a release passes
                // only if it reports the whole window.
                lost = true;
                break;
        }
    }

    void Frame() {
        const ComposedFrame frame = composer.ComposeFrame(std::get<1>(GetParam()));
        const PixelSurface& now = composer.Pixels();
        if (stale.Width() != now.Width() || stale.Height() != now.Height())
            stale = PixelSurface(now.Width(), now.Height());
        if (std::exchange(lost, false)) {
            // A new copy on the screen's side holds anything until it is sent whole.
            stale.FillRect(Rect{0, 0, stale.Width(), stale.Height()}, MakeRgb(1, 2, 3));
        }
        // Frames report their areas in unit coordinates, while both surfaces hold device pixels,
        // so positions, sizes and distances are multiplied by the scale.
        const int k = composer.Scale();
        // Moves are replayed first. The drawn rectangles are copied from the finished pixels, and
        // a move after them would shift pixels that are already right.
        for (const ScrolledArea& m : frame.scrolls) {
            const Rect a{m.area.left * k, m.area.top * k, m.area.right * k, m.area.bottom * k};
            const int dx = m.dx * k;
            const int w = a.Width() - std::abs(dx);
            if (dx < 0) stale.BitBlt(a.left, a.top, w, a.Height(), stale, a.left - dx, a.top);
            if (dx > 0) stale.BitBlt(a.left + dx, a.top, w, a.Height(), stale, a.left, a.top);
        }
        for (const Rect& r : frame.drawn)
            stale.BitBlt(r.left * k, r.top * k, r.Width() * k, r.Height() * k, now, r.left * k, r.top * k);
        ++frames;
    }

    // Pixels of `a` that differ from `b`.
    static int Differing(const Surface& a, const Surface& b) {
        int n = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
        }
        return n;
    }

    void Check(const std::string& what) {
        ASSERT_EQ(Differing(stale, composer.Pixels()), 0) << what << ", frame " << frames << ": replayed";
        // The first comparison shows only that the report was complete; this one shows that the
        // composed pixels are right. Adding the controls in Order keeps overlapping ones stacked
        // alike.
        WindowComposer whole(composer.Width(), composer.Height(), composer.Scale());
        for (const int id : composer.Order()) whole.Add(id, *composer.Find(id));
        whole.Compose();
        ASSERT_EQ(Differing(whole.Pixels(), composer.Pixels()), 0) << what << ", frame " << frames << ": drawn whole";
    }

    void Run(const std::vector<Change>& changes, const std::string& what) {
        for (const Change& c : changes) {
            Apply(c);
            // Changes are checked only at a Compose, so a list has to end with one for its last
            // changes to be tested.
            if (c.kind == Change::Compose) Check(what);
        }
    }

    WindowComposer composer;
    PixelSurface pixels;
    PixelSurface stale;
    int painted = 0;
    int frames = 0;
    bool lost = false;
};

TEST_P(ScrollBookkeeping, ListedFramesReachTheCopyExactly) {
    // Rows 20 to 59 across the full width: moving them must leave the rows above and below where
    // they are.
    const Rect band{0, 20, 169, 60};
    // The cases run one after another on the same composer, so each begins with the pixels and the
    // text that the one before it left.
    const std::vector<std::pair<std::string, std::vector<Change>>> cases = {
        {"a step", {Moved(kAll, -2), Painted(Rect{165, 0, 169, 88}), kCompose}},
        {"drawn, then moved in the same frame", {Painted(Rect{100, 10, 140, 30}), Moved(kAll, -2), kCompose}},
        {"drawn at the left edge, then moved out", {Painted(Rect{0, 0, 3, 88}), Moved(kAll, -4), kCompose}},
        {"two steps in one frame", {Moved(kAll, -2), Painted(Rect{160, 5, 169, 9}), Moved(kAll, -2), kCompose}},
        {"a text and a step", {kText, Moved(kAll, -3), kText, kCompose}},
        {"to the right", {Painted(Rect{50, 50, 60, 60}), Moved(kAll, 5), kCompose}},
        {"a band of rows", {Painted(Rect{10, 10, 40, 70}), Moved(band, -7), kCompose}},
        {"drawn across the band, then the band moved",
         {Painted(Rect{20, 0, 30, 88}), Moved(band, 6), Moved(kAll, -1), kCompose}},
        {"a move wider than the chart", {Moved(kAll, -200), kCompose}},
        {"frames in a row",
         {Moved(kAll, -2), kCompose, Moved(kAll, -2), Painted(Rect{0, 0, 169, 1}), kCompose, kCompose}},
        {"released, then changed", {kRelease, Moved(kAll, -2), Painted(Rect{165, 0, 169, 88}), kText, kCompose}},
        {"changed, then released", {kText, Moved(kAll, -3), Painted(Rect{0, 0, 20, 20}), kRelease, kCompose}},
        {"released twice and composed between", {kRelease, kCompose, kRelease, kRelease, Moved(kAll, -1), kCompose}},
    };
    for (const auto& [what, changes] : cases) Run(changes, what);
}

TEST_P(ScrollBookkeeping, RandomFramesReachTheCopyExactly) {
    // The fixed seed makes a failing sequence come back on the next run of the same build.
    std::mt19937 random(20021217);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Change> changes;
    for (int i = 0; i < 400; ++i) {
        // An area may begin up to 5 pixels outside the left or top edge and run past the right or
        // bottom one, as with left 168 and width 60, so cutting at the chart's edges is tested
        // too.
        const int left = pick(-5, 168), top = pick(-5, 87);
        const Rect area{left, top, left + pick(1, 60), top + pick(1, 60)};
        // A release comes about once in 41 changes. Otherwise 3 and 4 both fall to the default, so
        // two in five compose: around 156 frames in 400 changes, well above the 100 demanded at
        // the end.
        switch (pick(0, 40) == 0 ? -1 : pick(0, 4)) {
            case -1:
                changes.push_back(kRelease);
                break;
            case 0:
                changes.push_back(Moved(pick(0, 3) == 0 ? area : kAll, pick(-6, 6)));
                break;
            case 1:
                changes.push_back(Painted(area));
                break;
            case 2:
                changes.push_back(kText);
                break;
            default:
                changes.push_back(kCompose);
        }
    }
    // Without a last Compose, changes added after the final random one would go unchecked.
    changes.push_back(kCompose);
    Run(changes, "random");
    EXPECT_GT(frames, 100);
}

TEST_P(ScrollBookkeeping, AControlOverTheGraphIsDrawnAgainRatherThanMoved) {
    composer.Add(4, Static(Rect{20, 50, 90, 63}, "over the chart"));
    // Draws the new control and brings the copy up to date, so that the next frame holds only the
    // move. Shifting the composed pixels there would drag this text two columns left, which the
    // comparison with a whole drawing shows.
    Frame();
    Run({Moved(kAll, -2), kCompose}, "covered");
}

TEST(WindowComposer, AComposerMadeForLaterTakesItsPixelsOnlyWhenItComposes) {
    for (const int scale : {1, 2}) {
        WindowComposer later(120, 40, scale, WindowComposer::Storage::WhenComposed);
        WindowComposer now(120, 40, scale);
        // Both composers get the same controls, so the one difference is when they take their
        // pixels.
        for (WindowComposer* c : {&later, &now}) {
            c->Add(1, Static(Rect{0, 0, 120, 13}, "Status: Connected"));
            ComposedControl bar;
            bar.kind = ControlKind::Progress;
            bar.rect = Rect{0, 20, 100, 30};
            bar.barPos = 40;
            c->Add(2, bar);
        }
        EXPECT_FALSE(later.HoldsPixels());
        ComposedControl text = *later.Find(1);
        text.text = "Status: Connected for 00:00:02";
        later.Set(1, text), now.Set(1, text);
        // Changing a control before the first composition must not create the surface either; its
        // area is still 0.
        EXPECT_EQ(later.Pixels().Width() * later.Pixels().Height(), 0) << scale;
        later.ComposeFrame(WindowComposer::Report::Differing);
        now.ComposeFrame(WindowComposer::Report::Differing);
        ASSERT_TRUE(later.HoldsPixels());
        // The surface is made at its scaled size, 240 columns for scale 2, and must then equal
        // that of the composer which had one from the start.
        ASSERT_EQ(later.Pixels().Width(), 120 * scale);
        for (int y = 0; y < 40 * scale; ++y) {
            for (int x = 0; x < 120 * scale; ++x)
                ASSERT_EQ(later.Pixels().GetPixel(x, y), now.Pixels().GetPixel(x, y)) << scale << ": " << x << "," << y;
        }
    }
}

// Two scales with two kinds of report give four runs of each TEST_P above, named like
// Scale2Differing. The test library needs names that are unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ScalesAndReports, ScrollBookkeeping,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::Values(WindowComposer::Report::Drawn,
                                                              WindowComposer::Report::Differing)),
                         [](const auto& info) {
                             return "Scale" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == WindowComposer::Report::Drawn ? "Drawn" : "Differing");
                         });

}  // namespace
}  // namespace nubo::draw
