#pragma once
// The arithmetic that turns raw byte counters into counts and rates. Counts are unsigned 32-bit and
// wrap modulo 2^32, so a counter that passes 2^32 still gives the true increase.
#include <cstdint>

namespace nubo {

// Whole samples per second: 1000 / interval, rounded down (300 ms gives 3, above 1000 ms gives 0).
// An interval of 0 gives 0 rather than a division by zero.
constexpr std::uint32_t SamplingFactor(std::uint32_t intervalMs) {
    return intervalMs == 0 ? 0 : 1000 / intervalMs;
}

// factor * (current - previous), the difference taken modulo 2^32. The product's low 32 bits are read
// as a signed number and made non-negative, so a counter that ran backwards does not show as a
// rate near 2^32.
std::uint32_t RateFromCounts(std::uint32_t factor, std::uint32_t current, std::uint32_t previous);

// A counter value delivered as a double, truncated toward zero and reduced modulo 2^32.
// Values that are no number at all count as 0.
std::uint32_t CountFromDouble(double value);

}  // namespace nubo
