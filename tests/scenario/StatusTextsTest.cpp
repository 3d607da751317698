// The rate lines, the averages, the gauges and the status line through the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using test::InOrder;
using test::RunScript;

// The link comes up at 3000 ms; samples and texts tick every 300 ms from then on, sampling first.
std::string Connected(const std::string& setup, const std::string& after) {
    // The link turns connected just after the check at 2000, so the next check, at 3000, is the
    // one that sees it. The setup stands before start because settings are loaded there; the rest
    // of the script begins at 3000.
    return setup + "link add Office \"Modem A\"\nstart\nat 2000\nlink state Office connected\nat 3000\n" + after;
}

struct AverageCase {
    // Milliseconds, kept as text because they are pasted into the script as the stored dword.
    const char* timerAvg;
    // The first of the two counters; the second stays 0 in these cases.
    const char* bytes;
    std::vector<std::string> lines;
};

// A speed of 33600 bits per second is 4200 bytes, which is 100 %. So 21000 bytes in 5 seconds give
// 4200 and 100 %. A period of 1500 ms counts as one whole second, so 2100 bytes stay 2100, not
// 1400. 63000 bytes give 300 % in the text, while the gauge stops at 199.
TEST(Averages, ThePeriodsBytesOverItsWholeSeconds) {
    const AverageCase cases[] = {
        {"5000",
         "21000",
         {"3000 timer 7 5000", "8000 bar 1017 100", "8000 text 1016 \"Average: 0 b (0 %)\"",
          "8000 text 1018 \"Average: 4 200 b (100 %)\"",
          // the next period saw no traffic
          "13000 bar 1017 0", "13000 text 1018 \"Average: 0 b (0 %)\""}},
        {"1500", "2100", {"3000 timer 7 1500", "4500 bar 1017 50", "4500 text 1018 \"Average: 2 100 b (50 %)\""}},
        // Below the Timings page's range the period is raised to one second.
        {"900", "2100", {"3000 timer 7 1000", "4000 bar 1017 50", "4000 text 1018 \"Average: 2 100 b (50 %)\""}},
        {"5000", "63000", {"8000 bar 1017 199", "8000 text 1018 \"Average: 12 600 b (300 %)\""}},
    };
    for (const AverageCase& c : cases) {
        // The counters move at 3100, after the connect, so the bytes fall into the first period.
        // The run goes on to 13100 to include the end of a second 5000 ms period.
        const auto result = RunScript(Connected(std::string("speed 33600\nreg timer_avg dword ") + c.timerAvg + "\n",
                                                std::string("at 3100\ncounters ") + c.bytes + " 0\nat 13100\n"));
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(InOrder(result, c.lines)) << c.timerAvg << " ms, " << c.bytes << " bytes";
    }
}

// The first counter feeds gauge 1017 and text 1018, the second 1013 and 1016: 4200 over 5 seconds
// is 840 or 20 %, 10500 is 2100 or 50 %. Both gauges are set before either text.
TEST(Averages, BothSidesInTheirOrder) {
    const auto result = RunScript(Connected("speed 33600\n", "at 3100\ncounters 4200 10500\nat 8000\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(InOrder(result, {"8000 bar 1013 50", "8000 bar 1017 20", "8000 text 1016 \"Average: 2 100 b (50 %)\"",
                                 "8000 text 1018 \"Average: 840 b (20 %)\""}));
}

struct CurrentCase {
    const char* setup;
    // Both counters as the script takes them, separated by a blank.
    const char* counters;
    std::vector<std::string> lines;
};

// A sample is multiplied by the whole samples in a second: 300 ms gives 3, so 3500 bytes become
// 10500, or 250 % of 4200. Percentages are cut, not rounded: 30000 of 7000 is 428.57 and shows as
// 428.
TEST(CurrentRates, TextsShowTheFullPercentageAndGaugesStopAt199) {
    const CurrentCase cases[] = {
        {"speed 33600\n", "3500 0", {"3600 bar 1008 199", "3600 text 1006 \"Current: 10 500 b (250 %)\""}},
        {"speed 33600\n", "0 1400", {"3600 bar 1011 100", "3600 text 1007 \"Current: 4 200 b (100 %)\""}},
        // One sample a second at the fallback speed of 7000 bytes per second.
        {"tapi missing\nreg timer_text dword 1000\nreg timer_graph dword 1000\n",
         "5000 30000",
         {"4000 bar 1008 71", "4000 bar 1011 199", "4000 text 1006 \"Current: 5 000 b (71 %)\"",
          "4000 text 1007 \"Current: 30 000 b (428 %)\""}},
    };
    for (const CurrentCase& c : cases) {
        // Setting the counters at 3400 puts the traffic between the samples at 3300 and 3600, so
        // one sample takes it whole.
        const auto result =
            RunScript(Connected(c.setup, std::string("at 3400\ncounters ") + c.counters + "\nat 4000\n"));
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(InOrder(result, c.lines)) << c.setup << c.counters;
    }
}

// A speed of zero must not be divided by. The rates themselves are still worked out: 3500 bytes
// times 3 is 10500, and 3500 over 5 seconds is 700.
TEST(CurrentRates, WithoutAConnectSpeedPercentagesAreZeroAndGaugesEmpty) {
    const auto result = RunScript(
        Connected("family consumer\nregkey HKDD\\PerfStats\\StatData \"Dial-Up Adapter\\\\ConnectSpeed\" delete\n",
                  "at 3400\ncounters 3500 1000\nat 8000\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(
        InOrder(result, {"3000 text 1005 \"100% (0 bps / 0 b)\"", "3600 text 1006 \"Current: 10 500 b (0 %)\"",
                         "3600 text 1007 \"Current: 3 000 b (0 %)\"", "8000 text 1018 \"Average: 700 b (0 %)\""}));
    // The gauges are not merely set to 0: the trace has no gauge line at all.
    EXPECT_TRUE(result.With(" bar ").empty());
}

struct ElapsedCase {
    const char* locale;
    const char* clock;  // the wall clock 100 ms after the connect at 14:05:12
    const char* line;
};

// Only the time of day counts. From 14:05:12 to 15:08:16 is 01:03:04, and a clock moved to
// 14:10:24 on the 17th still gives 00:05:12 instead of a negative or day-long time.
TEST(StatusLine, ShowsTheEntryAndTheTimeWithinTheDay) {
    const ElapsedCase cases[] = {
        {"en", "2002-12-18 15:08:16", "3300 text 1012 \"Status: Connected to \\\"Office\\\" for 01:03:04\""},
        {"en", "2002-12-18 14:05:12", "3300 text 1012 \"Status: Connected to \\\"Office\\\" for 00:00:00\""},
        {"en", "2002-12-17 14:10:24", "3300 text 1012 \"Status: Connected to \\\"Office\\\" for 00:05:12\""},
        {"ru", "2002-12-17 14:10:24", "3300 text 1012 \"Подключен: к \\\"Office\\\" уже 00:05:12 сек.\""},
    };
    for (const ElapsedCase& c : cases) {
        // The clock is moved at 3100, between the connect at 3000 and the text tick at 3300, so
        // the first ticking status line already uses the new time.
        const auto result = RunScript(Connected(std::string("locale ") + c.locale + "\n",
                                                std::string("at 3100\nclock ") + c.clock + "\nat 3300\n"));
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(InOrder(result, {c.line})) << c.locale << " " << c.clock;
    }
}

// The connect itself writes a plain 0 seconds; the clock form replaces it at the first tick, 300
// ms later. The speed line divides by 8: 115200 bits are 14400 bytes.
TEST(StatusLine, ConnectTextsComeBeforeTheFirstTick) {
    const auto result = RunScript(Connected("locale ru\nspeed 115200\n", "at 3300\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(InOrder(
        result, {"3000 text 1005 \"100% (115 200 bps / 14 400 b)\"",
                 "3000 text 1012 \"Подключен: к \\\"Office\\\" уже 0 сек.\"", "3300 text 1019 \"Прием данных: 0 байт\"",
                 "3300 text 1012 \"Подключен: к \\\"Office\\\" уже 00:00:00 сек.\""}));
}

}  // namespace
}  // namespace nubo
