// Totals per period on hand-computed cases: midnight, a billing day, a clock change, a range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logread/LogReader.h"
#include "report/Format.h"
#include "report/Periods.h"
#include "report/SystemZone.h"
#include "tests/report/ReportTestSupport.h"

namespace nubo {
namespace {

using logread::CivilDate;
using report::Aggregator;
using report::DateRange;
using report::PeriodKind;
using report::PeriodRule;
using report_test::MonitorRecord;
using report_test::ScopedZone;

// Checks period totals by a round trip: the planned connections of a case become log text through
// the monitor's writer, the reader turns that text back into connections, and an Aggregator adds
// them up for comparison with rows worked out by hand. The time zone is process-wide state, so a
// case sets its zone before the first record is written and keeps it until the rows are compared.
// The two tests at the end need no log: they check how sizes, spans and grouped numbers are
// printed, and how sizes, hours and dates are read from option text.
struct Want {
    std::string first;
    std::string last;
    // Empty in the cases that do not split by entry.
    std::string entry;
    // A connection counts once, in the first shown period it touches, so a row can hold seconds
    // and bytes with zero connections.
    std::uint64_t connections;
    std::int64_t seconds;
    std::uint64_t sent;
    std::uint64_t received;
};

// Written by the monitor's writer inside the test, once its zone is set.
struct Planned {
    const char* entry;
    // Local time in the case's zone. MonitorRecord leaves it to mktime to decide on summer time,
    // so the Berlin cases keep their ends out of the hour that is repeated or skipped.
    report_test::Moment from;
    report_test::Moment to;
    std::uint32_t sent;
    std::uint32_t received;
};

struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters and digits,
    // without spaces.
    const char* name;
    // Goes into TZ as it stands; the Berlin cases therefore rely on the machine's time zone data.
    const char* zone;
    std::vector<Planned> records;
    PeriodKind kind;
    int billingDay;
    DateRange range;
    Aggregator::ByEntry byEntry;
    // In the order that Rows gives: by period, then by entry name. Home stands before Office in
    // January although the log has Office first.
    std::vector<Want> rows;
};

// A part of a split connection gets bytes × its seconds / whole seconds, and the parts must add up
// to the record's bytes again. In OverMidnight, 3001 × 3600 / 7200 is 1500.5: the first day gets
// 1500 and the second the remaining 1501.
std::vector<Case> Cases() {
    const auto rec = [](const char* entry, report_test::Moment from, report_test::Moment to, std::uint32_t sent,
                        std::uint32_t received) {
        return Planned{entry, from, to, sent, received};
    };
    // Sums such as 1800 + 3600 keep one term per connection. In the row from 2024-01-15 they are
    // the half hour of 15 January and the hour before midnight of 14 February; that second
    // connection lasts 5400 seconds, so this period gets 300 × 3600 / 5400 = 200 of its sent bytes
    // and the next one gets 100.
    return {
        // 23:00 to 01:00: one hour each side; 3001 bytes give 1500 and 1501, never 3000 or 3002.
        {"OverMidnight",
         "UTC",
         {rec("A", {2024, 3, 9, 23, 0, 0}, {2024, 3, 10, 1, 0, 0}, 1000, 3001)},
         PeriodKind::Day,
         1,
         {},
         Aggregator::ByEntry::No,
         {{"2024-03-09", "2024-03-09", "", 1, 3600, 500, 1500}, {"2024-03-10", "2024-03-10", "", 0, 3600, 500, 1501}}},
        // Forty hours over three days: a fifth of the time, three fifths, a fifth.
        {"OverTwoMidnights",
         "UTC",
         {rec("A", {2024, 3, 9, 16, 0, 0}, {2024, 3, 11, 8, 0, 0}, 0, 1000)},
         PeriodKind::Day,
         1,
         {},
         Aggregator::ByEntry::No,
         {{"2024-03-09", "2024-03-09", "", 1, 28800, 0, 200},
          {"2024-03-10", "2024-03-10", "", 0, 86400, 0, 600},
          {"2024-03-11", "2024-03-11", "", 0, 28800, 0, 200}}},
        // Months from the 15th: the 14th ends one period, the 15th starts the next.
        {"BillingDayFifteen",
         "UTC",
         {rec("A", {2024, 1, 14, 10, 0, 0}, {2024, 1, 14, 11, 0, 0}, 10, 20),
          rec("A", {2024, 1, 15, 10, 0, 0}, {2024, 1, 15, 10, 30, 0}, 1, 2),
          rec("A", {2024, 2, 14, 23, 0, 0}, {2024, 2, 15, 0, 30, 0}, 300, 600),
          rec("A", {2024, 3, 14, 12, 0, 0}, {2024, 3, 14, 12, 0, 10}, 5, 5)},
         PeriodKind::Month,
         15,
         {},
         Aggregator::ByEntry::No,
         {{"2023-12-15", "2024-01-14", "", 1, 3600, 10, 20},
          {"2024-01-15", "2024-02-14", "", 2, 1800 + 3600, 1 + 200, 2 + 400},
          {"2024-02-15", "2024-03-14", "", 1, 1800 + 10, 100 + 5, 200 + 5}}},
        // A billing day past the end of February starts that period on the 29th.
        {"BillingDayThirtyOne",
         "UTC",
         {rec("A", {2024, 2, 28, 12, 0, 0}, {2024, 2, 28, 13, 0, 0}, 1, 1),
          rec("A", {2024, 2, 29, 12, 0, 0}, {2024, 2, 29, 13, 0, 0}, 2, 2),
          rec("A", {2024, 3, 31, 12, 0, 0}, {2024, 3, 31, 13, 0, 0}, 4, 4)},
         PeriodKind::Month,
         31,
         {},
         Aggregator::ByEntry::No,
         {{"2024-01-31", "2024-02-28", "", 1, 3600, 1, 1},
          {"2024-02-29", "2024-03-30", "", 1, 3600, 2, 2},
          {"2024-03-31", "2024-04-29", "", 1, 3600, 4, 4}}},
        // 26 to 27 October 2024 in Berlin: 23:00 summer time to 04:00 winter time is six hours, one
        // of them before midnight; reading the lines as plain clock times would give five and four.
        {"ClockGoesBackAfterMidnight",
         "Europe/Berlin",
         {rec("A", {2024, 10, 26, 23, 0, 0}, {2024, 10, 27, 4, 0, 0}, 600, 6000)},
         PeriodKind::Day,
         1,
         {},
         Aggregator::ByEntry::No,
         {{"2024-10-26", "2024-10-26", "", 1, 3600, 100, 1000}, {"2024-10-27", "2024-10-27", "", 0, 18000, 500, 5000}}},
        // 30 to 31 March 2024 in Berlin: 23:30 winter time to 03:30 summer time is three hours.
        {"ClockGoesForwardAfterMidnight",
         "Europe/Berlin",
         {rec("A", {2024, 3, 30, 23, 30, 0}, {2024, 3, 31, 3, 30, 0}, 600, 6000)},
         PeriodKind::Day,
         1,
         {},
         Aggregator::ByEntry::No,
         {{"2024-03-30", "2024-03-30", "", 1, 1800, 100, 1000}, {"2024-03-31", "2024-03-31", "", 0, 9000, 500, 5000}}},
        // Per entry and month, the connection over the month's end split between both and counted in the first.
        {"ByEntryOverAMonthsEnd",
         "UTC",
         {rec("Office", {2024, 1, 31, 22, 0, 0}, {2024, 2, 1, 2, 0, 0}, 400, 4000),
          rec("Home", {2024, 1, 10, 8, 0, 0}, {2024, 1, 10, 9, 0, 0}, 7, 70),
          rec("Office", {2024, 2, 3, 8, 0, 0}, {2024, 2, 3, 8, 1, 0}, 1, 2)},
         PeriodKind::Month,
         1,
         {},
         Aggregator::ByEntry::Yes,
         {{"2024-01-01", "2024-01-31", "Home", 1, 3600, 7, 70},
          {"2024-01-01", "2024-01-31", "Office", 1, 7200, 200, 2000},
          {"2024-02-01", "2024-02-29", "Office", 1, 7200 + 60, 200 + 1, 2000 + 2}}},
        // The range cuts the connection at its first day's midnight: only the part after counts,
        // and the connection counts there.
        {"SinceCutsAConnection",
         "UTC",
         {rec("A", {2024, 5, 31, 23, 0, 0}, {2024, 6, 1, 1, 0, 0}, 100, 1000),
          rec("A", {2024, 7, 1, 0, 0, 0}, {2024, 7, 1, 1, 0, 0}, 1, 1)},
         PeriodKind::Month,
         1,
         {CivilDate{2024, 6, 1}, CivilDate{2024, 6, 30}},
         Aggregator::ByEntry::No,
         {{"2024-06-01", "2024-06-30", "", 1, 3600, 50, 500}}},
    };
}

// Adds nothing to the base class; it gives the suite its name and its parameter type.
class Aggregation : public testing::TestWithParam<Case> {};

TEST_P(Aggregation, AddsUpTheHandComputedPeriods) {
    const Case& c = GetParam();
    // Must stand before the MonitorRecord calls, whose mktime and localtime_r depend on TZ. Its
    // destructor puts the old TZ back even when an ASSERT below leaves the test early.
    const ScopedZone zone(c.zone);
    std::string log;
    for (const Planned& r : c.records) log += MonitorRecord(r.entry, r.from, r.to, r.sent, r.received);
    // The reader and the aggregator share this zone, so reading clock times and cutting at
    // midnight follow the same rules.
    const report::SystemZone system;
    report_test::KeepingSink sink;
    logread::LogReader reader(sink, system);
    reader.Feed(log);
    // Ends the input; the sink's lists are taken as complete from here on.
    reader.Finish();
    // A reported problem would make the totals differ for a reason that has nothing to do with the
    // adding up, so the test stops here.
    ASSERT_TRUE(sink.problems.empty());
    Aggregator totals(PeriodRule(c.kind, c.billingDay), system, c.range, c.byEntry);
    for (const logread::Connection& connection : sink.connections) totals.Add(connection);
    const std::vector<report::PeriodRow> rows = totals.Rows();
    // ASSERT, since the loop indexes c.rows by the positions of rows and would run past its end if
    // there were more rows than expected.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(report::FormatDate(rows[i].first), c.rows[i].first);
        EXPECT_EQ(report::FormatDate(rows[i].last), c.rows[i].last);
        EXPECT_EQ(rows[i].entry, c.rows[i].entry);
        EXPECT_EQ(rows[i].totals.connections, c.rows[i].connections);
        EXPECT_EQ(rows[i].totals.seconds, c.rows[i].seconds);
        EXPECT_EQ(rows[i].totals.sent, c.rows[i].sent);
        EXPECT_EQ(rows[i].totals.received, c.rows[i].received);
    }
}

// Names each test after its case instead of a number, as in
// Periods/Aggregation.AddsUpTheHandComputedPeriods/OverMidnight.
INSTANTIATE_TEST_SUITE_P(Periods, Aggregation, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Sizes use steps of 1000: whole bytes below 1000, one decimal below 100 of a unit, none from 100
// on. 1049 and 1050 sit on either side of the rounding step between 1.0 and 1.1. GB is the largest
// unit here, so 1234567890123 bytes become a grouped 1 235 GB.
TEST(Format, SizesSpansAndTheProgramsGrouping) {
    const report::ReportTexts& en = report::TextsFor(Language::English);
    const report::ReportTexts& ru = report::TextsFor(Language::Russian);
    const struct {
        std::int64_t bytes;
        const char* english;
        const char* russian;
    } sizes[] = {
        {0, "0 B", "0 Б"},
        {999, "999 B", "999 Б"},
        {1000, "1.0 kB", "1,0 кБ"},
        {1049, "1.0 kB", "1,0 кБ"},
        {1050, "1.1 kB", "1,1 кБ"},
        {99949, "99.9 kB", "99,9 кБ"},
        {123456, "123 kB", "123 кБ"},
        {7890123, "7.9 MB", "7,9 МБ"},
        {4302981873, "4.3 GB", "4,3 ГБ"},
        {1234567890123, "1 235 GB", "1 235 ГБ"},
        {-1500000, "-1.5 MB", "-1,5 МБ"},
    };
    // The languages must differ in the decimal mark and the unit's letters, not in rounding or
    // choice of unit.
    for (const auto& s : sizes) {
        EXPECT_EQ(report::FormatSize(s.bytes, en), s.english);
        EXPECT_EQ(report::FormatSize(s.bytes, ru), s.russian);
    }
    EXPECT_EQ(report::GroupDigits(0), "0");
    EXPECT_EQ(report::GroupDigits(999), "999");
    EXPECT_EQ(report::GroupDigits(1000), "1 000");
    EXPECT_EQ(report::GroupDigits(4302981873), "4 302 981 873");
    // The largest 64-bit unsigned value, beyond what a signed parameter could take.
    EXPECT_EQ(report::GroupDigits(18446744073709551615ull), "18 446 744 073 709 551 615");
    EXPECT_EQ(report::FormatSpan(0), "0:00:00");
    // 90005 is 25 × 3600 + 5: hours run on past 24 instead of turning into days.
    EXPECT_EQ(report::FormatSpan(90005), "25:00:05");
    // The sign stands once before the whole span: 332 is 5 × 60 + 32.
    EXPECT_EQ(report::FormatSpan(-332), "-0:05:32");
}

// The parsers return a result that tests false when the text is refused, so a wrong option can be
// told from a value of zero.
TEST(Format, ReadsTheOptionsSizesHoursAndDates) {
    EXPECT_EQ(report::ParseSize("500MB"), 500000000u);
    EXPECT_EQ(report::ParseSize("1.5GB"), 1500000000u);
    // GiB counts in steps of 1024, 2 × 1024³, while GB counts in steps of 1000; a space before the
    // unit is allowed.
    EXPECT_EQ(report::ParseSize("2 GiB"), 2147483648u);
    EXPECT_EQ(report::ParseSize("750k"), 750000u);
    EXPECT_EQ(report::ParseSize("123"), 123u);
    EXPECT_FALSE(report::ParseSize("MB"));
    EXPECT_FALSE(report::ParseSize("12 parsecs"));
    EXPECT_FALSE(report::ParseSize("-5MB"));
    EXPECT_EQ(report::ParseHours("10"), 36000);
    EXPECT_EQ(report::ParseHours("2.5"), 9000);
    // Hours take a bare number; a unit after it is refused.
    EXPECT_FALSE(report::ParseHours("2h"));
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(report::ParseDate("2024-02-29"), (CivilDate{2024, 2, 29}));
    // Well formed but not in the calendar, as 2023 is no leap year; the next line has the opposite
    // fault, a possible day without its leading zeros.
    EXPECT_FALSE(report::ParseDate("2023-02-29"));
    EXPECT_FALSE(report::ParseDate("2024-2-9"));
}

}  // namespace
}  // namespace nubo
