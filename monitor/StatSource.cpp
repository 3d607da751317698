// Construction, the steps both back ends share, and the choice of back end.
#include "monitor/StatSource.h"

#include <algorithm>

#include "monitor/CounterMath.h"
#include "platform/Platform.h"

namespace nubo {

CStatSource::CStatSource(Platform& platform, ErrorReporter& errors)
    : platform_(platform), errors_(errors), tapi_(platform.tapi) {}

CStatSource::~CStatSource() {
    ReleasePdh();
    if (statDataKey) platform_.registry.CloseKey(statDataKey);
    statDataKey = RegKey{};
}

// `isNT` has to be set before this call, since it picks the back end here and in the later calls.
// A key left from an earlier Init is closed first, so calling again doesn't leak it.
int CStatSource::Init() {
    adapterPrefix.clear();
    sampleIntervalMs = 1;
    if (statDataKey) platform_.registry.CloseKey(statDataKey);
    statDataKey = RegKey{};
    bytesSent = bytesReceived = prevSent = prevReceived = 0;
    rateSent = rateReceived = peakSent = peakReceived = 0;
    connectSpeedBps = connectSpeedBytes = 0;
    return isNT == 1 ? InitPdh() : InitRegistry();
}

// A failed read returns before FinishSample, so rates, peaks and previous counts keep their last
// good values.
int CStatSource::Sample() {
    const int read = isNT == 1 ? ReadRawPdh() : ReadRawRegistry();
    if (read == 0) return 0;
    FinishSample();
    return 1;
}

// At 500 ms the factor is 2, so a count going from 1000 to 4000 gives a rate of 6000.
void CStatSource::FinishSample() {
    const std::uint32_t factor = SamplingFactor(sampleIntervalMs);
    rateReceived = RateFromCounts(factor, bytesReceived, prevReceived);
    rateSent = RateFromCounts(factor, bytesSent, prevSent);
    // The first sample has no earlier reading to compare with; its difference would show as a
    // false rate and peak.
    if (firstSample == 1) {
        rateReceived = rateSent = 0;
        firstSample = 0;
    }
    if (bytesReceived != prevReceived) peakReceived = std::max(peakReceived, rateReceived);
    if (bytesSent != prevSent) peakSent = std::max(peakSent, rateSent);
    // Updated last, because the rates and peak tests above need the old counts.
    prevReceived = bytesReceived;
    prevSent = bytesSent;
}

void CStatSource::ResetBaseline() {
    peakSent = peakReceived = 0;
    if (isNT == 1) {
        ResetBaselinePdh();
    } else {
        ResetBaselineRegistry();
    }
}

}  // namespace nubo
