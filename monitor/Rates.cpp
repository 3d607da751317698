#include "monitor/Rates.h"

#include <cmath>
#include <limits>

namespace nubo {

std::int32_t Percent(std::uint32_t rate, std::uint32_t connectSpeedBytes) {
    if (connectSpeedBytes == 0) return 0;
    const double share = std::trunc(static_cast<double>(rate) / static_cast<double>(connectSpeedBytes) * 100.0);
    // At least 1 byte per second of speed, so the share stays below 2^32 * 100 and fits an int64.
    const auto whole = static_cast<std::int64_t>(share);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

}  // namespace nubo
