// One sampling tick plus one text tick of a connected main window on the simulated platform: the
// work the program does several times a second for as long as a link is up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <streambuf>

#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "platform/sim/SimPlatform.h"

namespace {

// The trace is formatted as usual and then dropped, so its cost counts but no memory grows.
class DiscardBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

void SampleAndTextTick(benchmark::State& state, std::uint32_t platformId) {
    DiscardBuffer discard;
    std::ostream trace(&discard);
    nubo::sim::SimPlatform sim(trace);
    sim.system.platformId = platformId;
    sim.ras.AddLink("Office", "Modem A", nubo::RASCS_Connected);
    nubo::CMonitorDlg dlg(sim.Ports());

    bool measured = false;
    // The modal loop asks the script for its next step: the measurement is that step.
    sim.world.stepScript = [&] {
        if (measured) return false;
        measured = true;
        sim.world.RunUntil(1000);  // the connection check finds the link up
        if (!dlg.connected) {
            state.SkipWithError("the link did not come up");
            return false;
        }
        std::uint64_t received = 0;
        std::uint64_t sent = 0;
        for (auto _ : state) {
            received += 1433;
            sent += 211;
            sim.traffic.SetCounters({received, static_cast<double>(received)}, {sent, static_cast<double>(sent)});
            dlg.OnTimer(nubo::kTimerSample);
            dlg.OnTimer(nubo::kTimerText);
        }
        state.SetLabel("ns per sampling + text tick");
        return false;
    };
    dlg.DoModal();
}

void BM_TickNt(benchmark::State& state) {
    SampleAndTextTick(state, nubo::VER_PLATFORM_WIN32_NT);
}
void BM_TickConsumer(benchmark::State& state) {
    SampleAndTextTick(state, nubo::VER_PLATFORM_WIN32_WINDOWS);
}

BENCHMARK(BM_TickNt)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TickConsumer)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
