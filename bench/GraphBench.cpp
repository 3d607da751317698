// One scroll step of the traffic graph on the full view's surfaces (171 x 90 window).
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/ErrorReporter.h"
#include "controls/XPButton.h"
#include "monitor/StatSource.h"
#include "platform/sim/SimPlatform.h"
#include "resources/Dialogs.h"
#include "ui/TrafficGraph.h"

namespace {

using namespace nubo;

class QuietEvents : public DialogEvents {
public:
    bool OnInitDialog(Window&) override { return true; }
    void DestroyWindow() override {}
};

class QuietErrors : public ErrorReporter {
public:
    int ShowError(std::string_view, ErrorKind) override { return 1; }
};

struct Setup {
    Setup() : window(sim.world, *FindDialogTemplate(102, Language::English), events, Rect{100, 100, 376, 378}) {}
    std::ostringstream trace;
    sim::SimPlatform sim{trace};
    QuietEvents events;
    sim::SimWindow window;
    QuietErrors errors;
};

// The argument is the connect speed in bytes per second: a modem, and a 1 Gbit/s Ethernet link
// watched through NUBO_LINKS, whose grid has 250 001 levels on 88 rows.
void BM_GraphStep(benchmark::State& state) {
    Setup s;
    s.window.Move(1002, Rect{9, 154, 180, 244});
    CStatSource stats(s.sim.Ports(), s.errors);
    stats.connectSpeedBytes = static_cast<std::uint32_t>(state.range(0));
    std::uint32_t avgReceived = 3000, avgSent = 1000;
    CGraphCtrl ctrl;
    CTrafficGraph graph;
    graph.traffic = &stats;
    graph.avgReceivedSource = &avgReceived;
    graph.avgSentSource = &avgSent;
    graph.avgValid = true;
    graph.avgIntervalMs = 5000;
    RebuildGraphSurfaces(graph, ctrl, s.window, s.sim.surfaces, 1002);
    graph.DrawGrid();
    std::uint32_t tick = 0;
    for (auto _ : state) {
        ++tick;
        stats.rateReceived = (tick * 997) % (2 * stats.connectSpeedBytes);
        stats.rateSent = (tick * 331) % stats.connectSpeedBytes;
        graph.Step();
        benchmark::DoNotOptimize(graph.memory->Bits());
    }
}
BENCHMARK(BM_GraphStep)->Arg(7000)->Arg(125'000'000);

// For comparison: one owner-drawn repaint of an 80 x 24 button with its caption.
void BM_ButtonDraw(benchmark::State& state) {
    Setup s;
    CXPButton button;
    button.Attach(s.window, 1, s.sim.surfaces);
    auto surface = s.sim.surfaces.CreateSurface(80, 24);
    for (auto _ : state) {
        button.DrawItem(DrawItemInfo{1, *surface, Rect{0, 0, 80, 24}, ODS_FOCUS});
        benchmark::DoNotOptimize(surface->Bits());
    }
}
BENCHMARK(BM_ButtonDraw);

}  // namespace
