// The log reader on good and bad records: every fault reported with its line, reading going on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logread/LogReader.h"
#include "report/SystemZone.h"
#include "tests/report/ReportTestSupport.h"

namespace nubo {
namespace {

using logread::Fault;
using report_test::KeepingSink;
using report_test::MonitorRecord;
using report_test::ScopedZone;

// The worked example of the log format, line by line; `Join` ends each line with CR LF or LF.
const std::vector<std::string> kGood = {
    "BEGIN LOGGING...",
    "ISP name:",
    "Office",
    "Device used:",
    "Modem A",
    "Connected at:",
    "17 12 2002 2 14 05 09",
    "DisConnected at:",
    "17 12 2002 2 15 10 41",
    "Difference (sec.):",
    "3932",
    "Bytes sent / received (total):",
    "123456 7890123",
    "Send / receive peaks:",
    "3120 6950",
    "Connect speed:",
    "115200",
    "END LOGGING...",
};

// The line end follows the last line too, so joined records can be put one after another without
// running together.
std::string Join(const std::vector<std::string>& lines, std::string_view end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// The index counts from zero while the reader counts lines from one: With(12, ...) spoils the line
// that is reported as 13. The index must be below the 18 lines of kGood, as nothing checks it.
std::vector<std::string> With(std::size_t index, std::string line) {
    std::vector<std::string> lines = kGood;
    lines[index] = std::move(line);
    return lines;
}

std::vector<std::string> Without(std::size_t index) {
    std::vector<std::string> lines = kGood;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    return lines;
}

// Runs one reader over the whole text and hands back what the sink collected. A piece of 0 means a
// single Feed; any other size cuts the text into chunks of that many bytes, the last one shorter
// if need be. Times are taken as UTC, whatever the machine's zone.
KeepingSink Read(std::string_view text, std::size_t piece = 0) {
    KeepingSink sink;
    const logread::FixedZone utc;
    logread::LogReader reader(sink, utc);
    if (piece == 0) {
        reader.Feed(text);
    } else {
        for (std::size_t at = 0; at < text.size(); at += piece) reader.Feed(text.substr(at, piece));
    }
    // Needed even when all the text has been fed: only here does the reader learn that no more
    // follows, which settles a last line without a line end or a record left open.
    reader.Finish();
    return sink;
}

// The line is counted from one over the whole text, not from the start of the record.
struct Expected {
    Fault fault;
    std::uint64_t line;
};

struct Case {
    const char* name;
    std::string text;  // a bad record, always followed by the good one
    // In the order in which they are reported; empty when the text must pass without a fault.
    std::vector<Expected> problems;
};

// Each case is one bad record followed by the worked example, which must still be read.
std::vector<Case> Cases() {
    const std::string crlf = "\r\n";
    return {
        {"GoodRecordAlone", "", {}},
        {"CutAfterItsTimes",
         Join(std::vector<std::string>(kGood.begin(), kGood.begin() + 9), crlf),
         {{Fault::NewRecordInside, 10}}},
        {"CutInsideALineAndGlued",
         Join(std::vector<std::string>(kGood.begin(), kGood.begin() + 6), crlf) + "17 12 20",
         {{Fault::NewRecordInside, 7}}},
        {"MissingLabelLine", Join(Without(9), crlf), {{Fault::MissingLine, 10}}},
        {"MissingValueLine", Join(Without(4), crlf), {{Fault::MissingValue, 5}}},
        {"MissingEnd", Join(Without(17), crlf), {{Fault::NewRecordInside, 18}}},
        {"CountThatIsNoNumber", Join(With(12, "123456 78901x3"), crlf), {{Fault::BadNumber, 13}}},
        {"CountsWithTwoBlanks", Join(With(12, "123456  7890123"), crlf), {{Fault::BadNumber, 13}}},
        {"CountTooLargeForTheLog", Join(With(12, "123456 4294967296"), crlf), {{Fault::BadNumber, 13}}},
        {"SpeedEmpty", Join(With(16, ""), crlf), {{Fault::BadNumber, 17}}},
        {"DurationNoNumber", Join(With(10, "39 32"), crlf), {{Fault::BadNumber, 11}}},
        {"DurationContradictsTimes", Join(With(10, "3933"), crlf), {{Fault::DurationContradicts, 11}}},
        {"MonthThirteen", Join(With(6, "17 13 2002 2 14 05 09"), crlf), {{Fault::BadTime, 7}}},
        {"WrongWeekday", Join(With(6, "17 12 2002 3 14 05 09"), crlf), {{Fault::BadTime, 7}}},
        {"ThirtiethOfFebruary", Join(With(8, "30 02 2002 6 15 10 41"), crlf), {{Fault::BadTime, 9}}},
        {"TimeWithSixFields", Join(With(8, "17 12 2002 2 15 10"), crlf), {{Fault::BadTime, 9}}},
        {"LineTooLong", Join(With(2, std::string(5000, 'x')), crlf), {{Fault::LineTooLong, 3}}},
        {"TextBeforeTheRecords", "garbage\r\nmore garbage\r\n", {{Fault::TextOutsideRecord, 1}}},
        {"BlankLinesBetweenRecordsPass", Join(kGood, crlf) + "\r\n\r\n", {}},
        {"TextAfterABrokenRecordsEnd",
         Join(With(12, "x"), crlf) + "stray\r\n",
         {{Fault::BadNumber, 13}, {Fault::TextOutsideRecord, 19}}},
    };
}

class LogReaderCases : public testing::TestWithParam<Case> {};

TEST_P(LogReaderCases, ReportsTheFaultAtItsLineAndReadsTheNextRecord) {
    const Case& c = GetParam();
    const std::string text = c.text + Join(kGood, "\r\n");
    // Faults and line numbers must not depend on how the text is cut. Single bytes part every CR
    // from its LF, 7 cuts lines at shifting places, and 4096 splits the line of 5000 characters.
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece) + " bytes");
        const KeepingSink sink = Read(text, piece);
        // An ASSERT, because the loop below indexes both lists by the expected count.
        ASSERT_EQ(sink.problems.size(), c.problems.size());
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(sink.problems[i].fault, c.problems[i].fault) << "problem " << i;
            EXPECT_EQ(sink.problems[i].line, c.problems[i].line) << "problem " << i;
        }
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address. That case holds a whole good record of its own, so two are read.
        const std::size_t good = c.name == std::string("BlankLinesBetweenRecordsPass") ? 2 : 1;
        ASSERT_EQ(sink.connections.size(), good);
        // The appended good record comes last, whatever the case put before it.
        const logread::Connection& r = sink.connections.back();
        EXPECT_EQ(r.entryName, "Office");
        EXPECT_EQ(r.bytesReceived, 7890123u);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, LogReaderCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LogReader, ReadsEveryFieldOfTheWorkedExampleInCrLfAndInLf) {
    for (const char* end : {"\r\n", "\n"}) {
        const KeepingSink sink = Read(Join(kGood, end));
        ASSERT_TRUE(sink.problems.empty());
        ASSERT_EQ(sink.connections.size(), 1u);
        const logread::Connection& r = sink.connections[0];
        EXPECT_EQ(r.entryName, "Office");
        EXPECT_EQ(r.deviceName, "Modem A");
        EXPECT_EQ(r.connected, (logread::CivilTime{{2002, 12, 17}, 2, 14, 5, 9}));
        EXPECT_EQ(r.disconnected, (logread::CivilTime{{2002, 12, 17}, 2, 15, 10, 41}));
        EXPECT_EQ(r.seconds, 3932);
        // 14:05:09 UTC on 17 December 2002: 12038 days of 86400 seconds since 1970, plus 50709
        // seconds into the day.
        EXPECT_EQ(r.start, 1040133909);
        EXPECT_EQ(r.bytesSent, 123456u);
        EXPECT_EQ(r.bytesReceived, 7890123u);
        EXPECT_EQ(r.peakSent, 3120u);
        EXPECT_EQ(r.peakReceived, 6950u);
        EXPECT_EQ(r.connectSpeedBps, 115200u);
        EXPECT_EQ(r.line, 1u);
    }
}

TEST(LogReader, TheFileEndingInsideARecordIsReportedAtItsEnd) {
    const std::string text =
        Join(kGood, "\r\n") + Join(std::vector<std::string>(kGood.begin(), kGood.begin() + 5), "\r\n");
    const KeepingSink sink = Read(text);
    ASSERT_EQ(sink.problems.size(), 1u);
    EXPECT_EQ(sink.problems[0].fault, Fault::EndsInsideRecord);
    EXPECT_EQ(sink.problems[0].recordLine, 19u);
    EXPECT_EQ(sink.problems[0].line, 23u);
    EXPECT_EQ(sink.connections.size(), 1u);
}

TEST(LogReader, ALastLineWithoutItsLineEndStillCloses) {
    std::string text = Join(kGood, "\r\n");
    // Takes off the final CR LF, so the END line is completed only by Finish.
    text.resize(text.size() - 2);
    const KeepingSink sink = Read(text, 3);
    EXPECT_TRUE(sink.problems.empty());
    EXPECT_EQ(sink.connections.size(), 1u);
}

TEST(LogReader, AnyBytesAreReadWithoutStopping) {
    std::string noise;
    // 7919 is odd, so every run of 256 steps yields each byte value once, zero, CR and LF
    // included. The noise is the same on each run.
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919) % 256);
    // The added line feed gives the good record a line of its own, apart from the noise before it.
    const KeepingSink sink = Read(noise + "\n" + Join(kGood, "\r\n") + noise, 333);
    EXPECT_EQ(sink.connections.size(), 1u);
    EXPECT_FALSE(sink.problems.empty());
}

// What the monitor's own writer puts down reads back to the same values.
TEST(LogReader, ReadsTheMonitorsOwnRecords) {
    // Set before the records are made and before SystemZone reads them, so that writing and
    // reading agree on the zone and the start can be compared with a fixed number.
    const ScopedZone zone("UTC");
    const std::string text =
        MonitorRecord("Office", {2002, 12, 17, 14, 5, 9}, {2002, 12, 17, 15, 10, 41}, 123456, 7890123) +
        MonitorRecord("", {2002, 12, 31, 23, 59, 0}, {2003, 1, 1, 0, 1, 0}, 0, 0, "") +
        MonitorRecord("Big", {2003, 1, 2, 8, 0, 0}, {2003, 1, 2, 9, 0, 0}, 2147483648u, 4294967295u) +
        MonitorRecord("Line\nbreak", {2003, 1, 3, 8, 0, 0}, {2003, 1, 3, 8, 0, 1}, 1, 2);
    const report::SystemZone system;
    KeepingSink sink;
    logread::LogReader reader(sink, system);
    reader.Feed(text);
    reader.Finish();
    ASSERT_TRUE(sink.problems.empty());
    ASSERT_EQ(sink.connections.size(), 4u);
    EXPECT_EQ(sink.connections[0].seconds, 3932);
    EXPECT_EQ(sink.connections[0].start, 1040133909);
    EXPECT_EQ(sink.connections[1].entryName, "");
    EXPECT_EQ(sink.connections[1].deviceName, "");
    // From 23:59:00 on New Year's Eve to 00:01:00 is 120 seconds, across a change of day, month
    // and year.
    EXPECT_EQ(sink.connections[1].seconds, 120);
    EXPECT_EQ(sink.connections[2].bytesSent, 2147483648u);
    // 2^32 - 1, the largest count accepted; the cases above refuse the next number.
    EXPECT_EQ(sink.connections[2].bytesReceived, 4294967295u);
    EXPECT_EQ(sink.connections[3].entryName, "Line break");
    // The line break in the name comes back as a blank, so the record keeps its 18 lines and the
    // fourth starts at 3 * 18 + 1 = 55. A break written as it is would shift this number.
    EXPECT_EQ(sink.connections[3].line, 55u);
}

// The duration picks the reading of a time that the clock showed twice.
TEST(LogReader, AcceptsTheTimesOfAClockChangeByTheirDuration) {
    const ScopedZone zone("Europe/Berlin");
    const report::SystemZone system;
    // `start` is compared only when `good` is set; otherwise the record must give one fault and no
    // connection.
    struct Row {
        const char* name;
        std::string record;
        bool good;
        std::int64_t start;
    };
    // 27 October 2024: 03:00 summer time became 02:00 winter time (01:00 UTC).
    const std::string back = MonitorRecord("Fold", {2024, 10, 27, 2, 30, 0}, {2024, 10, 27, 2, 15, 0}, 1, 1, "d", 1, 0);
    // 31 March 2024: 02:00 winter time became 03:00 summer time (01:00 UTC).
    const std::string forward = MonitorRecord("Gap", {2024, 3, 31, 1, 30, 0}, {2024, 3, 31, 3, 30, 0}, 1, 1);
    std::string wrong = forward;
    // The line ends belong to the search, so only a whole line "3600" matches, and the 8 is its
    // length with both of them. The clock shows two hours between 01:30 and 03:30, but one was
    // skipped, so 3600 is right; 7201 fits neither 3600 nor the apparent 7200.
    wrong.replace(wrong.find("\r\n3600\r\n"), 8, "\r\n7201\r\n");
    // In "back" the clock ends 15 minutes before it began: 02:30 summer time is 00:30 UTC and
    // 02:15 winter time is 01:15 UTC, 45 minutes later. The expected start is that 00:30 UTC, the
    // first of the two readings of 02:30. "forward" also starts at 00:30 UTC, where 01:30 has only
    // one reading.
    const Row rows[] = {
        {"back", back, true, 1729989000},
        {"forward", forward, true, 1711845000},
        {"contradicting", wrong, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KeepingSink sink;
        logread::LogReader reader(sink, system);
        reader.Feed(row.record);
        reader.Finish();
        ASSERT_EQ(sink.connections.size(), row.good ? 1u : 0u);
        ASSERT_EQ(sink.problems.size(), row.good ? 0u : 1u);
        if (row.good) {
            EXPECT_EQ(sink.connections[0].start, row.start);
        } else {
            EXPECT_EQ(sink.problems[0].fault, Fault::DurationContradicts);
        }
    }
}

}  // namespace
}  // namespace nubo
