/*
 * Converts dates to day counts from 1970-01-01 and back, and derives weekdays and plain clock
 * seconds from those counts. The two conversions are inverses and share their constants, so they
 * must change together. DaysFromCivil does not check its date; ParseTime checks month and day
 * before it asks for a weekday.
 */
#include "logread/CivilTime.h"

namespace nubo::logread {

// Howard Hinnant's days-from-civil algorithm over 400-year eras.
std::int64_t DaysFromCivil(const CivilDate& date) {
    // Years are counted from 1 March, so a leap day falls at the year's end and shifts no later
    // month.
    const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero; taking off 399 first rounds down, so year -1 lands in era -1
    // with yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t m = date.month;
    // With March as month 0 this gives the days before a month: 31 for April, 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 and doe 135080 make 584388 + 135080 = 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before the division; on an era's last day, 146096, they
    // leave 145999 and so year 399, where omitting the last term would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return CivilDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 also keeps the index below within the table.
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int WeekdayOf(const CivilDate& date) {
    // The count is negative before 1970, hence the second modulo: day -5 gives -1, then 6, a
    // Saturday.
    const std::int64_t days = DaysFromCivil(date);
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

CivilDate NextDay(const CivilDate& date) {
    if (date.day < DaysInMonth(date.year, date.month)) return CivilDate{date.year, date.month, date.day + 1};
    if (date.month < 12) return CivilDate{date.year, date.month + 1, 1};
    return CivilDate{date.year + 1, 1, 1};
}

std::int64_t NaiveSeconds(const CivilTime& t) {
    return DaysFromCivil(t.date) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

CivilTime Midnight(const CivilDate& date) {
    return CivilTime{date, WeekdayOf(date), 0, 0, 0};
}

}  // namespace nubo::logread
