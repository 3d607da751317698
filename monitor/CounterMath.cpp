/*
 * Reduces counter readings to 32 bits and turns two of them into a rate, relying on unsigned
 * wraparound.
 */
#include "monitor/CounterMath.h"

#include <cmath>

namespace nubo {

// With factor 1, going from 200 back to 100 gives 2^32 - 100, read as -100 and returned as 100.
std::uint32_t RateFromCounts(std::uint32_t factor, std::uint32_t current, std::uint32_t previous) {
    const std::uint32_t difference = current - previous;
    // Below 2^42, so the product is exact in a double and in 64 bits.
    const double product = std::trunc(static_cast<double>(factor) * static_cast<double>(difference));
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(product)));
    const std::int64_t magnitude = low < 0 ? -static_cast<std::int64_t>(low) : low;
    return static_cast<std::uint32_t>(magnitude);
}

std::uint32_t CountFromDouble(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kModulus = 4294967296.0;
    double reduced = std::fmod(std::trunc(value), kModulus);
    // fmod keeps the sign: -1.5 truncates to -1 and becomes 4294967295.
    if (reduced < 0) reduced += kModulus;
    return static_cast<std::uint32_t>(reduced);
}

}  // namespace nubo
