#pragma once
// ModemManager's access technologies (the bits of Modem.AccessTechnologies) as a connect speed.
#include <cstdint>
#include <optional>

namespace nubo::linux_platform {

// The nominal peak downlink rate of the fastest technology set in `technologies`, in bit/s;
// nothing when no known technology is set (unknown, or every bit as in "any").
std::optional<std::uint64_t> AccessTechnologySpeedBps(std::uint32_t technologies);

}  // namespace nubo::linux_platform
