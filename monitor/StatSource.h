#pragma once
// Turns the system's cumulative byte counters of the dial-up link into totals since a baseline,
// current rates, peaks and the connect speed. Two back ends: the dynamic statistics branch of the
// registry (consumer family) and the performance-data library (NT family).
#include <cstdint>
#include <memory>
#include <string>

#include "monitor/TapiBinding.h"
#include "platform/PerfData.h"
#include "platform/Registry.h"
#include "platform/Telephony.h"

namespace nubo {

class ErrorReporter;
struct Platform;

class CStatSource {
public:
    CStatSource(Platform& platform, ErrorReporter& errors);
    // Closes the queries, releases the performance-data library and closes the StatData key.
    virtual ~CStatSource();
    CStatSource(const CStatSource&) = delete;
    CStatSource& operator=(const CStatSource&) = delete;

    void LoadPdh();
    int Init();
    int Sample();
    void ResetBaseline();
    int ReadConnectSpeed();

    int TapiInitialize();
    void TapiShutdown();
    int FindCallRate(std::uint32_t& rate);

    // Fields, in their order. From bytesSent to sampleIntervalMs, with firstSample, they are the
    // traffic record that the texts, the averages, the graph and the log read.
    std::string counterPathReceived;
    std::string counterPathSent;
    PdhQuery queryReceived;
    PdhQuery querySent;
    PdhCounter counterReceived;
    PdhCounter counterSent;
    std::uint32_t isNT = 0;
    std::uint32_t firstSample = 1;
    RegKey statDataKey;
    std::string adapterPrefix;
    std::uint32_t tapiDeviceCount = 0;
    LineApp tapiApp;
    std::uint32_t bytesSent = 0;
    std::uint32_t bytesReceived = 0;
    std::uint32_t baseSent = 0;
    std::uint32_t baseReceived = 0;
    std::uint32_t prevSent = 0;
    std::uint32_t prevReceived = 0;
    std::uint32_t rateSent = 0;
    std::uint32_t rateReceived = 0;
    std::uint32_t peakSent = 0;
    std::uint32_t peakReceived = 0;
    std::uint32_t connectSpeedBps = 0;
    std::uint32_t connectSpeedBytes = 0;
    std::uint32_t sampleIntervalMs = 1;
    // The library together with its seven entry points: held only when all seven were bound, so
    // every performance-data call goes through a complete binding.
    std::unique_ptr<PdhLibrary> pdhLibrary;

private:
    // Consumer family (StatSourceRegistry.cpp).
    int InitRegistry();
    int ReadRawRegistry();
    void ResetBaselineRegistry();
    int ReadCounter(const std::string& name, std::uint32_t& value);
    int ReadConnectSpeedRegistry();

    // NT family (StatSourcePdh.cpp).
    int InitPdh();
    int ReadRawPdh();
    void ResetBaselinePdh();
    int FetchPdh(PdhQuery query, PdhCounter counter, std::uint32_t& value);
    void ReleasePdh();

    // NT family (ConnectSpeed.cpp).
    int ReadConnectSpeedTelephony();

    // Both families: rates, peaks and the previous totals once both raw reads succeeded.
    void FinishSample();

    Platform& platform_;
    ErrorReporter& errors_;
    TapiBinding tapi_;
};

}  // namespace nubo
