#include "monitor/StatSource.h"

#include "app/ErrorReporter.h"
#include "platform/Platform.h"

namespace nubo {

CStatSource::CStatSource(Platform& platform, ErrorReporter& errors) : platform_(platform), errors_(errors) {}

CStatSource::~CStatSource() = default;

// The counter back ends arrive with the statistics work; until then the source reports no traffic.
void CStatSource::LoadPdh() {}

int CStatSource::Init() {
    adapterPrefix.clear();
    sampleIntervalMs = 1;
    statDataKey = 0;
    bytesSent = bytesReceived = prevSent = prevReceived = 0;
    rateSent = rateReceived = peakSent = peakReceived = 0;
    connectSpeedBps = connectSpeedBytes = 0;
    return 1;
}

int CStatSource::Sample() {
    if (firstSample != 0) {
        rateSent = rateReceived = 0;
        firstSample = 0;
    }
    return 1;
}

void CStatSource::ResetBaseline() {
    peakSent = peakReceived = 0;
    firstSample = 1;
}

int CStatSource::ReadConnectSpeed() { return 0; }

int CStatSource::TapiInitialize() { return 0; }

void CStatSource::TapiShutdown() { tapiApp = 0; }

int CStatSource::FindCallRate(std::uint32_t& rate) {
    rate = 0;
    return 0;
}

}  // namespace nubo
