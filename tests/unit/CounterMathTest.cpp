/*
 * Checks the arithmetic that turns counter readings into rates per second. CountFromDouble reduces
 * a reading to 32 bits, RateFromCounts takes the wrapped difference of two counts and multiplies
 * it by the factor, and SamplingFactor derives that factor from the interval in milliseconds.
 * Wrapping is part of the contract, so a counter that passes 2^32 still gives its true increase.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "monitor/CounterMath.h"

namespace nubo {
namespace {

constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

// The factor is 1000 / interval in whole numbers: 333 ms gives 3 and 334 ms gives 2. Intervals
// above 1000 ms give 0, which makes the rate 0 too, and an interval of 0 gives 0 instead of a
// division by zero.
TEST(SamplingFactor, WholeSamplesPerSecondRoundedDown) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {1, 1000}, {100, 10}, {300, 3}, {333, 3}, {334, 2}, {500, 2}, {999, 1}, {1000, 1}, {1001, 0}, {2000, 0}, {0, 0},
    };
    for (const auto& [interval, factor] : cases) EXPECT_EQ(SamplingFactor(interval), factor) << interval << " ms";
}

struct RateCase {
    std::uint32_t factor;
    std::uint32_t current;
    std::uint32_t previous;
    std::uint32_t rate;
};

TEST(RateFromCounts, FactorTimesTheIncreaseModuloTwoToTheThirtyTwo) {
    const RateCase cases[] = {
        {3, 1000, 0, 3000},
        {3, 5000, 4000, 3000},
        {2, 1000, 0, 2000},
        {0, 1'000'000, 0, 0},
        {1, 7, 7, 0},
        {10, 200, kMax - 295, 4960},  // the counter passed 2^32: 296 below, then 200 after
        {1000, 2'000'000, 0, 2'000'000'000},
        // Products from 2^31 on (a counter that ran backwards) keep the magnitude of their low
        // 32 bits read as signed.
        {1, 0, 1, 1},                         // difference 2^32 - 1 reads as -1
        {3, 0, 1000, 3000},                   // 3 * (2^32 - 1000): low bits read as -3000
        {1, 0x80000000u, 0, 0x80000000u},     // exactly -2^31: its magnitude is still representable
        {2, 0x80000000u, 0, 0},               // 2^32: low bits 0
        {1000, 3'000'000, 0, 1'294'967'296},  // 3 * 10^9 reads as -1294967296
    };
    for (const RateCase& c : cases) {
        EXPECT_EQ(RateFromCounts(c.factor, c.current, c.previous), c.rate)
            << c.factor << " x (" << c.current << " - " << c.previous << ")";
    }
}

// For example, 5000000000 - 4294967296 = 705032704. The reading 1e19 lies above the signed 64-bit
// range, where a plain cast would be undefined, as it would be for NaN and infinity, which count
// as 0.
TEST(CountFromDouble, TruncatedAndReducedModuloTwoToTheThirtyTwo) {
    const std::pair<double, std::uint32_t> cases[] = {
        {0.0, 0},
        {1234.9, 1234},
        {0.99, 0},
        {4294967295.0, kMax},
        {4294967296.0, 0},
        {5000000000.0, 705032704},
        {5000000000.9, 705032704},
        {1e19, static_cast<std::uint32_t>(10'000'000'000'000'000'000ull % 4294967296ull)},
        {-1.0, kMax},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& [reading, count] : cases) EXPECT_EQ(CountFromDouble(reading), count) << reading;
}

TEST(CountFromDouble, DifferencesOfReducedCountsAreTheTrueIncrease) {
    const std::pair<double, double> cases[] = {
        {5000000000.0, 5000001000.0},
        {4294967000.0, 4294967496.0},  // crosses 2^32
        {8589934591.0, 8589934593.0},  // crosses 2 * 2^32
    };
    for (const auto& [before, after] : cases) {
        // Unsigned subtraction undoes the reduction: 4294967496 becomes 200, and 200 - 4294967000
        // wraps to 496. This holds while the true increase is below 2^32.
        const std::uint32_t increase = CountFromDouble(after) - CountFromDouble(before);
        EXPECT_EQ(increase, static_cast<std::uint32_t>(after - before)) << before << " -> " << after;
    }
}

}  // namespace
}  // namespace nubo
