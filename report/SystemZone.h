#pragma once
// The process's local time zone (TZ) as the log's zone, through the C library.
#include <cstdint>

#include "logread/CivilTime.h"

namespace nubo::report {

class SystemZone final : public logread::LocalZone {
public:
    int Moments(const logread::CivilTime& t, std::int64_t out[2]) const override;

private:
    // Most records fall in the hour of the one before: its offset is kept when the hour has one.
    mutable std::int64_t cachedHour_ = -1;
    mutable std::int64_t cachedOffset_ = 0;
};

}  // namespace nubo::report
