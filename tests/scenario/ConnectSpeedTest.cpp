// The connect speed through the trace: the telephony search on the NT family, its fallback and message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ErrorReporter.h"
#include "platform/sim/SimWorld.h"
#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using test::InOrder;
using test::RunScript;

// Plays short scripts in the simulated world and checks the speed that the trace shows once the
// link is up. On the NT family the speed comes from a search through the telephony devices; if
// that yields nothing, a message box appears and a fixed fallback speed is shown. The consumer
// family reads a registry value instead and shows no box. Connected wraps a case's setup lines in
// a common connection, RunScript plays the result, and InOrder and With look through the trace.
// Trace lines start with the simulated time in milliseconds, so 3000 and 5000 are the first and
// second connection.
const std::string kTelephonyBox =
    "3000 msgbox " + sim::Quote("nubo-sim") + " " +
    sim::Quote(
        "Sorry, Nubo can't get data from Telephony.\nConnection speed information would be unavilable.\n\n"
        "Some of the possible reasons:\n1. TAPI hasn't been installed properly\n\nTech support: " +
        std::string(SupportAddress()));
// The second number is the first divided by 8, with the fraction dropped: 56 000 / 8 is 7 000, and
// in the cases below 49 333 / 8 is 6166.6 and shows as 6 166.
const std::string kFallbackLine = "3000 text 1005 \"100% (56 000 bps / 7 000 b)\"";

// The link comes up at 3000 ms.
std::string Connected(const std::string& setup, const std::string& after = {}) {
    // The setup comes first, so devices and failures are in place before the program starts. The
    // state changes at 2000 and the speed is expected at 3000; lines in `after` continue from
    // there.
    return setup + "link add Office \"Modem A\"\nstart\nat 2000\nlink state Office connected\nat 3000\n" + after;
}

struct SearchCase {
    const char* name;
    // Must end with a line break, because Connected puts its own first command straight after it.
    const char* setup;
    const char* speedLine;  // null: the fallback with its message
};

// Where a device fails decides what follows. A device without the version, one that cannot be
// opened, has no capabilities or cannot list its calls is passed over for the next. Once a call is
// reported, a zero handle or a failed information request ends the search, even if device 1 has a
// usable call.
TEST(CallRateSearch, TheFirstDeviceThatReportsACallDecides) {
    // With two calls on one device the first listed counts: 49333 then 28800 shows 49 333.
    const SearchCase cases[] = {
        {"the link's own line", "speed 33600\n", "3000 text 1005 \"100% (33 600 bps / 4 200 b)\""},
        {"two devices, the calls on the second", "tapi devices 2\ntapi device 1 call 49333\ntapi device 1 call 28800\n",
         "3000 text 1005 \"100% (49 333 bps / 6 166 b)\""},
        {"a failing information request on device 0",
         "tapi devices 2\ntapi device 0 call 28800 info-fails\ntapi device 1 call 49333\n", nullptr},
        {"a zero call handle on device 0", "tapi devices 2\ntapi device 0 call null\ntapi device 1 call 49333\n",
         nullptr},
        {"device 0 without version 2.2",
         "tapi devices 2\ntapi device 0 version none\ntapi device 0 call 9600\n"
         "tapi device 1 call 49333\n",
         "3000 text 1005 \"100% (49 333 bps / 6 166 b)\""},
        {"device 0 cannot open",
         "tapi devices 2\ntapi device 0 call 9600\ntapi device 0 fail open\n"
         "tapi device 1 call 31200\n",
         "3000 text 1005 \"100% (31 200 bps / 3 900 b)\""},
        {"device 0 has no capabilities",
         "tapi devices 2\ntapi device 0 call 9600\ntapi device 0 fail caps\n"
         "tapi device 1 call 31200\n",
         "3000 text 1005 \"100% (31 200 bps / 3 900 b)\""},
        {"device 0 cannot list calls",
         "tapi devices 2\ntapi device 0 call 9600\ntapi device 0 fail calls\n"
         "tapi device 1 call 31200\n",
         "3000 text 1005 \"100% (31 200 bps / 3 900 b)\""},
        {"large capabilities", "tapi devices 1\ntapi device 0 caps-bytes 5000\ntapi device 0 call 26400\n",
         "3000 text 1005 \"100% (26 400 bps / 3 300 b)\""},
        {"a 400-byte call list", "tapi devices 1\ntapi device 0 calllist-bytes 400\ntapi device 0 call 44000\n",
         "3000 text 1005 \"100% (44 000 bps / 5 500 b)\""},
        {"no call anywhere", "tapi devices 3\n", nullptr},
        {"no device", "tapi devices 0\n", nullptr},
        {"no library", "tapi missing\n", nullptr},
        {"no library (fail switch)", "fail tapi-library\n", nullptr},
        {"no call information entry point", "tapi without lineGetCallInfoA\n", nullptr},
        {"no session", "fail tapi-init\n", nullptr},
    };
    for (const SearchCase& c : cases) {
        const auto result = RunScript(Connected(c.setup));
        ASSERT_EQ(result.status, 0) << c.name << "\n" << result.errors;
        if (c.speedLine != nullptr) {
            EXPECT_TRUE(InOrder(result, {c.speedLine})) << c.name;
            // A speed that was found must come without any box.
            EXPECT_TRUE(result.With("msgbox").empty()) << c.name;
        } else {
            // The box has to be closed before the fallback speed appears.
            EXPECT_TRUE(InOrder(result, {kTelephonyBox, "3000 msgbox closed ok", kFallbackLine})) << c.name;
            // The quote after msgbox matches the line that opens the box and not the "msgbox
            // closed" line, so this counts boxes.
            EXPECT_EQ(result.With("msgbox \"").size(), 1u) << c.name;
        }
    }
}

// The same setup as in the table above, now with the calls traced, to show that device 1 is not
// even asked for its version.
TEST(CallRateSearch, AFailedInformationRequestEndsTheSearch) {
    const auto result = RunScript(
        Connected("trace tapi\ntapi devices 2\ntapi device 0 call 28800 info-fails\ntapi device 1 call 49333\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    // The shutdown is expected after the box and before the fallback line: the session is ended on
    // the failing path too.
    EXPECT_TRUE(InOrder(result, {"3000 tapi lineNegotiateAPIVersion 0 = 0", kTelephonyBox, "3000 tapi lineShutdown = 0",
                                 kFallbackLine}));
    // The number after the function's name is the device, so this looks for any negotiation with
    // the second one.
    EXPECT_TRUE(result.With("lineNegotiateAPIVersion 1").empty());
    EXPECT_TRUE(result.With("lineOpenA 1").empty());
}

// A buffer that is too small still gives the success code 0. The sign is that the needed size
// exceeds the total passed in: 2000 against 1276 for the capabilities, 400 against 152 for the
// call list. The short call list reports 0 calls, which must not be taken for a line without
// calls.
TEST(CallRateSearch, ACallListThatNeedsMoreIsAskedForAgainWithABufferOfThatSize) {
    const auto result =
        RunScript(Connected("trace tapi\ntapi devices 1\ntapi device 0 calllist-bytes 400\ntapi device 0 call 44000\n"
                            "tapi device 0 caps-bytes 2000\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(InOrder(result, {
                                    "3000 tapi lineInitialize \"Nubo\" = 0 devices 1",
                                    "3000 tapi lineGetDevCapsA 0 total 1276 = 0 needed 2000",
                                    "3000 tapi lineGetDevCapsA 0 total 2000 = 0 needed 2000",
                                    "3000 tapi lineOpenA 0 = 0 line 1",
                                    "3000 tapi lineGetNewCalls line 1 total 152 = 0 needed 400 calls 0",
                                    "3000 tapi lineGetNewCalls line 1 total 400 = 0 needed 400 calls 1",
                                    "3000 tapi lineGetCallInfoA 1793 total 324 = 0 rate 44000",
                                    "3000 tapi lineShutdown = 0",
                                    "3000 text 1005 \"100% (44 000 bps / 5 500 b)\"",
                                }));
    // One short request and one of the right size; a third would mean that the needed size was not
    // used.
    EXPECT_EQ(result.With("tapi lineGetNewCalls").size(), 2u);
}

TEST(CallRateSearch, WithoutTheLibraryEveryConnectWarnsAndTheLoadIsNotRetried) {
    // Drops the link and brings it up again, so the second connection is traced at 5000.
    const auto result = RunScript(Connected("trace tapi\ntapi missing\n",
                                            "link state Office disconnected\nat 4000\n"
                                            "link state Office connected\nat 5000\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.With("msgbox \"").size(), 2u);
    EXPECT_TRUE(InOrder(result, {"3000 tapi load \"TAPI32.DLL\" missing", kFallbackLine,
                                 "5000 text 1005 \"100% (56 000 bps / 7 000 b)\""}));
    // The failed load is remembered: two connections, two warnings, one attempt.
    EXPECT_EQ(result.With("tapi load").size(), 1u);
    // The leading space and "line" pick out traced telephony calls; without the library there can
    // be none.
    EXPECT_EQ(result.With(" tapi line").size(), 0u);
}

TEST(CallRateSearch, EachEntryPointIsBoundOnceAcrossConnections) {
    // The speed changes between the connections, so a rate kept from the first one would show up
    // in the second text line.
    const auto result = RunScript(Connected("trace tapi\nspeed 33600\n",
                                            "link state Office disconnected\nat 4000\n"
                                            "speed 28800\nlink state Office connected\nat 5000\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(InOrder(
        result, {"3000 text 1005 \"100% (33 600 bps / 4 200 b)\"", "5000 text 1005 \"100% (28 800 bps / 3 600 b)\""}));
    EXPECT_EQ(result.With("tapi load").size(), 1u);
    // Seven functions, the ones seen in the call list test above, each bound for the first
    // connection and reused for the second.
    EXPECT_EQ(result.With("tapi bind").size(), 7u);
    // The library stays loaded, but each connection ends its own telephony session.
    EXPECT_EQ(result.With("tapi lineShutdown = 0").size(), 2u);
}

TEST(ConnectSpeed, TheConsumerFamilyReadsTheAdaptersCounter) {
    // The last case deletes the value and expects 0 bps: this family has neither the 56 000
    // fallback nor the message box.
    const std::pair<const char*, const char*> cases[] = {
        {"speed 115200\n", "3000 text 1005 \"100% (115 200 bps / 14 400 b)\""},
        {"speed 50667\n", "3000 text 1005 \"100% (50 667 bps / 6 333 b)\""},
        // A missing value is silent and leaves the speed unread.
        {"regkey HKDD\\PerfStats\\StatData \"Dial-Up Adapter\\\\ConnectSpeed\" delete\n",
         "3000 text 1005 \"100% (0 bps / 0 b)\""},
    };
    for (const auto& [setup, line] : cases) {
        // The family line goes before the case's own setup. The std::string is needed because two
        // character pointers cannot be joined with +.
        const auto result = RunScript(Connected(std::string("family consumer\n") + setup));
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(InOrder(result, {line})) << setup;
        EXPECT_TRUE(result.With("msgbox").empty()) << setup;
    }
}

}  // namespace
}  // namespace nubo
