// The counter back ends through the trace: the provider search and the start-up failures of the
// registry branch, the performance-data library and its readings.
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

// Checks how traffic counters are found, opened and read, in the registry when the script says
// "family consumer" and through the performance-data library otherwise. Scripts are mostly built
// by Connected, which puts the set-up ahead of start and further steps after the connect, and the
// trace is then searched for message boxes and displayed numbers. Box builds the complete trace
// line of one message: time 0, since these failures are reported at start and not at the connect,
// then the quoted title and text with the support address added. Whole lists of boxes are
// compared, so a missing, extra or reordered message fails a test.
std::string Box(const std::string& text) {
    return "0 msgbox " + sim::Quote("nubo-sim") + " " + sim::Quote(text + std::string(SupportAddress()));
}

// Used by the messages that name a failing registry step. The wording and the order of the reasons
// differ from the list below, and boxes are compared character by character, so the two cannot be
// merged.
const std::string kReasons =
    ".\nSome connection information would be unavilable.\n\nSome of the possible reasons:\n"
    "1. Nubo doesn't support your Windows version\n2. RAS hasn't been installed properly\n\nTech support: ";
const std::string kStartupReasons =
    ".\nSome connection information would be unavailable.\n\nSome of the possible reasons:\n"
    "1. RAS hasn't been installed properly\n2. Nubo doesn't support your Windows version\n\nTech support: ";
// Built while the program loads, from top to bottom in this file, so the reason texts must stay
// defined above the boxes that use them.
const std::string kInitBox = Box("Sorry, Nubo can't initialize registry" + kStartupReasons);
const std::string kSampleBox = Box("Sorry, Nubo can't get data from registry" + kStartupReasons);
// The library message has its own text without the list of reasons.
const std::string kPdhBox =
    Box("Sorry, Nubo can't load PDH library (pdh.dll).\nNubo doesn't work under Windows NT / 2000 without PDH.\n\n"
        "Tech support: ");

// The link comes up at 3000 ms; the first text tick follows at 3300 ms.
std::string Connected(const std::string& setup, const std::string& after = {}) {
    // Office is connected at 2000 but noticed by the check at 3000. Counter values in the set-up
    // are therefore the baseline of the connection, and those in the second part are traffic. Both
    // parts must end with a line break, or their last command would run into the next one.
    return setup + "link add Office \"Modem A\"\nstart\nat 2000\nlink state Office connected\nat 3000\n" + after;
}

// The speed line identifies the chosen provider, since the speed is read from the provider that
// won the search.
struct ProviderCase {
    const char* name;
    const char* setup;
    const char* speedLine;
};

// A provider qualifies by its sent counter, BytesXmit, alone. In the first case A has a received
// counter and a speed, and C a speed, yet both are passed over for B. The second number of the
// line is the speed divided by eight and cut: 115 200 gives 14 400, and 50 667 gives 6 333. The
// other providers are given different speeds so that a wrong choice would show.
TEST(ProviderSearch, TheFirstListedProviderWithASentCounterWins) {
    const ProviderCase cases[] = {
        {"only B has the counter",
         "providers A B C\ncounter-provider B\nspeed 115200\n"
         "regkey HKDD\\PerfStats\\StatData A\\BytesRecvd dword 1\n"
         "regkey HKDD\\PerfStats\\StatData A\\ConnectSpeed dword 9600\n"
         "regkey HKDD\\PerfStats\\StatData C\\ConnectSpeed dword 28800\n",
         "3000 text 1005 \"100% (115 200 bps / 14 400 b)\""},
        {"B and C have it",
         "providers A B C\ncounter-provider B\nspeed 50667\n"
         "regkey HKDD\\PerfStats\\StatData C\\BytesXmit dword 1\n"
         "regkey HKDD\\PerfStats\\StatData C\\ConnectSpeed dword 28800\n",
         "3000 text 1005 \"100% (50 667 bps / 6 333 b)\""},
        {"listed last", "providers A B C\ncounter-provider C\nspeed 33600\n",
         "3000 text 1005 \"100% (33 600 bps / 4 200 b)\""},
    };
    for (const ProviderCase& c : cases) {
        const auto result = RunScript(Connected(std::string("family consumer\n") + c.setup));
        ASSERT_EQ(result.status, 0) << c.name << "\n" << result.errors;
        EXPECT_TRUE(InOrder(result, {c.speedLine})) << c.name;
        EXPECT_TRUE(result.With("msgbox").empty()) << c.name;
    }
}

// The key opens and the providers can be listed, so the set-up itself succeeds and the
// initialization message stays away. Only the first reading fails.
TEST(ProviderSearch, NoProviderWithASentCounterLeavesOnlyTheSampleMessage) {
    const auto result = RunScript(Connected("family consumer\nproviders A B C\ncounter-provider none\n", "at 3300\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.With("msgbox \""), std::vector<std::string>{kSampleBox});
    // No speed was read: the speed line and the percentages show 0.
    EXPECT_TRUE(InOrder(result, {"3000 text 1005 \"100% (0 bps / 0 b)\"", "3300 text 1006 \"Current: 0 b (0 %)\""}));
}

// When no provider qualifies, the counter names are tried without one, here "StatData BytesXmit"
// instead of "StatData A\BytesXmit". The received value goes from 200 at the connect to 1200,
// which shows as 1 000 bytes.
TEST(ProviderSearch, ACounterBehindTheBareNamesIsUsedWithoutAProvider) {
    const auto result =
        RunScript(Connected("family consumer\nproviders A\ncounter-provider none\n"
                            "regkey HKDD\\PerfStats\\StatData BytesXmit dword 100\n"
                            "regkey HKDD\\PerfStats\\StatData BytesRecvd dword 200\n",
                            "regkey HKDD\\PerfStats\\StatData BytesRecvd dword 1200\nat 3300\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(result.With("msgbox").empty());
    EXPECT_TRUE(InOrder(result, {"3300 text 1019 \"Receiving data: 1 000 bytes\""}));
}

// Only the first message depends on the case; the initialization and sample messages follow it
// each time.
struct StartupCase {
    const char* setup;
    std::string firstBox;
};

// The failing step reports itself, then the initialization that needed it, then the first reading
// that finds nothing to read. A PerfStats key that is missing and one that fails to open give the
// same message.
TEST(RegistryStartup, AMissingKeyGivesThreeMessages) {
    const StartupCase cases[] = {
        {"perfstats missing PerfStats\n", Box("Sorry, Nubo can't open PerfStats key" + kReasons)},
        {"fail perfstats\n", Box("Sorry, Nubo can't open PerfStats key" + kReasons)},
        {"perfstats missing StartSrv\n", Box("Sorry, Nubo can't open StatSrv key" + kReasons)},
        {"perfstats missing StatData\n", Box("Sorry, Nubo can't open StatData key" + kReasons)},
    };
    for (const StartupCase& c : cases) {
        const auto result = RunScript(Connected(std::string("family consumer\n") + c.setup));
        ASSERT_EQ(result.status, 0) << c.setup << result.errors;
        EXPECT_EQ(result.With("msgbox \""), (std::vector<std::string>{c.firstBox, kInitBox, kSampleBox})) << c.setup;
        // The program keeps running.
        EXPECT_TRUE(InOrder(result, {"3000 text 1005 \"100% (0 bps / 0 b)\""})) << c.setup;
    }
}

// Unlike a list without a suitable provider, which costs only the sample message, a list that
// cannot be read makes the initialization fail as well.
TEST(RegistryStartup, AFailingProviderListGivesItsMessageAndTheInitMessage) {
    const auto result = RunScript(Connected("family consumer\nfail reg-enum\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string enumBox = Box("Sorry, Nubo can't obtain some information from Registry" + kReasons);
    // StatData is open, but without a provider the bare counter names do not exist either.
    EXPECT_EQ(result.With("msgbox \""), (std::vector<std::string>{enumBox, kInitBox, kSampleBox}));
}

// The library is used completely or not at all. The two entry points left out are the first and
// the last to be bound, so a gap at either end of the binding has the same result as a missing
// file.
TEST(PdhStartup, AMissingLibraryOrEntryPointGivesOneMessageThenTheTwoStartupMessages) {
    for (const char* setup : {"pdh missing\n", "fail pdh-library\n", "pdh without PdhOpenQueryA\n",
                              "pdh without PdhGetFormattedCounterValue\n"}) {
        // The library trace is on so that a stray call would be seen. The counters move after the
        // connect, so the zeros expected below come from the missing library and not from a lack
        // of traffic.
        const auto result = RunScript(Connected(std::string("trace pdh\n") + setup, "counters 5000 7000\nat 3300\n"));
        ASSERT_EQ(result.status, 0) << setup << result.errors;
        EXPECT_EQ(result.With("msgbox \""), (std::vector<std::string>{kPdhBox, kInitBox, kSampleBox})) << setup;
        // Nothing of the library is called, not even at the end; the counts stay 0.
        for (const std::string& line : result.With(" pdh Pdh")) ADD_FAILURE() << setup << ": " << line;
        EXPECT_TRUE(
            InOrder(result, {"3300 text 1019 \"Receiving data: 0 bytes\"", "3300 text 1015 \"Sending data: 0 bytes\""}))
            << setup;
    }
}

// Counter names are translated on localized Windows while their indexes are not, so the names are
// looked up by index before the paths are put together. Each direction has its own query, 1 for
// received and 2 for sent, and is read once at start. At the end both queries are closed before
// the library is freed, as the close function is part of it.
TEST(PdhStartup, TheLibraryIsBoundByNameInItsOrderThenTheCountersAreSetUpByIndex) {
    // No link is added: the set-up belongs to the start and does not wait for a connection.
    const auto result = RunScript("trace pdh\nstart\nat 100\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(InOrder(result, {
                                    "0 pdh load \"pdh.dll\"",
                                    "0 pdh bind PdhOpenQueryA",
                                    "0 pdh bind PdhAddCounterA",
                                    "0 pdh bind PdhCollectQueryData",
                                    "0 pdh bind PdhCloseQuery",
                                    "0 pdh bind PdhValidatePathA",
                                    "0 pdh bind PdhLookupPerfNameByIndexA",
                                    "0 pdh bind PdhGetFormattedCounterValue",
                                    "0 pdh PdhLookupPerfNameByIndexA 906 = 0",
                                    "0 pdh PdhLookupPerfNameByIndexA 874 = 0",
                                    "0 pdh PdhLookupPerfNameByIndexA 872 = 0",
                                    "0 pdh PdhValidatePathA \"\\\\RAS Total\\\\Bytes Received\" = 0",
                                    "0 pdh PdhValidatePathA \"\\\\RAS Total\\\\Bytes Transmitted\" = 0",
                                    "0 pdh PdhOpenQueryA = 0 1",
                                    "0 pdh PdhOpenQueryA = 0 2",
                                    "0 pdh PdhAddCounterA 1 \"\\\\RAS Total\\\\Bytes Received\" = 0 257",
                                    "0 pdh PdhAddCounterA 2 \"\\\\RAS Total\\\\Bytes Transmitted\" = 0 258",
                                    "0 pdh PdhCollectQueryData 1 = 0",
                                    "0 pdh PdhGetFormattedCounterValue 257 = 0",
                                    "0 pdh PdhCollectQueryData 2 = 0",
                                    "0 pdh PdhGetFormattedCounterValue 258 = 0",
                                    "100 pdh PdhCloseQuery 1 = 0",
                                    "100 pdh PdhCloseQuery 2 = 0",
                                    "100 pdh free",
                                }));
    // InOrder would accept a second load between the expected lines, so the number is tested
    // separately.
    EXPECT_EQ(result.With("pdh load").size(), 1u);
    EXPECT_TRUE(result.With("msgbox").empty());
}

// The library itself loads, so its own message does not appear. The steps range from the name
// lookup to the first collection and the first value, which makes that first reading part of the
// initialization: if it fails, the set-up has failed.
TEST(PdhStartup, ACounterSetUpFailureGivesOnlyTheStartupMessages) {
    for (const char* setup : {"fail pdh-validate\n", "fail pdh-open\n", "fail pdh-add\n", "fail pdh-lookup\n",
                              "fail pdh-collect-sent\n", "fail pdh-value-received\n"}) {
        const auto result = RunScript(Connected(setup));
        ASSERT_EQ(result.status, 0) << setup << result.errors;
        EXPECT_EQ(result.With("msgbox \""), (std::vector<std::string>{kInitBox, kSampleBox})) << setup;
    }
}

// The baseline is set before start and the later values after the connect. The expected numbers
// are the differences, with a space between groups of three digits.
struct ReadingCase {
    const char* baseline;
    const char* later;
    const char* received;
    const char* sent;
};

// Fractions are cut, so 1234.9 counts as 1 234, and whole numbers keep their lower 32 bits: 5 000
// 000 000 - 4 294 967 296 = 705 032 704. Differences wrap in the same way. In the last case 4 294
// 967 496 becomes 200, and 200 - 4 294 967 000 modulo 2^32 is 496, not a negative number.
TEST(PdhReadings, DoublesBecomeCountsModuloTwoToTheThirtyTwo) {
    const ReadingCase cases[] = {
        {"counters 0 0", "counters 5000000000 1234.9", "705 032 704", "1 234"},
        {"counters 5000000000 0.5", "counters 5000001000 2.5", "1 000", "2"},
        {"counters 4294967000 0", "counters 4294967496 0", "496", "0"},
    };
    for (const ReadingCase& c : cases) {
        const auto result = RunScript(Connected(std::string(c.baseline) + "\n", std::string(c.later) + "\nat 3300\n"));
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(InOrder(result, {"3300 text 1019 \"Receiving data: " + std::string(c.received) + " bytes\"",
                                     "3300 text 1015 \"Sending data: " + std::string(c.sent) + " bytes\""}))
            << c.later;
    }
}

// Received is read before sent, so its new total is already stored when the sent collection fails
// at 3600. Nothing is lost on the other side: the 400 bytes missed then are part of the 900 shown
// at 3900.
TEST(PdhReadings, AFailedSentCollectionKeepsTheNewReceivedTotal) {
    const auto result = RunScript(Connected("counters 0 0\n",
                                            "counters 1000 500\nat 3300\n"
                                            "counters 2000 900\nfail pdh-collect-sent\nat 3600\n"
                                            "fail pdh-collect-sent off\nat 3900\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(InOrder(result, {
                                    "3300 text 1019 \"Receiving data: 1 000 bytes\"",
                                    "3300 text 1015 \"Sending data: 500 bytes\"",
                                    "3600 text 1019 \"Receiving data: 2 000 bytes\"",
                                    // the send side and both rates of the failed sample stay
                                    "3900 text 1015 \"Sending data: 900 bytes\"",
                                }));
    // The sent text and both rates must not be written at 3600 at all, not even with their old
    // values.
    EXPECT_TRUE(result.With("3600 text 1015").empty());
    EXPECT_TRUE(result.With("3600 text 1006").empty());
    EXPECT_TRUE(result.With("3600 text 1007").empty());
}

// The registry branch follows the same 32-bit rule as the library: the counter passes its limit
// and stands at 200, and the difference from 4 294 967 000 is still 496.
TEST(Counters, ARegistryCounterWrapsAtTwoToTheThirtyTwo) {
    const auto result =
        RunScript(Connected("family consumer\ncounters 0 4294967000\n", "counters 0 4294967496\nat 3300\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(InOrder(result, {"3300 text 1015 \"Sending data: 496 bytes\""}));
}

TEST(Counters, TheFirstSampleOfALaterConnectionHasNoRates) {
    // Down at 4000 (baseline 3000), up again at 5000; what came in between counts, but not as a rate.
    const auto result = RunScript(Connected("counters 0 0\n",
                                            "counters 3000 0\nat 3300\nlink state Office disconnected\nat 4000\n"
                                            "counters 9000 0\nlink state Office connected\nat 5000\n"
                                            "counters 9300 0\nat 5300\ncounters 9600 0\nat 5600\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    // The total at 5300 is 9300 - 3000 = 6 300, which includes the 6000 bytes that came in while
    // offline. A rate over that gap would be meaningless, so it shows 0 until a second sample
    // exists. The other rates are the bytes of one 300 ms sample times three: 3000 gives 9 000 and
    // 300 gives 900. The percentages are cut and fit a speed of 14 400 b: 62.5 becomes 62 and 6.25
    // becomes 6.
    EXPECT_TRUE(InOrder(result, {
                                    "3300 text 1006 \"Current: 9 000 b (62 %)\"",
                                    "4000 text 1006 \"Current: N/A\"",
                                    "5300 text 1019 \"Receiving data: 6 300 bytes\"",
                                    "5300 text 1006 \"Current: 0 b (0 %)\"",
                                    "5600 text 1006 \"Current: 900 b (6 %)\"",
                                }));
}

}  // namespace
}  // namespace nubo
