#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/PixelSurface.h"

namespace nubo {
namespace {

constexpr Rgb kInk = MakeRgb(200, 10, 10);
constexpr Rgb kFill = MakeRgb(10, 200, 10);
constexpr Rgb kWhite = 0xFFFFFF;

// The surface as rows of characters: '#' for `ink`, '+' for `fill`, '.' for anything else.
std::string Picture(const Surface& s) {
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const Rgb c = s.GetPixel(x, y);
            // Only exact colours count: a blended shade of the ink would show as '.'.
            out += c == kInk ? '#' : c == kFill ? '+' : '.';
        }
        out += '\n';
    }
    return out;
}

// Shares one factory among the surfaces of a test. Pen and brush get different colours so that a
// picture tells outline from filling.
class PixelSurfaceTest : public ::testing::Test {
protected:
    // The result is used without a null check, so callers must ask for a size that CreateSurface
    // accepts.
    std::unique_ptr<Surface> Make(int w, int h) {
        auto s = factory.CreateSurface(w, h);
        s->SelectPen(Pen{PenStyle::Solid, 1, kInk});
        s->SelectBrush(Brush{BrushStyle::Solid, kFill});
        return s;
    }
    draw::PixelSurfaceFactory factory;
};

TEST_F(PixelSurfaceTest, LinesLeaveOutTheirEndPoint) {
    auto s = Make(6, 4);
    s->MoveTo(0, 0);
    s->LineTo(4, 0);  // four pixels
    // The first line covers x 0 to 3 and leaves (4, 0) as the current position. This one draws (4,
    // 0) to (4, 2) and leaves out (4, 3).
    s->LineTo(4, 3);  // continues from the end point, which it now draws
    s->MoveTo(0, 3);
    s->LineTo(0, 3);  // nothing
    EXPECT_EQ(Picture(*s),
              "#####.\n"
              "....#.\n"
              "....#.\n"
              "......\n");
}

// A pen 3 wide on column 3 inks columns 2 to 4. Rows 1 to 4 are all covered, so here the end row
// is inked, unlike with the thin pen.
TEST_F(PixelSurfaceTest, WidePensSpreadAcrossTheLine) {
    auto s = Make(7, 5);
    s->SelectPen(Pen{PenStyle::InsideFrame, 3, kInk});
    s->MoveTo(3, 4);
    s->LineTo(3, 1);
    EXPECT_EQ(Picture(*s),
              ".......\n"
              "..###..\n"
              "..###..\n"
              "..###..\n"
              "..###..\n");
}

TEST_F(PixelSurfaceTest, RectangleFramesWithThePenAndFillsWithTheBrush) {
    auto s = Make(6, 5);
    // Right and bottom are exclusive: the frame runs along columns 0 and 4 and rows 0 and 3.
    s->Rectangle(Rect{0, 0, 5, 4});
    EXPECT_EQ(Picture(*s),
              "#####.\n"
              "#+++#.\n"
              "#+++#.\n"
              "#####.\n"
              "......\n");
    // A null pen fills to right - 1 and bottom - 1.
    auto n = Make(6, 5);
    n->SelectPen(Pen{PenStyle::Null, 0, 0});
    // Without a frame the same rectangle fills only columns 0 to 3 and rows 0 to 2, one less each
    // way.
    n->Rectangle(Rect{0, 0, 5, 4});
    EXPECT_EQ(Picture(*n),
              "++++..\n"
              "++++..\n"
              "++++..\n"
              "......\n"
              "......\n");
}

TEST_F(PixelSurfaceTest, RoundRectTakesTheCornerPixelsAway) {
    auto s = Make(5, 4);
    // With a corner ellipse of 2 by 2 just one pixel goes at each corner, and the frame stays
    // closed diagonally.
    s->RoundRect(Rect{0, 0, 5, 4}, 2, 2);
    EXPECT_EQ(Picture(*s),
              ".###.\n"
              "#+++#\n"
              "#+++#\n"
              ".###.\n");
}

TEST_F(PixelSurfaceTest, ClippingKeepsDrawingInside) {
    auto s = Make(5, 4);
    // Leaves columns 1 to 3 and rows 1 to 2 open to drawing. The fill and the line both reach far
    // beyond them, and the two single pixels lie wholly outside.
    s->SetClipRect(Rect{1, 1, 4, 3});
    s->FillRect(Rect{-10, -10, 10, 10}, kFill);
    s->MoveTo(-5, 2);
    s->LineTo(20, 2);
    s->SetPixel(0, 0, kInk);
    s->SetPixel(-1, 100, kInk);
    EXPECT_EQ(Picture(*s),
              ".....\n"
              ".+++.\n"
              ".###.\n"
              ".....\n");
    EXPECT_EQ(s->GetClipBox(), (Rect{1, 1, 4, 3}));
    // x = 5 is one past the last column, so there is no pixel to read.
    EXPECT_EQ(s->GetPixel(5, 0), kInvalidColor);
}

TEST_F(PixelSurfaceTest, BitBltScrollsWithinASurfaceAndCopiesBetweenSurfaces) {
    auto s = Make(6, 2);
    // Stores each pixel's own column in its red part, so a copy shows where it came from.
    for (int x = 0; x < 6; ++x) s->SetPixel(x, 0, MakeRgb(static_cast<std::uint8_t>(x), 0, 0));
    // The row now reads 2 3 4 5 4 5. Source and target share columns 2 and 3, so a copy in the
    // wrong order would read pixels it had already overwritten.
    s->BitBlt(0, 0, 4, 1, *s, 2, 0);  // left by two, overlapping
    for (int x = 0; x < 4; ++x) EXPECT_EQ(RedOf(s->GetPixel(x, 0)), x + 2);
    // The overlap now runs the other way and needs the opposite copying order. The row becomes 2 3
    // 2 3 4 5.
    s->BitBlt(2, 0, 4, 1, *s, 0, 0);  // right by two, overlapping
    for (int x = 2; x < 6; ++x) EXPECT_EQ(RedOf(s->GetPixel(x, 0)), x);
    s->BitBlt(0, 1, 6, 1, *s, 0, 0);  // down by a row
    EXPECT_EQ(s->GetPixel(5, 1), s->GetPixel(5, 0));

    auto other = Make(3, 3);
    // Starting at (-1, -1) drops the first source row and column, so source (1, 1) lands on (0,
    // 0). Target (2, 2) would need source (3, 3), but the source has only two rows.
    other->BitBlt(-1, -1, 10, 10, *s, 0, 0);  // clipped at both ends
    EXPECT_EQ(other->GetPixel(0, 0), s->GetPixel(1, 1));
    EXPECT_EQ(other->GetPixel(2, 2), kWhite);  // beyond the source: untouched
}

TEST_F(PixelSurfaceTest, AChartScrolledLeftThousandsOfTimesKeepsEveryPixelAsCopiesWould) {
    // Each step scrolls the whole surface left, as a chart does, then draws its newest columns and
    // one pixel elsewhere; a plain grid scrolled and drawn the same way is the expected surface.
    struct Case {
        int w, h, dx, steps;
    };
    for (const Case k : {Case{7, 3, 2, 2000}, Case{40, 9, 1, 3000}, Case{10, 4, 5, 500}, Case{9, 2, 4, 700},
                         Case{6, 3, 4, 50}, Case{1, 5, 1, 10}}) {
        auto s = Make(k.w, k.h);
        std::vector<Rgb> want(static_cast<std::size_t>(k.w * k.h), kWhite);
        const auto at = [&](int x, int y) -> Rgb& { return want[static_cast<std::size_t>(y * k.w + x)]; };
        std::uint32_t next = 1;
        const auto draw = [&](int x, int y) {
            s->SetPixel(x, y, next);
            at(x, y) = next++;
        };
        for (int y = 0; y < k.h; ++y) {
            for (int x = 0; x < k.w; ++x) draw(x, y);
        }
        for (int step = 0; step < k.steps; ++step) {
            s->BitBlt(0, 0, k.w - k.dx, k.h, *s, k.dx, 0);
            for (int y = 0; y < k.h; ++y) {
                for (int x = 0; x + k.dx < k.w; ++x) at(x, y) = at(x + k.dx, y);
            }
            if (step % 3 == 0) continue;  // some steps leave the columns left behind as they were
            for (int y = 0; y < k.h; ++y) draw(k.w - 1, y);
            draw(step % k.w, step % k.h);
            bool same = true;
            for (int y = 0; y < k.h; ++y) {
                for (int x = 0; x < k.w; ++x) {
                    same = same && s->GetPixel(x, y) == at(x, y) && s->Bits()[y * k.w + x] == at(x, y);
                }
            }
            ASSERT_TRUE(same) << k.w << "x" << k.h << " by " << k.dx << ", step " << step;
        }
    }
}

TEST_F(PixelSurfaceTest, ViewportOriginShiftsEveryOperation) {
    auto s = Make(4, 3);
    // The origin is added to drawing coordinates: (11, 21) lands on pixel (1, 1). The clip box is
    // reported in the shifted coordinates, hence 10 to 14 and 20 to 23.
    s->SetViewportOrg(Point{-10, -20});
    s->SetPixel(11, 21, kInk);
    s->FillRect(Rect{12, 20, 14, 21}, kFill);
    EXPECT_EQ(Picture(*s),
              "..++\n"
              ".#..\n"
              "....\n");
    EXPECT_EQ(s->GetClipBox(), (Rect{10, 20, 14, 23}));
}

// Each side must lie between 1 and 16384, and a refusal is a null pointer. The area of the last
// refused size, 10^10, would not even fit 32 bits.
TEST_F(PixelSurfaceTest, RefusesEmptyAndAbsurdSizes) {
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {16385, 1}, {1, 16385}, {100000, 100000}}) {
        EXPECT_EQ(factory.CreateSurface(w, h), nullptr) << w << "x" << h;
    }
    EXPECT_NE(factory.CreateSurface(16384, 1), nullptr);
}

// Counts and clocks keep showing digits their first texts lacked; a font draws those with its first
// text, so no later tick runs the font engine again.
TEST_F(PixelSurfaceTest, AFontDrawsItsDigitsWithItsFirstText) {
    auto s = Make(60, 20);
    // A size no other text of this process asks for: the font is made here.
    s->SelectFont(FontSpec{"Verdana", 77});
    const std::size_t before = draw::GlyphsMade();
    s->GetTextExtent("Received");
    const std::size_t made = draw::GlyphsMade();
    EXPECT_GT(made, before);
    s->TextOut(0, 0, "12 345 67% 08:09");
    EXPECT_EQ(draw::GlyphsMade(), made);
    // Other characters are still drawn at their first use, once.
    s->TextOut(0, 0, "Q");
    s->TextOut(0, 0, "QQ");
    EXPECT_EQ(draw::GlyphsMade(), made + 1);
}

TEST_F(PixelSurfaceTest, TextInksItsExtentInTheTextColour) {
    auto s = Make(60, 20);
    s->SelectFont(FontSpec{"Verdana", 80});
    // The limits are loose because the face in use may differ between machines.
    const Size extent = s->GetTextExtent("Minimize");
    EXPECT_GT(extent.cx, 20);
    EXPECT_GT(extent.cy, 5);
    EXPECT_LT(extent.cy, 20);
    EXPECT_LT(s->GetTextExtent("i").cx, s->GetTextExtent("iii").cx);
    s->SetTextColor(kInk);
    s->SetBkColor(kFill);
    s->SetBkMode(BkMode::Opaque);
    s->TextOut(1, 1, "Minimize");
    int ink = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const Rgb c = s->GetPixel(x, y);
            // The text box starts at (1, 1) and excludes its far edges. Opaque mode paints the
            // background too, and that must not spill out of the box either.
            const bool inside = x >= 1 && x < 1 + extent.cx && y >= 1 && y < 1 + extent.cy;
            if (!inside) {
                EXPECT_EQ(c, kWhite) << x << "," << y;
            }
            ink += c == kInk ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20);
    // Transparent mode leaves the background between the strokes.
    auto t = Make(60, 20);
    t->SetBkMode(BkMode::Transparent);
    t->SetBkColor(kFill);
    t->TextOut(1, 1, "Minimize");
    // kFill is the background colour here, so a single '+' would mean that the background was
    // painted.
    EXPECT_EQ(Picture(*t).find('+'), std::string::npos);
}

// Which face replaces a missing one depends on the machine, so any non-empty name will do.
TEST(FontStandInTest, MissingFacesFallBackToInstalledOnes) {
    const std::string verdana = draw::ResolveFontFace("Verdana");
    const std::string sans = draw::ResolveFontFace("MS Sans Serif");
    EXPECT_FALSE(verdana.empty());
    EXPECT_FALSE(sans.empty());
    EXPECT_EQ(draw::ResolveFontFace("DejaVu Sans"), "DejaVu Sans");
}

}  // namespace
}  // namespace nubo
