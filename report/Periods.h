#pragma once
// The periods a report adds up: days, or months that start on a billing day.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logread/CivilTime.h"
#include "logread/LogReader.h"

namespace nubo::report {

enum class PeriodKind { Day, Month };

class PeriodRule {
public:
    // `billingDay` 1 to 31; a month shorter than that starts its period on its last day.
    PeriodRule(PeriodKind kind, int billingDay) : kind_(kind), billingDay_(billingDay) {}

    logread::CivilDate StartOf(const logread::CivilDate& date) const;
    logread::CivilDate NextStart(const logread::CivilDate& start) const;
    logread::CivilDate LastDay(const logread::CivilDate& start) const;
    PeriodKind Kind() const { return kind_; }
    int BillingDay() const { return billingDay_; }

private:
    logread::CivilDate MonthStart(int year, int month) const;

    PeriodKind kind_;
    int billingDay_;
};

struct Totals {
    std::uint64_t connections = 0;
    std::int64_t seconds = 0;
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
    void Add(const Totals& o) {
        connections += o.connections;
        seconds += o.seconds;
        sent += o.sent;
        received += o.received;
    }
};

struct PeriodRow {
    logread::CivilDate first;
    logread::CivilDate last;
    std::string entry;  // empty unless the report is by entry
    Totals totals;
};

// Days [since, until] of local time, both included; either end may be open.
struct DateRange {
    std::optional<logread::CivilDate> since;
    std::optional<logread::CivilDate> until;
};

// Adds connections up per period (and entry). A connection over a period boundary or an end of
// the range is cut by time; each piece takes the bytes in proportion to its seconds, rounded so
// that the pieces add up to the connection's bytes exactly. A connection counts once, in its first
// period within the range. Memory grows with the number of periods, never with the log.
class Aggregator {
public:
    enum class ByEntry { No, Yes };
    Aggregator(PeriodRule rule, const logread::LocalZone& zone, const DateRange& range, ByEntry byEntry);

    void Add(const logread::Connection& c);
    std::vector<PeriodRow> Rows() const;
    // Whether any part of `c` falls within the range.
    bool InRange(const logread::Connection& c) const;

private:
    std::int64_t MidnightMoment(const logread::CivilDate& date) const;
    Totals& Row(const logread::CivilDate& start, const std::string& entry);

    PeriodRule rule_;
    const logread::LocalZone& zone_;
    std::int64_t since_ = std::numeric_limits<std::int64_t>::min();
    std::int64_t until_ = std::numeric_limits<std::int64_t>::max();
    ByEntry byEntry_;
    std::map<std::pair<logread::CivilDate, std::string>, Totals> rows_;
    // The last row and the last boundary looked up: most records land in the same ones.
    Totals* lastRow_ = nullptr;
    logread::CivilDate lastStart_;
    std::string lastEntry_;
    mutable logread::CivilDate lastBoundaryDate_{0, 0, 0};
    mutable std::int64_t lastBoundary_ = 0;
};

}  // namespace nubo::report
