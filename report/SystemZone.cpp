#include "report/SystemZone.h"

#include <ctime>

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

int SystemZone::Moments(const logread::CivilTime& t, std::int64_t out[2]) const {
    const std::int64_t naive = logread::NaiveSeconds(t);
    const std::int64_t hour = naive / 3600;
    if (hour == cachedHour_) {
        out[0] = naive - cachedOffset_;
        return 1;
    }
    std::int64_t standard = 0;
    std::int64_t daylight = 0;
    const bool haveStandard = Reading(t, 0, standard);
    const bool haveDaylight = Reading(t, 1, daylight);
    int count = 0;
    if (haveStandard && haveDaylight && standard != daylight) {
        out[0] = standard < daylight ? standard : daylight;
        out[1] = standard < daylight ? daylight : standard;
        return 2;
    }
    if (haveStandard || haveDaylight) {
        out[0] = haveStandard ? standard : daylight;
        count = 1;
        // Only an hour with one reading at its start and its end keeps one offset throughout.
        logread::CivilTime first = t;
        first.minute = 0;
        first.second = 0;
        logread::CivilTime last = t;
        last.minute = 59;
        last.second = 59;
        std::int64_t a[2];
        std::int64_t b[2];
        const auto single = [](const logread::CivilTime& c, std::int64_t* m) {
            std::int64_t s = 0;
            std::int64_t d = 0;
            const bool hs = Reading(c, 0, s);
            const bool hd = Reading(c, 1, d);
            if (hs && hd && s != d) return false;
            if (!hs && !hd) return false;
            m[0] = hs ? s : d;
            return true;
        };
        if (single(first, a) && single(last, b) && (naive - out[0]) == (logread::NaiveSeconds(first) - a[0]) &&
            (naive - out[0]) == (logread::NaiveSeconds(last) - b[0])) {
            cachedHour_ = hour;
            cachedOffset_ = naive - out[0];
        }
        return count;
    }
    // A time the clock skipped: the moment the library normalises it to.
    std::tm tm = ToTm(t, -1);
    out[0] = static_cast<std::int64_t>(std::mktime(&tm));
    return 1;
}

}  // namespace nubo::report
