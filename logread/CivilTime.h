#pragma once
// Calendar arithmetic on local civil times, and the zone that turns them into moments.
#include <compare>
#include <cstdint>

namespace nubo::logread {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

struct CivilTime {
    CivilDate date;
    int weekday = 4;  // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);
int DaysInMonth(int year, int month);
int WeekdayOf(const CivilDate& date);
CivilDate NextDay(const CivilDate& date);
// The seconds of `t` as if it were a time in UTC.
std::int64_t NaiveSeconds(const CivilTime& t);
CivilTime Midnight(const CivilDate& date);

// The local time zone of the log: which moments (seconds since 1970) a civil time stands for.
class LocalZone {
public:
    virtual ~LocalZone() = default;
    // Writes one moment, two when the clock went back over `t` (the earlier first), or the moment
    // the clock shows `t` after a gap that skipped it; returns how many were written.
    virtual int Moments(const CivilTime& t, std::int64_t out[2]) const = 0;
};

// A zone that never changes its offset.
class FixedZone final : public LocalZone {
public:
    explicit FixedZone(std::int64_t offsetSeconds = 0) : offset_(offsetSeconds) {}
    int Moments(const CivilTime& t, std::int64_t out[2]) const override {
        out[0] = NaiveSeconds(t) - offset_;
        return 1;
    }

private:
    std::int64_t offset_;
};

}  // namespace nubo::logread
