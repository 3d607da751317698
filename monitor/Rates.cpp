#include "monitor/Rates.h"

#include <cmath>
#include <limits>

namespace nubo {

std::int32_t Percent(std::uint32_t rate, std::uint32_t connectSpeedBytes) {
    // Without a connect speed there is nothing to measure against: 0 % in the texts, empty gauges
    // and no graph line, rather than whatever a division by zero would convert to.
    if (connectSpeedBytes == 0) return 0;
    const double share = std::trunc(static_cast<double>(rate) / static_cast<double>(connectSpeedBytes) * 100.0);
    // A share beyond the signed range (a tiny speed) stays the largest one, not a negative number.
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    return share >= kLargest ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(share);
}

}  // namespace nubo
