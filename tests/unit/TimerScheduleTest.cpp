// The due times of a window's timers on a fake clock: coalescing within the lateness bound, never
// early, no drift, restarts and kills from inside a tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/TimerSchedule.h"

namespace nubo::qt {
namespace {

using Time = TimerSchedule::Time;

Time At(long long ms) {
    return std::chrono::milliseconds(ms);
}
double Ms(Time t) {
    return std::chrono::duration<double, std::milli>(t).count();
}

struct Start {
    std::uint32_t id;
    std::uint32_t intervalMs;
    long long atMs;
};

struct Tick {
    double ms;
    std::uint32_t id;
    bool operator==(const Tick&) const = default;
};

void PrintTo(const Tick& t, std::ostream* os) {
    *os << t.id << "@" << t.ms;
}

struct Trace {
    std::vector<Tick> ticks;
    int wakeUps = 0;
    std::vector<double> Of(std::uint32_t id) const {
        std::vector<double> out;
        for (const Tick& t : ticks) {
            if (t.id == id) out.push_back(t.ms);
        }
        return out;
    }
};

using Act = std::function<void(TimerSchedule&, const Tick&, Time now)>;

// Wakes at every moment the schedule asks for until `untilMs`, as the event loop would, and hands
// each delivered tick to `act`.
Trace Drive(TimerSchedule& s, long long untilMs, const Act& act = {}) {
    Trace run;
    std::vector<TimerSchedule::Due> due;
    while (const std::optional<Time> next = s.NextWakeUp()) {
        if (*next > At(untilMs)) break;
        ++run.wakeUps;
        s.TakeDue(*next, due);
        for (const TimerSchedule::Due& d : due) {
            if (!s.Current(d)) continue;
            run.ticks.push_back(Tick{Ms(*next), d.id});
            if (act) act(s, run.ticks.back(), *next);
        }
    }
    return run;
}

// Starts the timers in the given order; those starting later are started as the clock gets there.
Trace StartAndDrive(const std::vector<Start>& starts, long long untilMs, const Act& act = {}) {
    TimerSchedule s;
    Trace run;
    long long now = 0;
    for (const Start& st : starts) {
        if (st.atMs > now) {
            Trace part = Drive(s, st.atMs, act);
            run.ticks.insert(run.ticks.end(), part.ticks.begin(), part.ticks.end());
            run.wakeUps += part.wakeUps;
            now = st.atMs;
        }
        s.Set(st.id, st.intervalMs, At(st.atMs));
    }
    Trace part = Drive(s, untilMs, act);
    run.ticks.insert(run.ticks.end(), part.ticks.begin(), part.ticks.end());
    run.wakeUps += part.wakeUps;
    return run;
}

struct RideCase {
    const char* name;
    std::vector<Start> starts;
    long long untilMs;
    std::uint32_t watched;
    std::vector<double> ticks;  // of the watched timer
    int wakeUps;
};

void PrintTo(const RideCase& c, std::ostream* os) {
    *os << c.name;
}

class Coalescing : public ::testing::TestWithParam<RideCase> {};

TEST_P(Coalescing, TicksComeWhereTheRuleSaysWithThatManyWakeUps) {
    const RideCase& c = GetParam();
    const Trace run = StartAndDrive(c.starts, c.untilMs);
    EXPECT_EQ(run.Of(c.watched), c.ticks);
    EXPECT_EQ(run.wakeUps, c.wakeUps);
}

const std::vector<Start> kDisplayAndCheck = {{1, 1000, 0}, {6, 300, 0}, {2, 300, 0}, {4, 300, 0}};

INSTANTIATE_TEST_SUITE_P(
    Rules, Coalescing,
    ::testing::Values(
        // Without a connection only the check runs: one wake-up a second, on time.
        RideCase{"CheckAlone", {{1, 1000, 0}}, 5000, 1, {1000, 2000, 3000, 4000, 5000}, 5},
        // The check waits for the next display tick (at most 333 ms); the display ticks are all the
        // wake-ups there are.
        RideCase{"CheckRidesOnTheDisplayTick", kDisplayAndCheck, 6000, 1, {1200, 2100, 3000, 4200, 5100, 6000}, 20},
        // The more frequent timer never waits for the rarer one.
        RideCase{"DisplayTickStaysOnItsGrid", kDisplayAndCheck, 1800, 6, {300, 600, 900, 1200, 1500, 1800}, 6},
        // Connected at the check of 1 s: averages (5 s) and the minute mark ride on the display ticks
        // of the grid 1000 + 300 k; only the first check has a wake-up of its own.
        RideCase{"AveragesRideAlong",
                 {{1, 1000, 0}, {6, 300, 1000}, {2, 300, 1000}, {7, 5000, 1000}, {4, 300, 1000}, {88, 60000, 1000}},
                 12000,
                 7,
                 {6100, 11200},
                 1 + 36},
        RideCase{"MinuteMarkRidesAlong",
                 {{1, 1000, 0}, {6, 300, 1000}, {2, 300, 1000}, {7, 5000, 1000}, {4, 300, 1000}, {88, 60000, 1000}},
                 61000,
                 88,
                 {61000},
                 1 + 200},
        // A rare timer rides on a frequent one that is due 50 ms after it.
        RideCase{"RareRidesOnFrequent", {{1, 100, 0}, {2, 1000, 50}}, 2100, 2, {1100, 2100}, 21},
        // Two timers of one interval set 50 ms apart share their wake-ups; the first waits.
        RideCase{"EqualIntervalsShare", {{1, 300, 0}, {2, 300, 50}}, 1000, 1, {350, 650, 950}, 3},
        // 150 ms apart is beyond a third of 300 ms: each keeps its own wake-ups.
        RideCase{"TooFarApartToShare", {{1, 300, 0}, {2, 300, 150}}, 1000, 1, {300, 600, 900}, 5},
        // A carrier due after the bound is not waited for.
        RideCase{"NoCarrierWithinTheBound", {{1, 1000, 0}, {2, 1000, 400}}, 3000, 1, {1000, 2000, 3000}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Over a thousand periods of the rarest timer every tick k of a timer comes within
// [start + k * interval, start + k * interval + interval / 3]: never early, never later than the
// bound, and the k-th tick is still tied to its grid point, so lateness never adds up.
TEST(Coalescing, NeverEarlyNeverBeyondTheBoundNoDrift) {
    const std::vector<std::vector<Start>> sets = {
        {{1, 1000, 0}, {6, 300, 1000}, {2, 300, 1000}, {7, 5000, 1000}, {4, 300, 1000}, {88, 60000, 1000}},
        {{1, 1000, 0}, {2, 700, 130}},
        {{1, 250, 0}, {2, 1000, 10}, {3, 1100, 20}},
        {{1, 3000, 0}, {2, 10000, 1}},
        {{1, 100, 0}, {2, 333, 7}, {3, 1000, 13}, {4, 1000, 500}},
    };
    for (const std::vector<Start>& starts : sets) {
        std::uint32_t longest = 0;
        for (const Start& st : starts) longest = std::max(longest, st.intervalMs);
        const long long until = 1000LL * longest + 1000;
        const Trace run = StartAndDrive(starts, until);
        for (const Start& st : starts) {
            const std::vector<double> ticks = run.Of(st.id);
            const long long periods = (until - st.atMs) / st.intervalMs;
            ASSERT_GE(static_cast<long long>(ticks.size()), periods - 1) << st.id;
            ASSERT_LE(static_cast<long long>(ticks.size()), periods) << st.id;
            for (std::size_t k = 0; k < ticks.size(); ++k) {
                const double grid = static_cast<double>(st.atMs + static_cast<long long>(k + 1) * st.intervalMs);
                ASSERT_GE(ticks[k], grid) << "timer " << st.id << " tick " << k + 1;
                ASSERT_LE(ticks[k], grid + st.intervalMs / 3.0) << "timer " << st.id << " tick " << k + 1;
            }
        }
    }
}

// What a tick does to the timers, and every tick that follows.
struct InTickCase {
    const char* name;
    std::vector<Start> starts;
    Tick when;  // the tick that acts
    std::uint32_t target;
    std::uint32_t restartMs;  // 0: the tick kills `target`
    long long untilMs;
    std::vector<Tick> ticks;
};

void PrintTo(const InTickCase& c, std::ostream* os) {
    *os << c.name;
}

class InsideATick : public ::testing::TestWithParam<InTickCase> {};

TEST_P(InsideATick, KillsAndRestartsTakeEffectAtOnce) {
    const InTickCase& c = GetParam();
    const Trace run = StartAndDrive(c.starts, c.untilMs, [&](TimerSchedule& s, const Tick& t, Time now) {
        if (!(t == c.when)) return;
        if (c.restartMs == 0) {
            s.Kill(c.target);
        } else {
            s.Set(c.target, c.restartMs, now);
        }
    });
    EXPECT_EQ(run.ticks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, InsideATick,
    ::testing::Values(
        InTickCase{"KillsItself", {{1, 100, 0}}, {200, 1}, 1, 0, 1000, {{100, 1}, {200, 1}}},
        // Timer 2 was set first, so it comes first in a shared wake-up; timer 1, due there too, is
        // no longer delivered once 2 killed it.
        InTickCase{"KillsOneDueInTheSameWakeUp",
                   {{2, 100, 0}, {1, 100, 0}},
                   {200, 2},
                   1,
                   0,
                   400,
                   {{100, 2}, {100, 1}, {200, 2}, {300, 2}, {400, 2}}},
        // Restarted at 200 with 150 ms, timer 1 is due at 350 and waits for timer 2's tick at 400,
        // where it comes first as it was due first.
        InTickCase{"RestartsOneDueInTheSameWakeUp",
                   {{2, 100, 0}, {1, 100, 0}},
                   {200, 2},
                   1,
                   150,
                   400,
                   {{100, 2}, {100, 1}, {200, 2}, {300, 2}, {400, 1}, {400, 2}}},
        // Restarted with its own interval, timer 1 is due at 300 again, as its grid would have it, but
        // not at 200 any more.
        InTickCase{"RestartsOneAlikeInTheSameWakeUp",
                   {{2, 100, 0}, {1, 100, 0}},
                   {200, 2},
                   1,
                   100,
                   400,
                   {{100, 2}, {100, 1}, {200, 2}, {300, 2}, {300, 1}, {400, 2}, {400, 1}}},
        InTickCase{"RestartsItself", {{1, 100, 0}}, {200, 1}, 1, 300, 900, {{100, 1}, {200, 1}, {500, 1}, {800, 1}}},
        // No action: in a shared wake-up the check, due first, comes before the display timers, and
        // they come in the order they were set.
        InTickCase{"OrderOfAWakeUp",
                   kDisplayAndCheck,
                   {0, 0},
                   0,
                   0,
                   1200,
                   {{300, 6},
                    {300, 2},
                    {300, 4},
                    {600, 6},
                    {600, 2},
                    {600, 4},
                    {900, 6},
                    {900, 2},
                    {900, 4},
                    {1200, 1},
                    {1200, 6},
                    {1200, 2},
                    {1200, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Restart, SetAgainStartsFromNowWithTheNewInterval) {
    struct Case {
        std::uint32_t intervalMs;
        std::vector<double> ticks;
    };
    for (const Case& c : {Case{1000, {1500, 2500}}, Case{400, {900, 1300, 1700, 2100, 2500, 2900}}}) {
        TimerSchedule s;
        s.Set(1, 1000, At(0));
        EXPECT_TRUE(Drive(s, 500).ticks.empty());
        s.Set(1, c.intervalMs, At(500));
        EXPECT_EQ(Drive(s, 3000).Of(1), c.ticks) << c.intervalMs;
    }
}

TEST(Restart, ABusySpellDropsMissedPeriodsAndKeepsTheGrid) {
    TimerSchedule s;
    s.Set(1, 100, At(0));
    std::vector<TimerSchedule::Due> due;
    // The loop comes back 350 ms late: one tick, and the next on the grid at 500.
    s.TakeDue(At(450), due);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].next, At(500));
    EXPECT_EQ(s.NextWakeUp(), At(500));
}

// The host's side: a precise Qt timer repeats on the grid of its start and, a whole period late,
// restarts from the moment it finds it so. Qt reads its clock a little after ours.
struct HostTimer {
    Time next{};
    Time period{};
    void Start(Time now, Time p) {
        period = p;
        next = now + kRegistration + p;
    }
    void Fired(Time now) {
        next += period;
        if (next < now) next = now + period;
    }
    static constexpr Time kRegistration = std::chrono::microseconds(5);
};

struct AlarmCase {
    const char* name;
    std::vector<Start> starts;   // those after 0 set at the first wake-up from then, as a tick would
    std::vector<double> lateMs;  // how late the k-th wake-up comes after the host fires; the last repeats
    long long untilMs;
    std::uint32_t killId;  // killed at its first tick from `killAtMs`; 0: none
    long long killAtMs;
    int arms;  // host timers started, the first ones included
};

void PrintTo(const AlarmCase& c, std::ostream* os) {
    *os << c.name;
}

class Alarms : public ::testing::TestWithParam<AlarmCase> {};

// Drives the schedule with a host timer that is kept while the schedule says it serves, as the Qt
// side does: no wake-up before its time, none later than the slack plus the host's own lateness,
// no wake-up without a tick, and only that many host timers.
TEST_P(Alarms, KeptWhileOnTheGridNeverEarly) {
    const AlarmCase& c = GetParam();
    TimerSchedule s;
    HostTimer host;
    std::optional<TimerSchedule::Alarm> alarm;
    int arms = 0;
    auto arm = [&](Time now) {
        if (alarm && s.Serves(*alarm)) return;
        alarm = s.Plan(now);
        if (alarm) host.Start(now, alarm->period);
        ++arms;
    };
    std::size_t started = 0;
    auto startDue = [&](Time now) {
        for (; started < c.starts.size() && At(c.starts[started].atMs) <= now; ++started) {
            s.Set(c.starts[started].id, c.starts[started].intervalMs, now);
            arm(now);
        }
    };
    startDue(At(0));
    std::vector<TimerSchedule::Due> due;
    bool killed = c.killId == 0;
    for (std::size_t k = 0; alarm && host.next <= At(c.untilMs); ++k) {
        const Time wanted = *s.NextWakeUp();
        ASSERT_GE(host.next, wanted) << "wake-up " << k << " early";
        ASSERT_LE(host.next, wanted + TimerSchedule::kAlarmSlack + HostTimer::kRegistration) << "wake-up " << k;
        const double late = c.lateMs[std::min(k, c.lateMs.size() - 1)];
        const Time now = host.next + std::chrono::duration_cast<Time>(std::chrono::duration<double, std::milli>(late));
        host.Fired(now);
        alarm->next += alarm->period;
        s.TakeDue(now, due);
        ASSERT_FALSE(due.empty()) << "wake-up " << k << " without a tick";
        arm(now);
        for (const TimerSchedule::Due& d : due) {
            if (killed || d.id != c.killId || now < At(c.killAtMs)) continue;
            killed = true;
            s.Kill(d.id);
            arm(now);
        }
        startDue(now);
    }
    EXPECT_EQ(arms, c.arms);
}

const std::vector<Start> kConnectAtTheCheck = {{1, 1000, 0},    {6, 300, 1000}, {2, 300, 1000},
                                               {7, 5000, 1000}, {4, 300, 1000}, {88, 60000, 1000}};

INSTANTIATE_TEST_SUITE_P(Rules, Alarms,
                         ::testing::Values(
                             // The display timers and the check, set together: one host timer for the check, one for
                             // the display tick that all the wake-ups of a minute keep to, however late each comes.
                             AlarmCase{"DisplayAndCheck", kDisplayAndCheck, {0.05, 1.7, 12, 0.4}, 60000, 0, 0, 2},
                             // Connected at the check's tick, 0.4 ms late: the display timers set there start one host
                             // timer that keeps their grid; the check, the averages and the minute mark ride along.
                             AlarmCase{"ConnectAtTheCheck", kConnectAtTheCheck, {0.4}, 62000, 0, 0, 2},
                             // The display timer that sets the rhythm is killed: the next wake-up is the check's, a
                             // host timer for it, and one on the check's own rhythm from its tick.
                             AlarmCase{"KillOfTheRhythm", {{1, 1000, 0}, {2, 300, 0}}, {0.3}, 10000, 2, 800, 2 + 2},
                             // A rider killed: the wake-ups stay, and so does the host timer.
                             AlarmCase{"KillOfARider", kConnectAtTheCheck, {0.3}, 10000, 7, 6000, 2},
                             // Wake-ups always more than the slack late never find the rhythm: a host timer each.
                             AlarmCase{"AlwaysLate", {{1, 1000, 0}, {2, 300, 0}}, {1.5}, 10000, 2, 800, 2 + 1 + 9},
                             // One wake-up 700 ms late (a busy spell): the host restarted its grid; two host timers get
                             // back to the schedule's.
                             AlarmCase{"BusySpell", {{2, 300, 0}}, {0.2, 0.2, 700, 0.2}, 6000, 0, 0, 1 + 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Restart, AZeroIntervalRunsAtTheFloor) {
    TimerSchedule s;
    s.Set(1, 0, At(0));
    EXPECT_EQ(s.NextWakeUp(), At(TimerSchedule::kMinIntervalMs));
    s.Kill(1);
    EXPECT_FALSE(s.NextWakeUp().has_value());
}

}  // namespace
}  // namespace nubo::qt
