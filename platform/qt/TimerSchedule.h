#pragma once
// The due times of one window's timers, apart from any event loop: which timers are due at a moment
// and when the next wake-up has to come. Time is handed in, so a fake clock drives it in tests.
//
// Every timer keeps its own grid, start + k * interval: a late tick never moves the next one.
// A timer due shortly before the next tick of a timer at least as frequent may wait for that tick,
// by at most a third of its own interval. A third is the least simple share that lets the one-second
// connection check always meet a 300 ms display tick (it may need to wait up to 300 ms), and it
// keeps two ticks of one timer at least two thirds of its interval apart. The more frequent timer
// never waits for the rarer one: it sets the rhythm the others ride on.
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace nubo::qt {

class TimerSchedule {
public:
    // Time since any fixed moment, on a clock that never goes back.
    using Time = std::chrono::nanoseconds;

    // One timer found due, as it was when found.
    struct Due {
        std::uint32_t id = 0;
        std::uint64_t serial = 0;  // which setting of the timer
        Time next{};               // its due time after this tick
    };

    // Starts timer `id`, or restarts it from `now` (with its new interval) when it runs already.
    void Set(std::uint32_t id, std::uint32_t intervalMs, Time now);
    void Kill(std::uint32_t id);
    void Clear() { timers_.clear(); }
    bool Empty() const { return timers_.empty(); }
    bool Has(std::uint32_t id) const;

    // The moment of the next wake-up; none without timers.
    std::optional<Time> NextWakeUp() const;
    // The timers due at `now` in the order of their due times, then of their setting; each one's due
    // time moves on to the first point of its grid after `now`. `out` is replaced.
    void TakeDue(Time now, std::vector<Due>& out);
    // The timer still runs as it was when found due: not killed, not set again, not taken since.
    bool Current(const Due& due) const;

    // The host's repeating alarm, as a precise Qt timer keeps one: it fires at `next` at the
    // earliest, then every `period` (whole milliseconds) on the grid of its start.
    struct Alarm {
        Time next{};
        Time period{};
    };
    // The alarm to arm at `now` for the next wake-up, rounded up to whole milliseconds; none without
    // timers. Armed at a wake-up less than a millisecond late, its period is the interval of the
    // timer that sets the rhythm, so it keeps meeting that timer's ticks.
    std::optional<Alarm> Plan(Time now) const;
    // The armed alarm, left to repeat, serves the next wake-up: it comes not before it and at most
    // kAlarmSlack after it. Keeping it saves a new host timer at every wake-up. An alarm that fired a
    // whole period late (the host then starts its grid again from a moment of its own) has moved on
    // to a time already past, before any wake-up still to come, and serves none.
    bool Serves(const Alarm& alarm) const;

    // How late a wake-up may come rather than cost a new host timer: the host rounds its own waits
    // up to whole milliseconds, so a wake-up is that late anyway.
    static constexpr Time kAlarmSlack = std::chrono::milliseconds(1);

    // The shortest interval: the window system's floor, as a zero interval would spin.
    static constexpr std::uint32_t kMinIntervalMs = 10;

private:
    struct Entry {
        std::uint32_t id = 0;
        Time interval{};
        Time due{};
        std::uint64_t serial = 0;
    };
    const Entry* Find(std::uint32_t id) const;

    std::vector<Entry> timers_;  // a window has a handful
    std::uint64_t nextSerial_ = 0;
};

}  // namespace nubo::qt
