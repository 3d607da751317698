/*
 * Turns a stream of connections into totals per day or per billing month. `Add` finds the period a
 * connection starts in, then walks forward over period boundaries and the ends of the range,
 * giving each piece inside the range to a row of the map keyed by start date and entry. Boundaries
 * are local midnights that the zone turns into moments; the last boundary and the last row are
 * cached between calls. `Rows` copies the map out, so it belongs after the last `Add`.
 */
#include "report/Periods.h"

#include <algorithm>
#include <limits>

namespace nubo::report {

using logread::CivilDate;

CivilDate PeriodRule::MonthStart(int year, int month) const {
    // Clamped anew for each month: billing day 31 gives 2024-02-29 and then 2024-03-31, so a short
    // month does not shift those after it.
    return CivilDate{year, month, std::min(billingDay_, logread::DaysInMonth(year, month))};
}

CivilDate PeriodRule::StartOf(const CivilDate& date) const {
    if (kind_ == PeriodKind::Day) return date;
    // With billing day 15, 2024-03-10 lies before 2024-03-15 and so belongs to the period from
    // 2024-02-15.
    const CivilDate here = MonthStart(date.year, date.month);
    if (date >= here) return here;
    return date.month == 1 ? MonthStart(date.year - 1, 12) : MonthStart(date.year, date.month - 1);
}

CivilDate PeriodRule::NextStart(const CivilDate& start) const {
    if (kind_ == PeriodKind::Day) return logread::NextDay(start);
    return start.month == 12 ? MonthStart(start.year + 1, 1) : MonthStart(start.year, start.month + 1);
}

CivilDate PeriodRule::LastDay(const CivilDate& start) const {
    return logread::CivilFromDays(logread::DaysFromCivil(NextStart(start)) - 1);
}

Aggregator::Aggregator(PeriodRule rule, const logread::LocalZone& zone, const DateRange& range, ByEntry byEntry)
    : rule_(rule), zone_(zone), byEntry_(byEntry) {
    if (range.since) since_ = MidnightMoment(*range.since);
    // `until_` is exclusive: the midnight after the last included day.
    if (range.until) until_ = MidnightMoment(logread::NextDay(*range.until));
}

std::int64_t Aggregator::MidnightMoment(const CivilDate& date) const {
    if (date == lastBoundaryDate_) return lastBoundary_;
    std::int64_t moments[2];
    zone_.Moments(logread::Midnight(date), moments);
    lastBoundaryDate_ = date;
    lastBoundary_ = moments[0];
    return moments[0];
}

Totals& Aggregator::Row(const CivilDate& start, const std::string& entry) {
    if (lastRow_ != nullptr && start == lastStart_ && entry == lastEntry_) return *lastRow_;
    // Map nodes stay put on insertion, so the cached pointer remains valid.
    lastRow_ = &rows_[{start, entry}];
    lastStart_ = start;
    lastEntry_ = entry;
    return *lastRow_;
}

bool Aggregator::InRange(const logread::Connection& c) const {
    const std::int64_t end = c.start + std::max<std::int32_t>(c.seconds, 0);
    // Same tests as in `Add`, so the session list and the totals take the same connections.
    if (c.seconds <= 0) return c.start >= since_ && c.start < until_;
    return end > since_ && c.start < until_;
}

void Aggregator::Add(const logread::Connection& c) {
    static const std::string kNoEntry;
    const std::string& entry = byEntry_ == ByEntry::Yes ? c.entryName : kNoEntry;
    CivilDate period = rule_.StartOf(c.connected.date);
    if (c.seconds <= 0) {
        // A clock set back during the connection: its bytes count at its start, with no time.
        if (c.start < since_ || c.start >= until_) return;
        Totals& row = Row(period, entry);
        row.connections += 1;
        row.sent += c.bytesSent;
        row.received += c.bytesReceived;
        return;
    }
    const std::int64_t duration = c.seconds;
    const std::int64_t end = c.start + duration;
    if (end <= since_ || c.start >= until_) return;
    CivilDate next = rule_.NextStart(period);
    std::int64_t boundary = MidnightMoment(next);
    std::int64_t at = c.start;
    std::int64_t done = 0;  // seconds of the connection before `at`
    std::uint64_t sentBefore = 0;
    std::uint64_t receivedBefore = 0;
    bool counted = false;
    while (at < end) {
        // `<=` moves a piece that starts on a boundary into the new period, so each cut lies past
        // `at` and the loop advances.
        while (boundary <= at) {
            period = next;
            next = rule_.NextStart(next);
            boundary = MidnightMoment(next);
        }
        std::int64_t cut = std::min(end, boundary);
        if (since_ > at && since_ < cut) cut = since_;
        if (until_ > at && until_ < cut) cut = until_;
        // Ten bytes over 3 seconds, cut after 1: 10*1/3 = 3 up to the cut and 10*3/3 = 10 at the
        // end, so the pieces get 3 and 7.
        const std::int64_t after = done + (cut - at);
        // Shares of the running total, so that rounding never loses or adds a byte.
        const std::uint64_t sentUpTo = static_cast<std::uint64_t>(c.bytesSent) * after / duration;
        const std::uint64_t receivedUpTo = static_cast<std::uint64_t>(c.bytesReceived) * after / duration;
        if (at >= since_ && at < until_) {
            Totals& row = Row(period, entry);
            row.connections += counted ? 0 : 1;
            counted = true;
            row.seconds += cut - at;
            row.sent += sentUpTo - sentBefore;
            row.received += receivedUpTo - receivedBefore;
        }
        // Also advanced for pieces outside the range, whose bytes are then dropped instead of
        // landing in the next piece.
        sentBefore = sentUpTo;
        receivedBefore = receivedUpTo;
        done = after;
        at = cut;
    }
}

std::vector<PeriodRow> Aggregator::Rows() const {
    std::vector<PeriodRow> rows;
    rows.reserve(rows_.size());
    for (const auto& [key, totals] : rows_) {
        rows.push_back(PeriodRow{key.first, rule_.LastDay(key.first), key.second, totals});
    }
    return rows;
}

}  // namespace nubo::report
