/*
 * Holds the state of the simulated link and mirrors it into the statistics branch of the simulated
 * registry. Each setter changes its field and then publishes, keys before counters when both are
 * concerned, so the registry follows at once. The public counter and speed fields can also be
 * assigned directly, but the registry then keeps the old figures until a setter publishes again.
 */
#include "platform/sim/SimTraffic.h"

#include <utility>

#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "platform/sim/SimRas.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {
namespace {

constexpr const char* kPerfStats = "HKDD\\PerfStats";
constexpr const char* kStartSrv = "HKDD\\PerfStats\\StartSrv";
constexpr const char* kStatData = "HKDD\\PerfStats\\StatData";

// The branch keeps its counters as four raw bytes.
SimValue Counter(std::uint64_t value) {
    // The count wraps at 32 bits: 4294967301 is stored as 5.
    const std::array<std::uint8_t, 4> bytes = PackLe32(static_cast<std::uint32_t>(value));
    return SimValue{REG_BINARY, {bytes.begin(), bytes.end()}};
}

}  // namespace

SimTraffic::SimTraffic(SimWorld& world, SimRegistry& registry, SimRas& ras)
    : world_(world), registry_(registry), ras_(ras) {
    // A scenario starts with one line device that carries the link's call.
    SimLineDevice modem;
    modem.followsLink = true;
    lineDevices.push_back(modem);
    PublishKeys();
    PublishCounters();
}

bool SimTraffic::WatchedLinkConnected() const {
    // Only the first link is watched; with no links, or with the first in another state, the
    // answer is false even if a later one is connected.
    return !ras_.Links().empty() && ras_.Links().front().state == RASCS_Connected;
}

void SimTraffic::SetCounters(SimCounter r, SimCounter s) {
    received = r;
    sent = s;
    PublishCounters();
}

void SimTraffic::SetSpeed(std::uint32_t bps) {
    speedBps = bps;
    PublishCounters();
}

void SimTraffic::SetProviders(std::vector<std::string> names) {
    providers_ = std::move(names);
    PublishKeys();
}

void SimTraffic::SetCounterProvider(const std::string& name) {
    // The old provider's values must go while its name is still known, or they would stay behind
    // with figures that no longer change.
    if (!counterProvider_.empty()) {
        for (const char* counter : {"\\BytesXmit", "\\BytesRecvd", "\\ConnectSpeed"}) {
            registry_.Remove(kStatData, counterProvider_ + counter);
        }
    }
    counterProvider_ = name;
    PublishCounters();
}

void SimTraffic::SetKeyPresent(BranchKey key, bool present) {
    switch (key) {
        case BranchKey::PerfStats:
            perfStatsKey_ = present;
            break;
        case BranchKey::StartSrv:
            startSrvKey_ = present;
            break;
        case BranchKey::StatData:
            statDataKey_ = present;
            break;
    }
    // Keys come first so that the counters are written after their key is back; for an absent
    // StatData key PublishCounters writes nothing.
    PublishKeys();
    PublishCounters();
}

void SimTraffic::PublishKeys() {
    for (const auto& [path, present] : {std::pair{kPerfStats, perfStatsKey_}, std::pair{kStatData, statDataKey_}}) {
        if (present) {
            registry_.AddKey(path);
        } else {
            registry_.RemoveKey(path);
        }
    }
    // The provider list is the scenario's alone: it is written afresh.
    registry_.RemoveKey(kStartSrv);
    if (!startSrvKey_) return;
    registry_.AddKey(kStartSrv);
    // Each provider is listed by name with a count of zero; the moving figures are kept under
    // StatData.
    for (const std::string& name : providers_) registry_.Put(kStartSrv, name, Counter(0));
}

void SimTraffic::PublishCounters() {
    // With no provider chosen there is no name to build the value names from.
    if (!statDataKey_ || counterProvider_.empty()) return;
    registry_.Put(kStatData, counterProvider_ + "\\BytesXmit", Counter(sent.whole));
    registry_.Put(kStatData, counterProvider_ + "\\BytesRecvd", Counter(received.whole));
    registry_.Put(kStatData, counterProvider_ + "\\ConnectSpeed", Counter(speedBps));
}

}  // namespace nubo::sim
