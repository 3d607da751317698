// What a wake-up of a connected window costs the timer engine on the Qt side: starting the Qt timer
// again (what every wake-up did before the armed one could be kept) against the schedule's own
// decision that the armed one serves.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QObject>
#include <chrono>
#include <vector>

#include "platform/qt/TimerSchedule.h"

namespace {

using nubo::qt::TimerSchedule;

// The set a connection runs: the check, sampling, texts, averages, graph and the minute mark.
void SetConnected(TimerSchedule& schedule) {
    schedule.Set(1, 1000, TimerSchedule::Time{0});
    for (auto [id, ms] : {std::pair{6u, 300u}, {2u, 300u}, {7u, 5000u}, {4u, 300u}, {88u, 60000u}}) {
        schedule.Set(id, ms, std::chrono::milliseconds(1000));
    }
}

// A kill and a start of a precise Qt timer, as each wake-up re-armed before.
void QtTimerStartedAgain(benchmark::State& state) {
    QObject host;
    int id = host.startTimer(300, Qt::PreciseTimer);
    for (auto _ : state) {
        host.killTimer(id);
        id = host.startTimer(300, Qt::PreciseTimer);
        benchmark::DoNotOptimize(id);
    }
    host.killTimer(id);
}
BENCHMARK(QtTimerStartedAgain);

// One wake-up's work in the schedule, then the check that the armed alarm still serves.
void WakeUpKeepingTheAlarm(benchmark::State& state) {
    TimerSchedule schedule;
    SetConnected(schedule);
    std::vector<TimerSchedule::Due> due;
    due.reserve(8);
    std::optional<TimerSchedule::Alarm> alarm = schedule.Plan(std::chrono::milliseconds(1000));
    for (auto _ : state) {
        const TimerSchedule::Time at = alarm->next;
        alarm->next += alarm->period;
        schedule.TakeDue(at, due);
        if (!schedule.Serves(*alarm)) alarm = schedule.Plan(at);
        benchmark::DoNotOptimize(due.data());
    }
}
BENCHMARK(WakeUpKeepingTheAlarm);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
