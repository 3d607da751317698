#include "report/SystemZone.h"

#include <ctime>
#include <initializer_list>

namespace nubo::report {
namespace {

std::tm ToTm(const logread::CivilTime& t, int isdst) {
    std::tm tm{};
    tm.tm_year = t.date.year - 1900;
    tm.tm_mon = t.date.month - 1;
    tm.tm_mday = t.date.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = isdst;
    return tm;
}

// The moment of `t` read with daylight time on or off, when the zone has such a reading.
bool Reading(const logread::CivilTime& t, int isdst, std::int64_t& out) {
    std::tm tm = ToTm(t, isdst);
    const std::time_t moment = std::mktime(&tm);
    if (moment == static_cast<std::time_t>(-1)) return false;
    std::tm back{};
    const std::time_t value = moment;
    if (localtime_r(&value, &back) == nullptr) return false;
    if (back.tm_hour != t.hour || back.tm_min != t.minute || back.tm_mday != t.date.day ||
        back.tm_mon != t.date.month - 1 || back.tm_year != t.date.year - 1900) {
        return false;
    }
    out = static_cast<std::int64_t>(moment);
    return true;
}

}  // namespace

bool SystemZone::Steady(std::int64_t day, std::int64_t offset) const {
    // The offset holds at the day's first and last second: a change inside would have to be undone
    // the same day, which no zone does.
    for (const std::int64_t second : {std::int64_t{0}, std::int64_t{86399}}) {
        const std::time_t moment = static_cast<std::time_t>(day * 86400 + second - offset);
        std::tm local{};
        if (localtime_r(&moment, &local) == nullptr || local.tm_gmtoff != offset) return false;
    }
    return true;
}

int SystemZone::Moments(const logread::CivilTime& t, std::int64_t out[2]) const {
    const std::int64_t naive = logread::NaiveSeconds(t);
    const std::int64_t day = naive >= 0 ? naive / 86400 : (naive - 86399) / 86400;
    if (day == steadyDay_ || Steady(day, steadyOffset_)) {
        steadyDay_ = day;
        out[0] = naive - steadyOffset_;
        return 1;
    }
    std::int64_t standard = 0;
    std::int64_t daylight = 0;
    const bool haveStandard = Reading(t, 0, standard);
    const bool haveDaylight = Reading(t, 1, daylight);
    if (haveStandard && haveDaylight && standard != daylight) {
        out[0] = standard < daylight ? standard : daylight;
        out[1] = standard < daylight ? daylight : standard;
        return 2;
    }
    if (haveStandard || haveDaylight) {
        out[0] = haveStandard ? standard : daylight;
        if (Steady(day, naive - out[0])) {
            steadyDay_ = day;
            steadyOffset_ = naive - out[0];
        }
        return 1;
    }
    // A time the clock skipped: the moment the library normalises it to.
    std::tm tm = ToTm(t, -1);
    out[0] = static_cast<std::int64_t>(std::mktime(&tm));
    return 1;
}

}  // namespace nubo::report
