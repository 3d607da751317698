// One wake-up of a connected window's timers: finding the due ones, moving them on and working out
// the next wake-up. The schedule's own share of what a wake-up costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/qt/TimerSchedule.h"

namespace {

void ConnectedWakeUp(benchmark::State& state) {
    using nubo::qt::TimerSchedule;
    TimerSchedule schedule;
    // The set a connection runs: the check, sampling, texts, averages, graph and the minute mark.
    schedule.Set(1, 1000, TimerSchedule::Time{0});
    for (auto [id, ms] : {std::pair{6u, 300u}, {2u, 300u}, {7u, 5000u}, {4u, 300u}, {88u, 60000u}}) {
        schedule.Set(id, ms, std::chrono::milliseconds(1000));
    }
    std::vector<TimerSchedule::Due> due;
    due.reserve(8);
    for (auto _ : state) {
        const TimerSchedule::Time at = *schedule.NextWakeUp();
        schedule.TakeDue(at, due);
        benchmark::DoNotOptimize(due.data());
        benchmark::DoNotOptimize(schedule.NextWakeUp());
    }
}
BENCHMARK(ConnectedWakeUp);

}  // namespace

BENCHMARK_MAIN();
