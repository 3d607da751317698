/*
 * Checks the arithmetic behind the rate gauge: a rate becomes a whole percentage of the connect
 * speed, and the percentage becomes a bar position. The cases concentrate on truncation, a zero
 * speed and values beyond 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "monitor/Rates.h"

namespace nubo {
namespace {

struct PercentCase {
    std::uint32_t rate;
    std::uint32_t speedBytes;
    std::int32_t percent;
};

// 7000 * 100 / 4200 = 166.67 gives 166. In the last case rate * 100 exceeds 32 bits although the
// result is only 100, so the product needs a wider type.
TEST(Percent, WholePercentOfTheConnectSpeedTruncated) {
    const PercentCase cases[] = {
        {7000, 4200, 166},  // 166.67
        {4200, 4200, 100},
        {5000, 7000, 71},    // 71.43
        {30000, 7000, 428},  // 428.57
        {10500, 4200, 250},
        {41, 4200, 0},  // 0.98
        {42, 4200, 1},
        {0, 7000, 0},
        {14399, 14400, 99},  // 99.99 is not rounded up
        {std::numeric_limits<std::uint32_t>::max(), std::numeric_limits<std::uint32_t>::max(), 100},
    };
    for (const PercentCase& c : cases) {
        EXPECT_EQ(Percent(c.rate, c.speedBytes), c.percent) << c.rate << " of " << c.speedBytes;
    }
}

// No speed means nothing to divide by, whatever the rate.
TEST(Percent, WithoutAConnectSpeedIsZero) {
    for (std::uint32_t rate : {0u, 1u, 7000u, std::numeric_limits<std::uint32_t>::max()}) {
        EXPECT_EQ(Percent(rate, 0), 0) << rate;
    }
}

TEST(Percent, BeyondTheSignedRangeStaysTheLargestPercentage) {
    // 4294967295 / 1 * 100 does not fit 32 bits; it must not turn negative and empty the gauge.
    EXPECT_EQ(Percent(std::numeric_limits<std::uint32_t>::max(), 1), std::numeric_limits<std::int32_t>::max());
    // 21474837 * 100 = 2147483700 is just above the signed maximum of 2147483647 and is held
    // there; one less still fits.
    EXPECT_EQ(Percent(21'474'837, 1), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Percent(21'474'836, 1), 2'147'483'600);
}

// Only the upper end is limited: 200 and more give 199, while negative values pass through
// unchanged.
TEST(BarPosition, FullGaugeIsOneHundredNinetyNine) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},
        {71, 71},
        {100, 100},
        {198, 198},
        {199, 199},
        {200, 199},
        {250, 199},
        {428, 199},
        {std::numeric_limits<std::int32_t>::max(), 199},
        {-1, -1},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [percent, position] : cases) EXPECT_EQ(BarPosition(percent), position) << percent;
}

}  // namespace
}  // namespace nubo
