#pragma once
// The simulated dial-up link's statistics: its raw byte counters and connect speed, as the
// dynamic statistics branch (HKDD\PerfStats), the performance-data library and the telephony
// service present them, with what each of them lacks or refuses in a scenario.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Telephony.h"

namespace nubo::sim {

class SimRas;
class SimRegistry;
class SimWorld;

// A raw counter: exact as a whole number for the registry, as a reading for the performance data.
struct SimCounter {
    std::uint64_t whole = 0;
    double reading = 0;
};

struct SimCall {
    CallHandle handle;  // none is a call list entry without a call behind it
    std::uint32_t rate = 0;
    bool infoFails = false;
};

struct SimLineDevice {
    bool supports22 = true;
    // Reports one call at the link's speed while the watched link is connected.
    bool followsLink = false;
    std::vector<SimCall> calls;
    std::uint32_t capsBytes = 0;      // size the capabilities record needs; 0: it fits the first buffer
    std::uint32_t callListBytes = 0;  // size the call list needs beyond its entries; 0: just the entries
    bool capsFail = false;
    bool openFails = false;
    bool callsFail = false;
};

class SimTraffic {
public:
    SimTraffic(SimWorld& world, SimRegistry& registry, SimRas& ras);

    // --- The link ---
    void SetCounters(SimCounter received, SimCounter sent);
    void SetSpeed(std::uint32_t bps);
    SimCounter received;
    SimCounter sent;
    std::uint32_t speedBps = 115200;
    bool WatchedLinkConnected() const;

    // --- Dynamic statistics branch ---
    enum class BranchKey { PerfStats, StartSrv, StatData };
    void SetProviders(std::vector<std::string> names);
    // The provider whose StatData counters follow the link; empty for none.
    void SetCounterProvider(const std::string& name);
    void SetKeyPresent(BranchKey key, bool present);

    // --- Performance-data library ---
    bool pdhPresent = true;
    std::vector<std::string> pdhMissingEntries;
    bool tracePdh = false;

    // --- Telephony ---
    bool tapiPresent = true;
    std::vector<std::string> tapiMissingEntries;
    std::vector<SimLineDevice> lineDevices;
    bool traceTapi = false;
    // A fresh call handle for a scenario's call.
    CallHandle NextCallHandle() { return CallHandle{nextCallHandle_++}; }
    static constexpr CallHandle kLinkCallHandle{0x700};

private:
    void PublishKeys();
    void PublishCounters();

    SimWorld& world_;
    SimRegistry& registry_;
    SimRas& ras_;
    std::vector<std::string> providers_{"Dial-Up Adapter"};
    std::string counterProvider_ = "Dial-Up Adapter";
    bool perfStatsKey_ = true;
    bool startSrvKey_ = true;
    bool statDataKey_ = true;
    std::uint32_t nextCallHandle_ = 0x701;
};

}  // namespace nubo::sim
