// The statistics source on the simulated platform's registry branch and performance-data library,
// read through its fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/ErrorReporter.h"
#include "monitor/StatSource.h"
#include "platform/WinTypes.h"
#include "platform/sim/SimPlatform.h"

namespace nubo {
namespace {

// Stands in for the message display: it keeps each text in order, so a test can check that nothing
// was reported.
class RecordingErrors : public ErrorReporter {
public:
    // The text is copied because a view need not outlive the call. Answering IDOK at once lets the
    // caller go on without a dialog.
    int ShowError(std::string_view text, ErrorKind /*kind*/) override {
        texts.emplace_back(text);
        return IDOK;
    }
    std::vector<std::string> texts;
};

// Chooses the read path: NT goes through the performance-data library, Consumer through the
// registry values.
enum class Family { Consumer, NT };

// Gives each parameterised test a readable suffix, such as /NT, in place of its index.
std::string FamilyName(const testing::TestParamInfo<Family>& info) {
    return info.param == Family::NT ? "NT" : "Consumer";
}

// One source over its own simulated system. Counters are set before Start to give the baseline.
class StatSourceTest : public testing::TestWithParam<Family> {
protected:
    // The order matters: isNT is set before Init, and on NT the library is loaded first. The
    // closing Sample uses up the first-sample state, so the next Sample in a test already gives
    // rates.
    void Start() {
        source.isNT = GetParam() == Family::NT ? 1 : 0;
        if (source.isNT == 1) source.LoadPdh();
        ASSERT_EQ(source.Init(), 1);
        ASSERT_EQ(source.Sample(), 1);
    }
    // Sets each counter as an integer and as a double of the same value, so both families see the
    // same traffic. A double holds whole numbers exactly up to 2^53, far above the counts passed
    // here.
    void Counters(std::uint64_t received, std::uint64_t sent) {
        sim.traffic.SetCounters({received, static_cast<double>(received)}, {sent, static_cast<double>(sent)});
    }
    // Makes the next read of the sent counter fail, in the way each family can.
    void BreakSentCounter() {
        // On NT the collect step fails; on the consumer family the registry value disappears.
        // Tests call this after Counters, so the failure is the last change before the read.
        if (GetParam() == Family::NT) {
            sim.world.SetFailing("pdh-collect-sent", true);
        } else {
            sim.registry.Remove("HKDD\\PerfStats\\StatData", "Dial-Up Adapter\\BytesXmit");
        }
    }
    void BreakReceivedCounter() {
        if (GetParam() == Family::NT) {
            sim.world.SetFailing("pdh-collect-received", true);
        } else {
            sim.registry.Remove("HKDD\\PerfStats\\StatData", "Dial-Up Adapter\\BytesRecvd");
        }
    }

    // Declaration order matters: sim is built on trace, and source on sim and errors. Members are
    // destroyed in reverse, so source can still close its keys and queries while the platform
    // beneath it exists.
    std::ostringstream trace;
    sim::SimPlatform sim{trace};
    RecordingErrors errors;
    CStatSource source{sim.Ports(), errors};
};

// The steps are increases since the previous sample, not totals; the rates are what that single
// sample must give.
struct RateCase {
    std::uint32_t intervalMs;
    std::uint32_t receivedStep;
    std::uint32_t sentStep;
    std::uint32_t rateReceived;
    std::uint32_t rateSent;
};

TEST_P(StatSourceTest, RatesAreWholeSamplesPerSecondTimesTheIncrease) {
    // The division comes first and drops its remainder: at 300 ms, 1000 / 300 = 3 samples per
    // second, times 1000 bytes gives 3000, not 3333. Any interval above 1000 ms gives 0 samples
    // per second and so a rate of 0, as the 1001 and 2000 ms cases show.
    const RateCase cases[] = {
        {300, 1000, 0, 3000, 0}, {500, 1000, 250, 2000, 500}, {1000, 1234, 1, 1234, 1},
        {100, 7, 70, 70, 700},   {2000, 5000, 5000, 0, 0},    {1001, 99999, 1, 0, 0},
    };
    // A baseline other than zero shows that the totals count from it, while the rates count from
    // the previous sample.
    Counters(10'000, 20'000);
    Start();
    std::uint64_t received = 10'000;
    std::uint64_t sent = 20'000;
    for (const RateCase& c : cases) {
        source.sampleIntervalMs = c.intervalMs;
        received += c.receivedStep;
        sent += c.sentStep;
        Counters(received, sent);
        ASSERT_EQ(source.Sample(), 1);
        EXPECT_EQ(source.rateReceived, c.rateReceived) << c.intervalMs << " ms, +" << c.receivedStep;
        EXPECT_EQ(source.rateSent, c.rateSent) << c.intervalMs << " ms, +" << c.sentStep;
        EXPECT_EQ(source.bytesReceived, received - 10'000);
        EXPECT_EQ(source.bytesSent, sent - 20'000);
    }
}

TEST_P(StatSourceTest, ACounterPassingTwoToTheThirtyTwoStillGivesTheTrueIncrease) {
    // The counter goes from 4294967000 to 4294967496, an increase of 496. In 32 bits the new
    // reading is only 200, and 200 - 4294967000 modulo 2^32 is again 496.
    Counters(0, 4'294'967'296ull - 296);
    Start();
    source.sampleIntervalMs = 1000;
    Counters(0, 4'294'967'296ull + 200);
    ASSERT_EQ(source.Sample(), 1);
    EXPECT_EQ(source.bytesSent, 496u);
    EXPECT_EQ(source.rateSent, 496u);
}

TEST_P(StatSourceTest, PeaksRiseOnlyOnTheSideThatMoved) {
    Start();
    // At 500 ms there are two samples per second, so each rate is twice the increase: 1000 bytes
    // give 2000, the next 500 give 1000.
    source.sampleIntervalMs = 500;
    Counters(0, 1000);
    source.Sample();
    EXPECT_EQ(source.peakSent, 2000u);
    EXPECT_EQ(source.peakReceived, 0u);
    Counters(0, 1500);  // slower: the peak stays
    source.Sample();
    EXPECT_EQ(source.rateSent, 1000u);
    EXPECT_EQ(source.peakSent, 2000u);
    source.Sample();  // no traffic at all
    EXPECT_EQ(source.rateSent, 0u);
    EXPECT_EQ(source.peakSent, 2000u);
    Counters(3000, 1500);
    source.Sample();
    EXPECT_EQ(source.peakReceived, 6000u);
    EXPECT_EQ(source.peakSent, 2000u);
}

TEST_P(StatSourceTest, TheFirstSampleAfterANewBaselineHasNoRates) {
    Start();
    source.sampleIntervalMs = 1000;
    Counters(5000, 7000);
    source.Sample();
    ASSERT_EQ(source.rateReceived, 5000u);

    // These readings become the new baseline, so the totals below count from 9000 on both sides.
    Counters(9000, 9000);
    source.ResetBaseline();
    EXPECT_EQ(source.peakReceived, 0u);
    EXPECT_EQ(source.peakSent, 0u);
    EXPECT_EQ(source.firstSample, 1u);
    // The totals move at once, to 100 and 300, but rates and peaks stay 0 because the first-sample
    // flag is still set.
    Counters(9100, 9300);
    ASSERT_EQ(source.Sample(), 1);
    EXPECT_EQ(source.bytesReceived, 100u);
    EXPECT_EQ(source.bytesSent, 300u);
    EXPECT_EQ(source.rateReceived, 0u);
    EXPECT_EQ(source.rateSent, 0u);
    EXPECT_EQ(source.peakReceived, 0u);
    EXPECT_EQ(source.peakSent, 0u);

    // The flag is now used up, so the rate is the increase since the previous sample: 9200 - 9100
    // = 100.
    Counters(9200, 9300);
    source.Sample();
    EXPECT_EQ(source.rateReceived, 100u);
    EXPECT_EQ(source.peakReceived, 100u);
}

TEST_P(StatSourceTest, AFailedSecondReadKeepsTheFirstTotalAndNothingElse) {
    Start();
    source.sampleIntervalMs = 1000;
    Counters(100, 200);
    source.Sample();
    // Both counters move by 1000, so whichever total gets stored is easy to tell from the old one.
    Counters(1100, 1200);
    // The NT family reads the received counter first, the consumer family the sent one.
    const bool nt = GetParam() == Family::NT;
    if (nt) {
        BreakSentCounter();
    } else {
        BreakReceivedCounter();
    }
    // The first read has already stored its total when the second fails. Rates, peaks and previous
    // values are still those of the sample before, so the next good sample measures from there.
    EXPECT_EQ(source.Sample(), 0);
    EXPECT_EQ(source.bytesReceived, nt ? 1100u : 100u);
    EXPECT_EQ(source.bytesSent, nt ? 200u : 1200u);
    EXPECT_EQ(source.rateReceived, 100u);
    EXPECT_EQ(source.rateSent, 200u);
    EXPECT_EQ(source.peakReceived, 100u);
    EXPECT_EQ(source.peakSent, 200u);
    EXPECT_EQ(source.prevReceived, 100u);
    EXPECT_EQ(source.prevSent, 200u);
}

TEST_P(StatSourceTest, AFailedReadKeepsTheOldBaseline) {
    Counters(1000, 2000);
    Start();
    // Had the reads worked, 5000 and 6000 would be the new baseline. Neither does, so the one from
    // Start stays, and no message is shown.
    Counters(5000, 6000);
    BreakReceivedCounter();
    BreakSentCounter();
    source.ResetBaseline();
    EXPECT_EQ(source.baseReceived, 1000u);
    EXPECT_EQ(source.baseSent, 2000u);
    EXPECT_TRUE(errors.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, StatSourceTest, testing::Values(Family::Consumer, Family::NT), FamilyName);

// These tests use TEST_F, so there is no parameter: GetParam, and with it Start and the Break
// helpers, cannot be called. Each test sets isNT and loads the library itself.
class PdhSourceTest : public StatSourceTest {};

TEST_F(PdhSourceTest, ReadingsAreTruncatedAndReducedModuloTwoToTheThirtyTwo) {
    source.isNT = 1;
    source.LoadPdh();
    ASSERT_EQ(source.Init(), 1);
    // 5000000000 - 4294967296 = 705032704, and 1234.9 loses its fraction rather than rounding up
    // to 1235.
    sim.traffic.SetCounters({5'000'000'000ull, 5'000'000'000.0}, {1234, 1234.9});
    ASSERT_EQ(source.Sample(), 1);
    EXPECT_EQ(source.bytesReceived, 705'032'704u);
    EXPECT_EQ(source.bytesSent, 1234u);
    sim.traffic.SetCounters({5'000'001'000ull, 5'000'001'000.0}, {1235, 1235.99});
    ASSERT_EQ(source.Sample(), 1);
    EXPECT_EQ(source.bytesReceived - 705'032'704u, 1000u);
    EXPECT_EQ(source.bytesSent, 1235u);
}

TEST_F(PdhSourceTest, ABaselineThatStopsEarlyLeavesTheFirstSampleFlag) {
    source.isNT = 1;
    source.LoadPdh();
    ASSERT_EQ(source.Init(), 1);
    source.sampleIntervalMs = 1000;
    Counters(100, 100);
    ASSERT_EQ(source.Sample(), 1);  // start-up sample: clears the flag
    source.Sample();
    ASSERT_EQ(source.peakReceived, 0u);
    Counters(600, 100);
    source.Sample();
    ASSERT_EQ(source.peakReceived, 500u);
    // NT reads the received counter first, so its peak is cleared and its baseline moves to 600
    // before the sent read fails. The sent baseline and the first-sample flag are then not
    // reached.
    sim.world.SetFailing("pdh-collect-sent", true);
    source.ResetBaseline();
    EXPECT_EQ(source.peakReceived, 0u);
    EXPECT_EQ(source.firstSample, 0u);
    EXPECT_EQ(source.baseReceived, 600u);
    EXPECT_EQ(source.baseSent, 0u);
}

TEST_F(PdhSourceTest, QueriesAreClosedAndTheLibraryReleasedAtTheEnd) {
    sim.traffic.tracePdh = true;
    {
        CStatSource nt(sim.Ports(), errors);
        nt.isNT = 1;
        nt.LoadPdh();
        ASSERT_EQ(nt.Init(), 1);
        // Drops the start-up lines, so the trace compared below holds only what the destructor
        // does: both queries closed, then the library freed.
        trace.str("");
    }
    EXPECT_EQ(trace.str(), "0 pdh PdhCloseQuery 1 = 0\n0 pdh PdhCloseQuery 2 = 0\n0 pdh free\n");
}

TEST_F(PdhSourceTest, PathsAreBuiltFromTheNamesInTheUsersLanguage) {
    for (Language language : {Language::English, Language::Russian}) {
        // The language is set before the source is built, because the counter paths depend on it.
        sim.system.language = language;
        CStatSource nt(sim.Ports(), errors);
        nt.isNT = 1;
        nt.LoadPdh();
        EXPECT_EQ(nt.Init(), 1);
        const bool ru = language == Language::Russian;
        EXPECT_EQ(nt.counterPathReceived, ru ? "\\Всего RAS\\Получено байт" : "\\RAS Total\\Bytes Received");
        EXPECT_EQ(nt.counterPathSent, ru ? "\\Всего RAS\\Передано байт" : "\\RAS Total\\Bytes Transmitted");
    }
}

// Leaves isNT at its initial value, with which Init takes the registry path. Like the fixture
// above, it has no parameter.
class RegistrySourceTest : public StatSourceTest {};

TEST_F(RegistrySourceTest, OnlyStatDataStaysOpenAndClosesAtTheEnd) {
    {
        CStatSource consumer(sim.Ports(), errors);
        ASSERT_EQ(consumer.Init(), 1);
        EXPECT_EQ(sim.registry.OpenKeyCount(), 1u);
        EXPECT_TRUE(consumer.statDataKey);
    }
    EXPECT_EQ(sim.registry.OpenKeyCount(), 0u);
    // Without this key Init fails, and it must not leave any other key open.
    sim.traffic.SetKeyPresent(sim::SimTraffic::BranchKey::StatData, false);
    {
        CStatSource consumer(sim.Ports(), errors);
        EXPECT_EQ(consumer.Init(), 0);
        EXPECT_EQ(sim.registry.OpenKeyCount(), 0u);
    }
}

struct SpeedCase {
    const char* value;  // hex bytes of the ConnectSpeed value, or null for none
    int result;
    std::uint32_t bps;
    std::uint32_t bytes;
};

TEST_F(RegistrySourceTest, ConnectSpeedIsTheAdaptersCounter) {
    // The bytes are little-endian: 00C20100 is 0x0001C200 = 115200 bits per second, and 115200 / 8
    // = 14400 bytes. The division drops the remainder: 50667 / 8 gives 6333.
    const SpeedCase cases[] = {
        {"00C20100", 1, 115200, 14400}, {"EBC50000", 1, 50667, 6333},
        {"1027", 1, 10000, 1250},        // shorter data is zero-extended
        {"0000000001", 0, 33600, 4200},  // longer than four bytes: the old speed stays
        {nullptr, 0, 33600, 4200},
    };
    ASSERT_EQ(source.Init(), 1);
    for (const SpeedCase& c : cases) {
        // Known old values, so a failed read can be seen to leave both fields alone.
        source.connectSpeedBps = 33600;
        source.connectSpeedBytes = 4200;
        // Clears the value of the case before; the null case relies on it being absent.
        sim.registry.Remove("HKDD\\PerfStats\\StatData", "Dial-Up Adapter\\ConnectSpeed");
        if (c.value != nullptr) {
            std::vector<std::uint8_t> data;
            for (const char* p = c.value; p[0] != 0 && p[1] != 0; p += 2) {
                data.push_back(static_cast<std::uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
            }
            sim.registry.Put("HKDD\\PerfStats\\StatData", "Dial-Up Adapter\\ConnectSpeed", {REG_BINARY, data});
        }
        EXPECT_EQ(source.ReadConnectSpeed(), c.result) << (c.value ? c.value : "none");
        EXPECT_EQ(source.connectSpeedBps, c.bps) << (c.value ? c.value : "none");
        EXPECT_EQ(source.connectSpeedBytes, c.bytes) << (c.value ? c.value : "none");
    }
}

}  // namespace
}  // namespace nubo
