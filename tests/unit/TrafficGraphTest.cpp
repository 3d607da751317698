/*
 * Draws traffic charts into small surfaces and compares single pixels with rows worked out by hand
 * for a chart 88 rows high. Build places control 1002, connects the graph to the rate and average
 * variables and rebuilds its surfaces; a test then sets those variables, calls DrawGrid, Step or
 * DrawTimeMark, and looks for line colours in the memory surface. The frozen-graph tests feed two
 * graphs the same operations and demand equal pixels once the frozen one has caught up. The last
 * test replays the moves and draws told to the window and demands the pixels the window ends up
 * with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "monitor/StatSource.h"
#include "platform/draw/PixelSurface.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/ParamName.h"
#include "ui/TrafficGraph.h"

namespace nubo {
namespace {

// The tests tell the lines apart by exact colour alone, so these must equal the colours the graph
// draws with; a near match counts as no line.
constexpr Rgb kCurrentReceive = MakeRgb(173, 201, 255);
constexpr Rgb kCurrentSend = MakeRgb(255, 173, 173);
constexpr Rgb kAverageReceive = MakeRgb(0, 0, 255);
constexpr Rgb kLevel = MakeRgb(160, 160, 160);
constexpr Rgb kGrid = MakeRgb(224, 224, 224);

// The full view's graph window: 171 x 90 outside, so the chart is 169 x 88.
class GraphTest : public ::testing::Test {
protected:
    // The rectangle must be in place before the rebuild, which sizes the surfaces from it. The
    // graph keeps pointers to stats and the two averages, so later assignments to them reach it
    // without another Build.
    void Build(int width, int height, std::uint32_t connectSpeedBytes) {
        f.window.Move(1002, Rect{9, 154, 9 + width, 154 + height});
        stats.connectSpeedBytes = connectSpeedBytes;
        graph.traffic = &stats;
        graph.avgReceivedSource = &avgReceived;
        graph.avgSentSource = &avgSent;
        RebuildGraphSurfaces(graph, ctrl, f.window, f.sim.surfaces, 1002);
    }
    void Rates(std::uint32_t receive, std::uint32_t send) {
        stats.rateReceived = receive;
        stats.rateSent = send;
    }
    // Reads the chart in memory, not what the window shows; tests of the window go through
    // ControlPixels. It needs a Build that made the surface, since memory is null for a control
    // with no inside.
    Rgb At(int x, int y) const { return graph.memory->GetPixel(x, y); }
    // Rows of column x that hold `color`.
    std::vector<int> RowsOf(int x, Rgb color) const {
        // Scanned from the top, so the rows come out ascending and can be compared with a plain
        // list. A list of one entry also proves that no other row of the column has the colour.
        std::vector<int> rows;
        for (int y = 0; y < graph.memory->Height(); ++y) {
            if (At(x, y) == color) rows.push_back(y);
        }
        return rows;
    }
    int Count(Rgb color) const {
        int n = 0;
        for (int y = 0; y < graph.memory->Height(); ++y) {
            for (int x = 0; x < graph.memory->Width(); ++x) n += At(x, y) == color ? 1 : 0;
        }
        return n;
    }

    test::DrawFixture f;
    test::QuietErrors errors;
    // Built from the ports and the errors declared above; members are initialised in declaration
    // order, so it must stay below both.
    CStatSource stats{f.sim.Ports(), errors};
    CGraphCtrl ctrl;
    CTrafficGraph graph;
    std::uint32_t avgReceived = 0;
    std::uint32_t avgSent = 0;
};

TEST_F(GraphTest, BackgroundFadesFromBlueGrayAtTheTopToWhiteAtTheBottom) {
    Build(171, 90, 7000);
    ASSERT_TRUE(graph.memory);
    ASSERT_TRUE(graph.background);
    EXPECT_EQ(graph.background->Width(), 171);
    EXPECT_EQ(graph.background->Height(), 90);
    EXPECT_EQ(graph.memory->Width(), 169);
    EXPECT_EQ(graph.memory->Height(), 88);
    EXPECT_EQ(At(0, 0), MakeRgb(224, 224, 240));
    // Red climbs 31 levels, from 224 to 255, over the height, which is nearly three rows a level,
    // so row 2 still has the shade of row 0.
    EXPECT_EQ(At(168, 2), MakeRgb(224, 224, 240));
    EXPECT_EQ(graph.background->GetPixel(0, 89), MakeRgb(255, 255, 255));
    // The same along every row, and never darker further down.
    for (int y = 1; y < 88; ++y) {
        EXPECT_EQ(At(0, y), At(168, y));
        EXPECT_GE(RedOf(At(0, y)), RedOf(At(0, y - 1)));
    }
}

TEST_F(GraphTest, WorkedExampleGridAndLevelRows) {
    Build(171, 90, 7000);
    graph.DrawGrid();
    // The expected rows fit whole-number arithmetic: half the height is 44 rows, 7000 / 44 = 159
    // bytes per second for a row, and a rate lies rate / 159 rows above the bottom row 87. 7000 /
    // 159 = 44 gives row 43.
    EXPECT_EQ(RowsOf(50, kLevel), std::vector<int>{43});
    // Levels 1000 to 15000 bytes per second; the seventh is under the level line, the last two outside.
    EXPECT_EQ(RowsOf(50, kGrid), (std::vector<int>{6, 12, 18, 25, 31, 37, 50, 56, 62, 69, 75, 81}));
    // From x = 1 up to, not including, w - 1.
    EXPECT_EQ(At(1, 43), kLevel);
    EXPECT_EQ(At(167, 43), kLevel);
    EXPECT_NE(At(0, 43), kLevel);
    EXPECT_NE(At(168, 43), kLevel);
    // The window shows what the memory surface holds.
    const Surface* shown = f.window.ControlPixels(1002);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPixel(50, 43), kLevel);
    EXPECT_EQ(shown->GetPixel(50, 81), kGrid);
}

struct RateCase {
    std::uint32_t rate;
    int row;
};

class GraphRateTest : public GraphTest, public ::testing::WithParamInterface<RateCase> {};

// Two steps are needed: the first draws the climb from the bottom row to the rate, the second runs
// level from there. By then the climb has moved two columns left, so column 167 holds a single row
// of the colour.
TEST_P(GraphRateTest, SteadyReceiveRateLiesOnItsRow) {
    Build(171, 90, 7000);
    graph.DrawGrid();
    Rates(GetParam().rate, 5000);  // the send line stays out of the way, on row 56
    graph.Step();
    graph.Step();
    const int row = GetParam().row;
    EXPECT_EQ(At(166, row), kCurrentReceive);
    EXPECT_EQ(At(167, row), kCurrentReceive);
    // The newest segment ends short of the last column.
    EXPECT_NE(At(168, row), kCurrentReceive);
    EXPECT_EQ(RowsOf(167, kCurrentReceive), std::vector<int>{row});
}

// At 159 bytes per second a row, 3000 / 159 = 18 gives row 87 - 18 = 69, 0 stays on the bottom row
// 87, and 13000 / 159 = 81 gives row 6.
INSTANTIATE_TEST_SUITE_P(WorkedExample, GraphRateTest,
                         ::testing::Values(RateCase{3000, 69}, RateCase{0, 87}, RateCase{7000, 43}, RateCase{13000, 6}),
                         [](const auto& info) { return test::ParamName("Rate", info.param.rate); });

TEST_F(GraphTest, FullScaleRateLeavesThroughTheTop) {
    Build(171, 90, 7000);
    Rates(14000, 5000);
    graph.Step();
    // From the bottom up to the top edge and beyond it (the send line covers the very first pixel).
    EXPECT_EQ(At(166, 70), kCurrentReceive);
    bool topReached = false;
    // The climb covers 88 rows within two columns, so the column where it meets row 0 depends on
    // how the steep line is rounded; one of the three is enough.
    for (int x = 166; x <= 168; ++x) topReached = topReached || At(x, 0) == kCurrentReceive;
    EXPECT_TRUE(topReached);
    // Held at full scale, the line runs one row above the drawing area: nothing of it shows.
    graph.Step();
    // Column 166 is left out, because the climb of the first step, now two columns further left,
    // may still end there.
    EXPECT_TRUE(RowsOf(167, kCurrentReceive).empty());
    EXPECT_TRUE(RowsOf(168, kCurrentReceive).empty());
}

struct OffsetCase {
    int intervalMs;
    int offset;
};

class GraphAverageTest : public GraphTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(GraphAverageTest, AverageSegmentLiesLeftOfTheNewestColumn) {
    Build(171, 90, 7000);
    // Rate 1000 lies on row 81 and the averages on rows 69 and 62, so the level stretches of the
    // current and average lines do not cover each other.
    Rates(1000, 1000);
    avgReceived = 3000;
    avgSent = 4000;
    graph.avgValid = true;
    graph.avgIntervalMs = GetParam().intervalMs;
    graph.Step();
    graph.Step();
    // The second segment is level and covers x and x + 1, with its end x + 2 excluded. x - 1
    // belongs to the first segment, which climbs from the bottom and stops short of row 69.
    const int x = 166 - GetParam().offset;
    EXPECT_EQ(At(x, 69), kAverageReceive);
    EXPECT_EQ(At(x + 1, 69), kAverageReceive);
    EXPECT_NE(At(x + 2, 69), kAverageReceive);
    EXPECT_NE(At(x - 1, 69), kAverageReceive);
}

// The offsets fit three columns for each whole second: 5 * 3 = 15 and 12 * 3 = 36. 800 ms holds no
// whole second, so its segment lies at the newest columns.
INSTANTIATE_TEST_SUITE_P(Intervals, GraphAverageTest,
                         ::testing::Values(OffsetCase{5000, 15}, OffsetCase{800, 0}, OffsetCase{12000, 36}),
                         [](const auto& info) { return test::ParamName("Every", info.param.intervalMs) + "ms"; });

TEST_F(GraphTest, AveragesWaitForTheirFirstPeriodButKeepTheirPoints) {
    Build(171, 90, 7000);
    avgReceived = 3000;
    graph.avgIntervalMs = 5000;
    graph.Step();
    graph.Step();
    EXPECT_EQ(Count(kAverageReceive), 0);
    // The first average segment starts from the point taken while the series was hidden.
    graph.avgValid = true;
    graph.Step();
    // Column 151 is 166 - 15, the place for a period of 5000 ms. A single row there means the
    // segment ran level from the hidden point; one starting at the bottom would fill several rows.
    EXPECT_EQ(RowsOf(151, kAverageReceive), std::vector<int>{69});
}

TEST_F(GraphTest, ScaleZeroDrawsNoLinesButTheChartScrolls) {
    // Half of 88 rows is 44, and 40 / 44 is 0 in whole numbers, which leaves no scale to place a
    // rate with.
    Build(171, 90, 40);  // below h / 2 bytes per second
    constexpr Rgb kMarker = MakeRgb(1, 2, 3);
    // A colour that no line has, so finding it at x = 98 after one step proves the move of two
    // columns even though no line is drawn.
    graph.memory->SetPixel(100, 10, kMarker);
    Rates(3000, 3000);
    avgReceived = avgSent = 3000;
    graph.avgValid = true;
    graph.DrawGrid();
    graph.Step();
    EXPECT_EQ(At(98, 10), kMarker);
    EXPECT_NE(At(100, 10), kMarker);
    for (Rgb line : {kCurrentReceive, kCurrentSend, kAverageReceive, kLevel, kGrid}) EXPECT_EQ(Count(line), 0);
    for (int y = 0; y < 88; ++y) EXPECT_EQ(At(168, y), CTrafficGraph::BackgroundShade(y, 88));
}

TEST_F(GraphTest, TimeMarkIsAGrayLineWithItsLabelAndScrollsLeft) {
    Build(171, 90, 7000);
    ASSERT_NE(f.window.ControlPixels(1002), nullptr);  // the rebuilt graph has been painted
    graph.DrawTimeMark("01:00");
    std::vector<int> below;
    for (int y = 12; y < 88; ++y) below.push_back(y);
    std::vector<int> levelRows = RowsOf(166, kLevel);
    // Compares just the last 76 grey rows, 12 to 87; what the label's rows above them hold is left
    // open.
    EXPECT_EQ(std::vector<int>(levelRows.end() - static_cast<long>(below.size()), levelRows.end()), below);
    // The label sits at the top, right of x = w - 27, in black; nothing else is black.
    int black = 0;
    for (int y = 0; y < 88; ++y) {
        for (int x = 0; x < 169; ++x) {
            if (At(x, y) != 0) continue;
            ++black;
            EXPECT_GE(x, 142);
            EXPECT_LT(y, 12);
        }
    }
    // Without this lower bound a mark with no label at all would pass the loop above.
    EXPECT_GT(black, 10);
    // The target shows the mark only with the next step, which moves it two columns left.
    EXPECT_NE(f.window.ControlPixels(1002)->GetPixel(166, 50), kLevel);
    graph.Step();
    EXPECT_EQ(At(164, 50), kLevel);
    EXPECT_EQ(f.window.ControlPixels(1002)->GetPixel(164, 50), kLevel);
}

TEST_F(GraphTest, TheTimeMarkFontIsLoadedBeforeTheFirstMark) {
    Build(171, 90, 7000);
    graph.LoadTimeMarkFont();
    // Read after loading and compared after the mark and its step: a glyph made in between would
    // raise the count.
    const std::size_t loaded = draw::GlyphsMade();
    graph.DrawTimeMark("0:01");
    graph.Step();
    EXPECT_EQ(draw::GlyphsMade(), loaded);
    // The mark still draws its label in black.
    EXPECT_GT(Count(0), 10);
}

TEST_F(GraphTest, ClearPaintsTheBackgroundOverEverything) {
    Build(171, 90, 7000);
    graph.DrawGrid();
    Rates(3000, 2000);
    for (int i = 0; i < 5; ++i) graph.Step();
    graph.Clear();
    for (int y = 0; y < 88; ++y) {
        // A stride of 7 still visits both edges, since 24 * 7 = 168.
        for (int x = 0; x < 169; x += 7) ASSERT_EQ(At(x, y), CTrafficGraph::BackgroundShade(y, 88)) << x << "," << y;
    }
    EXPECT_EQ(f.window.ControlPixels(1002)->GetPixel(50, 43), CTrafficGraph::BackgroundShade(43, 88));
}

TEST_F(GraphTest, ALayoutChangeTakesEffectAtTheNextRebuild) {
    Build(171, 90, 7000);
    graph.DrawGrid();
    f.window.Move(1002, Rect{0, 0, 100, 50});
    RebuildGraphSurfaces(graph, ctrl, f.window, f.sim.surfaces, 1002);
    EXPECT_EQ(graph.memory->Width(), 98);
    EXPECT_EQ(graph.memory->Height(), 48);
    // The rebuild carries nothing of the old grid over, so a caller has to draw the grid again
    // afterwards.
    EXPECT_EQ(Count(kLevel), 0);
    EXPECT_EQ(Count(kGrid), 0);
}

TEST_F(GraphTest, NoInsideHeightDrawsNothing) {
    // Heights 2 and 1 leave 0 and -1 rows inside the border, the third rectangle is empty, and the
    // last has its bottom above its top. Each must leave memory null, and the drawing calls must
    // accept that.
    for (Rect r : {Rect{9, 154, 180, 156}, Rect{9, 154, 180, 155}, Rect{9, 154, 9, 154}, Rect{9, 154, 180, 100}}) {
        f.window.Move(1002, r);
        stats.connectSpeedBytes = 7000;
        graph.traffic = &stats;
        RebuildGraphSurfaces(graph, ctrl, f.window, f.sim.surfaces, 1002);
        EXPECT_FALSE(ctrl.ready);
        EXPECT_FALSE(graph.memory);
        graph.DrawGrid();
        graph.Step();
        graph.DrawTimeMark("00:01");
        graph.Clear();
        EXPECT_EQ(f.window.ControlPixels(1002), nullptr);
    }
}

// A graph that keeps its operations while frozen and one that draws them all, fed the same.
class KeptGraphTest : public GraphTest {
protected:
    enum class Op { Step, Mark, Clear, Grid, AvgOn, AvgOff };
    // Sets the inputs from i alone, so two graphs given the same op and i see identical values.
    // The receive rate ranges up to 14999, past 14000 where the line leaves the top. The product i
    // * 104729 fits an int up to i = 20505.
    void Apply(CTrafficGraph& g, Op op, int i) {
        stats.rateReceived = static_cast<std::uint32_t>((i * 7919) % 15000);
        stats.rateSent = static_cast<std::uint32_t>((i * 104729) % 9000);
        avgReceived = static_cast<std::uint32_t>((i * 31) % 8000);
        avgSent = static_cast<std::uint32_t>((i * 17) % 5000);
        g.avgIntervalMs = 5000;
        switch (op) {
            case Op::Step:
                return g.Step();
            case Op::Mark:
                return g.DrawTimeMark("00:0" + std::to_string(i % 10));
            case Op::Clear:
                return g.Clear();
            case Op::Grid:
                return g.DrawGrid();
            case Op::AvgOn:
                g.avgValid = true;
                return;
            case Op::AvgOff:
                g.avgValid = false;
                return;
        }
    }
    // `before` operations seen, `hidden` operations while the kept graph is frozen.
    void Run(const std::vector<Op>& before, const std::vector<Op>& hidden) {
        // Both graphs are rebuilt for the same control and read the same variables, so freezing is
        // the one difference between them.
        Build(171, 90, 7000);
        seen.traffic = &stats;
        seen.avgReceivedSource = &avgReceived;
        seen.avgSentSource = &avgSent;
        RebuildGraphSurfaces(seen, seenCtrl, f.window, f.sim.surfaces, 1002);
        int i = 0;
        for (Op op : before) {
            Apply(graph, op, i);
            Apply(seen, op, i++);
        }
        graph.Freeze();
        const std::vector<Rgb> frozen = Pixels(*graph.memory);
        for (Op op : hidden) {
            Apply(graph, op, i);
            Apply(seen, op, i++);
            // The limit is 84 + 2 + 4 = 90. A step moves the chart two columns, so after 85 steps
            // nothing older is in sight, and the kept list can stay this short through 700 hidden
            // steps.
            ASSERT_LE(graph.KeptCount(), 169u / 2 + 2 + 4) << "kept without bound";
        }
        // Nothing was drawn while frozen.
        EXPECT_TRUE(Pixels(*graph.memory) == frozen);
        graph.Thaw();
    }
    static std::vector<Rgb> Pixels(const Surface& s) {
        std::vector<Rgb> pixels;
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) pixels.push_back(s.GetPixel(x, y));
        }
        return pixels;
    }
    // A mark follows each markEvery-th step, and AvgOn comes once, after step n / 3: Steps(60, 25)
    // has marks after steps 25 and 50 and AvgOn after step 20. For n below 3 no AvgOn is added.
    static std::vector<Op> Steps(int n, int markEvery = 0) {
        std::vector<Op> ops;
        for (int k = 1; k <= n; ++k) {
            ops.push_back(Op::Step);
            if (markEvery > 0 && k % markEvery == 0) ops.push_back(Op::Mark);
            if (k == n / 3) ops.push_back(Op::AvgOn);
        }
        return ops;
    }
    static std::vector<Op> Join(std::vector<Op> a, const std::vector<Op>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    CTrafficGraph seen;
    CGraphCtrl seenCtrl;
};

TEST_F(KeptGraphTest, ThawedChartIsTheChartDrawnAllAlong) {
    struct Case {
        const char* name;
        std::vector<Op> before;
        std::vector<Op> hidden;
    };
    // 84 hidden steps move 168 columns and leave one of the 169 old ones in sight, while 87 move
    // 174 and leave none. The two cases lie on either side of the point where the frozen pixels
    // stop mattering.
    const Case cases[] = {
        {"a few steps", Join({Op::Grid}, Steps(60, 25)), Steps(10)},
        {"just under the width", Join({Op::Grid}, Steps(60, 25)), Steps(84, 30)},
        {"just over the width", Join({Op::Grid}, Steps(60, 25)), Steps(87, 30)},
        {"many steps and marks", Join({Op::Grid}, Steps(30)), Steps(700, 40)},
        {"a mark last", Steps(50), Join(Steps(20), {Op::Mark})},
        {"a new connection", Steps(100, 30),
         Join(Join(Join(Steps(40), {Op::AvgOff, Op::Clear}), {Op::Grid}), Steps(30, 9))},
        {"hidden from the start", {}, Join({Op::Grid}, Steps(300, 50))},
    };
    for (const Case& c : cases) {
        Run(c.before, c.hidden);
        EXPECT_TRUE(Pixels(*graph.memory) == Pixels(*seen.memory)) << c.name;
        EXPECT_EQ(graph.KeptCount(), 0u) << c.name;
        // Equal pixels are not enough: the next segment starts at the previous point, so a stale
        // point would show only one step later.
        EXPECT_EQ(graph.prevReceivePoint, seen.prevReceivePoint) << c.name;
        EXPECT_EQ(graph.prevAvgSendPoint, seen.prevAvgSendPoint) << c.name;
    }
}

TEST_F(KeptGraphTest, CatchUpDrawsWhatWasKeptAndKeepsOnKeeping) {
    Run(Steps(20), {});
    // Run ends with a thaw, so the graph has to be frozen again here.
    graph.Freeze();
    for (Op op : Steps(30)) Apply(graph, op, 1);
    // CatchUp draws the kept steps but leaves the graph frozen, so the Step below is kept again:
    // the count becomes 1 and the pixels stay.
    graph.CatchUp();
    const std::vector<Rgb> caughtUp = Pixels(*graph.memory);
    EXPECT_EQ(graph.KeptCount(), 0u);
    graph.Step();
    EXPECT_TRUE(graph.Frozen());
    EXPECT_TRUE(Pixels(*graph.memory) == caughtUp);
    EXPECT_EQ(graph.KeptCount(), 1u);
}

}  // namespace
}  // namespace nubo

namespace nubo {
namespace {

// A window that hears of the graph's moves and partial changes and keeps them, so that they can be
// replayed onto a copy of what it showed before.
class ReportingWindow : public sim::SimWindow {
public:
    using SimWindow::SimWindow;
    // A dx of 0 stands for an area drawn, another value for a move, negative to the left. Both
    // kinds share one list because the replay depends on their order.
    void InvalidateControlRect(int /*id*/, const Rect& area) override { changes.push_back({area, 0}); }
    void ScrollControl(int /*id*/, const Rect& area, int dx) override { changes.push_back({area, dx}); }
    struct Told {
        Rect area;
        int dx;
    };
    std::vector<Told> changes;
};

// Each step reaches the window as a move and the columns it drew: replayed onto the window's
// pixels before the step, they give its pixels after, which are the chart's.
TEST(ReportedGraph, TheWindowGetsEachStepAsAMoveAndTheColumnsItDrew) {
    std::ostringstream trace;
    sim::SimPlatform sim{trace};
    test::QuietEvents events;
    ReportingWindow window(sim.world, *FindDialogTemplate(102, Language::English), events, Rect{100, 100, 376, 378});
    window.Move(1002, Rect{9, 154, 180, 244});
    test::QuietErrors errors;
    CStatSource stats{sim.Ports(), errors};
    stats.connectSpeedBytes = 7000;
    std::uint32_t avgReceived = 0, avgSent = 0;
    CGraphCtrl ctrl;
    CTrafficGraph graph;
    graph.traffic = &stats;
    graph.avgReceivedSource = &avgReceived;
    graph.avgSentSource = &avgSent;
    graph.avgIntervalMs = 5000;
    RebuildGraphSurfaces(graph, ctrl, window, sim.surfaces, 1002);
    ASSERT_NE(graph.target, nullptr);
    graph.DrawGrid();
    draw::PixelSurface shown(graph.target->Width(), graph.target->Height());
    const auto same = [](const Surface& a, const Surface& b) {
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
            }
        }
        return true;
    };
    for (int i = 0; i < 120; ++i) {
        // Copied before the step, with the list emptied, so that reports from the rebuild, the
        // grid or earlier steps cannot hide a gap in this one.
        shown.BitBlt(0, 0, shown.Width(), shown.Height(), *graph.target, 0, 0);
        window.changes.clear();
        stats.rateReceived = static_cast<std::uint32_t>((i * 7919) % 15000);
        stats.rateSent = static_cast<std::uint32_t>((i * 104729) % 9000);
        avgReceived = static_cast<std::uint32_t>((i * 31) % 8000);
        avgSent = static_cast<std::uint32_t>((i * 17) % 5000);
        graph.avgValid = i > 20;
        // True for i = 5, 22, 39 and so on. The mark goes into the chart before the step, so the
        // step has to tell the window of the mark's columns as well.
        if (i % 17 == 5) graph.DrawTimeMark("00:0" + std::to_string(i % 10));
        graph.Step();
        for (const ReportingWindow::Told& t : window.changes) {
            const Rect& a = t.area;
            // With dx = -2 over 169 columns, 167 columns go from x = 2 to x = 0. Source and
            // destination overlap on one surface, so this relies on BitBlt coping with overlap.
            if (t.dx < 0) shown.BitBlt(a.left, a.top, a.Width() + t.dx, a.Height(), shown, a.left - t.dx, a.top);
            if (t.dx > 0) shown.BitBlt(a.left + t.dx, a.top, a.Width() - t.dx, a.Height(), shown, a.left, a.top);
            // Taken from the target as it is after the whole step, so a draw has to be told after
            // the move; otherwise the replay would shift pixels that are already final.
            if (t.dx == 0) shown.BitBlt(a.left, a.top, a.Width(), a.Height(), *graph.target, a.left, a.top);
        }
        ASSERT_TRUE(same(*graph.target, *graph.memory)) << "step " << i << ": the window lags the chart";
        ASSERT_TRUE(same(shown, *graph.target)) << "step " << i << ": the changes told miss some pixels";
    }
}

}  // namespace
}  // namespace nubo
