#pragma once
#include <cstdint>
#include <ctime>

namespace nubo {

// Wall-clock time. The core never reads time by itself; it asks this port.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970.
    virtual std::int64_t Now() = 0;
    // The broken-down local time of `t`.
    virtual std::tm LocalTime(std::int64_t t) = 0;
};

}  // namespace nubo
