// The connection-log record as bytes: its lines, its time lines and its numbers.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "log/LogRecord.h"

namespace nubo {
namespace {

// Calendar fields as people write them, with the full year and months counted from 1. Seconds()
// turns them into the offsets that std::tm uses.
struct Moment {
    int year, month, day, hour, minute, second;
};

// timegm reads the fields as UTC whatever time zone the machine is set to, so the expected texts
// hold everywhere.
std::int64_t Seconds(const Moment& m) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0: December 2002 becomes 102 and 11.
    t.tm_year = m.year - 1900;
    t.tm_mon = m.month - 1;
    t.tm_mday = m.day;
    t.tm_hour = m.hour;
    t.tm_min = m.minute;
    t.tm_sec = m.second;
    return static_cast<std::int64_t>(timegm(&t));
}

// The calendar's own broken-down time, weekday included.
std::tm Local(std::int64_t seconds) {
    // The inverse of timegm, in UTC as well, so the clock fields come back unchanged and the
    // weekday is worked out from the date.
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm out{};
    gmtime_r(&value, &out);
    return out;
}

// Derives the broken-down times from the same seconds, so the time lines and the duration can't
// disagree. The counters keep the defaults of LogRecordValues until a test sets them.
LogRecordValues Connection(const Moment& from, const Moment& to) {
    LogRecordValues v;
    v.entryName = "Office";
    v.deviceName = "Modem A";
    v.connectTime = Seconds(from);
    v.disconnectTime = Seconds(to);
    v.connectLocal = Local(v.connectTime);
    v.disconnectLocal = Local(v.disconnectTime);
    return v;
}

// Splits at CR LF; a bare CR or LF left inside a line shows up in the test's output.
std::vector<std::string> Lines(const std::string& record) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The search result is stored in the condition itself, and the step of 2 skips the CR LF just
    // found. Two line ends in a row therefore give an empty line, not a lost one.
    for (std::size_t end; (end = record.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(record.substr(from, end - from));
    }
    // A record that ends in CR LF leaves `from` at its size. An unfinished last line is not added
    // to the result and is reported here instead.
    EXPECT_EQ(from, record.size()) << "text after the last line end";
    return lines;
}

// From 14:05:09 to 15:10:41 is 1 h 5 min 32 s, or 3600 + 300 + 32 = 3932 seconds.
TEST(LogRecord, WorkedExampleByteForByte) {
    LogRecordValues v = Connection({2002, 12, 17, 14, 5, 9}, {2002, 12, 17, 15, 10, 41});
    v.bytesSent = 123456;
    v.bytesReceived = 7890123;
    v.peakSent = 3120;
    v.peakReceived = 6950;
    v.connectSpeedBps = 115200;

    const std::string expected =
        "BEGIN LOGGING...\r\n"
        "ISP name:\r\n"
        "Office\r\n"
        "Device used:\r\n"
        "Modem A\r\n"
        "Connected at:\r\n"
        "17 12 2002 2 14 05 09\r\n"
        "DisConnected at:\r\n"
        "17 12 2002 2 15 10 41\r\n"
        "Difference (sec.):\r\n"
        "3932\r\n"
        "Bytes sent / received (total):\r\n"
        "123456 7890123\r\n"
        "Send / receive peaks:\r\n"
        "3120 6950\r\n"
        "Connect speed:\r\n"
        "115200\r\n"
        "END LOGGING...\r\n";
    EXPECT_EQ(BuildLogRecord(v), expected);
}

// The order is day, month, year, weekday, hour, minute, second. The weekday is a single digit, the
// other short fields are padded to two.
TEST(LogRecord, TimeLines) {
    struct Case {
        Moment at;
        const char* line;
    };
    const Case cases[] = {
        {{2002, 12, 17, 14, 5, 9}, "17 12 2002 2 14 05 09"},    // a Tuesday afternoon
        {{2002, 12, 22, 0, 0, 0}, "22 12 2002 0 00 00 00"},     // Sunday is 0
        {{2002, 12, 21, 23, 59, 59}, "21 12 2002 6 23 59 59"},  // Saturday is 6
        {{2003, 1, 1, 7, 8, 0}, "01 01 2003 3 07 08 00"},       // two-digit day and month
        {{2000, 2, 29, 12, 30, 1}, "29 02 2000 2 12 30 01"},    // a leap day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLogTime(Local(Seconds(c.at))), c.line);
    }
}

TEST(LogRecord, AcrossMidnightShowsBothDatesAndAPositiveDuration) {
    const std::vector<std::string> lines =
        Lines(BuildLogRecord(Connection({2002, 12, 31, 23, 58, 30}, {2003, 1, 1, 0, 1, 15})));
    // Nine labels or markers and their values make 18 lines: the values sit at the even indexes
    // from 2 to 16. The assertion stops the test before an index could run past the vector.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[6], "31 12 2002 2 23 58 30");
    EXPECT_EQ(lines[8], "01 01 2003 3 00 01 15");
    // 90 seconds up to midnight and 75 after it.
    EXPECT_EQ(lines[10], "165");
}

// Counters are unsigned in the values but printed as signed: 3000000000 - 4294967296 =
// -1294967296.
TEST(LogRecord, NumbersAreSigned32Bit) {
    struct Case {
        std::uint32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {2147483647u, "2147483647"},
        {2147483648u, "-2147483648"},
        {4294967295u, "-1"},
        {3000000000u, "-1294967296"},
    };
    for (const Case& c : cases) {
        LogRecordValues v = Connection({2002, 12, 17, 14, 5, 9}, {2002, 12, 17, 14, 5, 10});
        // The tested value goes first in one pair and second in the other, beside fixed 7 and 5,
        // so swapped fields would show up.
        v.bytesSent = c.value;
        v.bytesReceived = 7;
        v.peakSent = 5;
        v.peakReceived = c.value;
        v.connectSpeedBps = c.value;
        const std::vector<std::string> lines = Lines(BuildLogRecord(v));
        ASSERT_EQ(lines.size(), 18u);
        EXPECT_EQ(lines[12], std::string(c.text) + " 7");
        EXPECT_EQ(lines[14], "5 " + std::string(c.text));
        EXPECT_EQ(lines[16], c.text);
    }
}

TEST(LogRecord, DurationIsTheDifferenceInSecondsEvenWhenTheClockWentBack) {
    struct Case {
        Moment from, to;
        const char* seconds;
    };
    // The last case ends at 14:04:59, ten seconds before it began, and must give -10 rather than 0
    // or a huge unsigned number.
    const Case cases[] = {
        {{2002, 12, 17, 14, 5, 9}, {2002, 12, 17, 14, 5, 9}, "0"},
        {{2002, 12, 17, 14, 5, 9}, {2002, 12, 18, 14, 5, 9}, "86400"},
        {{2002, 12, 17, 14, 5, 9}, {2002, 12, 17, 14, 4, 59}, "-10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(BuildLogRecord(Connection(c.from, c.to)))[10], c.seconds);
    }
}

// A CR or LF inside a name becomes a blank, since it would otherwise add a line and shift all
// those after it. Quotes, `$` and UTF-8 text pass through unchanged, and an empty name still takes
// up its own, empty line.
TEST(LogRecord, FreeTextLinesStayOneLineEach) {
    struct Case {
        const char* entry;
        const char* device;
        const char* entryLine;
        const char* deviceLine;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"My ISP; \"night\" $(x)", "ttyS0", "My ISP; \"night\" $(x)", "ttyS0"},
        {"two\nlines", "cr\rhere", "two lines", "cr here"},
        {"Подключение", "Модем", "Подключение", "Модем"},
    };
    for (const Case& c : cases) {
        LogRecordValues v = Connection({2002, 12, 17, 14, 5, 9}, {2002, 12, 17, 14, 5, 10});
        v.entryName = c.entry;
        v.deviceName = c.device;
        const std::vector<std::string> lines = Lines(BuildLogRecord(v));
        ASSERT_EQ(lines.size(), 18u) << c.entry;
        EXPECT_EQ(lines[1], "ISP name:");
        EXPECT_EQ(lines[2], c.entryLine);
        EXPECT_EQ(lines[3], "Device used:");
        EXPECT_EQ(lines[4], c.deviceLine);
        EXPECT_EQ(lines[5], "Connected at:");
    }
}

}  // namespace
}  // namespace nubo
