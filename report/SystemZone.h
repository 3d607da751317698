#pragma once
// The process's local time zone (TZ) as the log's zone, through the C library.
#include <cstdint>
#include <limits>

#include "logread/CivilTime.h"

namespace nubo::report {

class SystemZone final : public logread::LocalZone {
public:
    int Moments(const logread::CivilTime& t, std::int64_t out[2]) const override;

private:
    // The C library's conversions cost microseconds, too many for a million records; but most days
    // keep one offset from UTC all day, so a day found steady is answered from its offset.
    bool Steady(std::int64_t day, std::int64_t offset) const;
    mutable std::int64_t steadyDay_ = std::numeric_limits<std::int64_t>::min();
    mutable std::int64_t steadyOffset_ = 0;
};

}  // namespace nubo::report
