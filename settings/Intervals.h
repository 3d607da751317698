#pragma once
// How a stored interval becomes a running timer. Values at or below -1 are off. Values below the
// range the Timings page offers are raised to its lower bound when used, so no timer spins at 0 ms
// and no average divides by zero seconds; the stored value itself is kept as it is.
#include <algorithm>
#include <cstdint>
#include <optional>

namespace nubo {

inline constexpr std::int32_t kMinTimerMs = 100;     // timer_cl, timer_graph, timer_text, timer_led, timer_title
inline constexpr std::int32_t kMinAverageMs = 1000;  // timer_avg

constexpr bool IntervalIsOn(std::int32_t stored) {
    return stored >= 0;
}

constexpr std::uint32_t EffectiveInterval(std::int32_t stored, std::int32_t lowerBound) {
    return static_cast<std::uint32_t>(std::max(stored, lowerBound));
}

}  // namespace nubo
