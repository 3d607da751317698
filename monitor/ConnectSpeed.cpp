// The connect speed, read once per connection: the adapter's ConnectSpeed counter on the consumer
// family, the data rate of the current call as the telephony service reports it on the NT family.
#include <string>

#include "app/ErrorReporter.h"
#include "monitor/StatSource.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

constexpr std::uint32_t kTapiVersion = 0x00020002;  // 2.2, as both the lowest and the highest
constexpr std::uint32_t kDevCapsBytes = 1276;
constexpr std::uint32_t kCallListBytes = 152;
constexpr std::uint32_t kCallInfoBytes = 324;
constexpr std::uint32_t kLineCallPrivilegeNone = 1;
constexpr std::uint32_t kLineCallSelectLine = 1;
constexpr std::uint32_t kFallbackBps = 56000;
// A service that asks for more at every answer would keep the search going for ever.
constexpr int kMaxGrowths = 8;

// An empty record of `totalSize` bytes, as a fresh buffer of that size would be.
template <typename Record>
void Renew(Record& buffer, std::uint32_t totalSize) {
    buffer = Record{};
    buffer.totalSize = totalSize;
}

// Asks `request` with `buffer`, replacing the buffer by one of the needed size while the service
// needs more than it holds. 0 on success.
template <typename Record, typename Request>
std::int32_t AskGrowing(Record& buffer, Request request) {
    Renew(buffer, buffer.totalSize);
    std::int32_t result = request(buffer);
    for (int growth = 0; result == 0 && buffer.neededSize > buffer.totalSize; ++growth) {
        if (growth == kMaxGrowths) return -1;
        Renew(buffer, buffer.neededSize);
        result = request(buffer);
    }
    return result;
}

}  // namespace

int CStatSource::ReadConnectSpeed() {
    return isNT == 1 ? ReadConnectSpeedTelephony() : ReadConnectSpeedRegistry();
}

int CStatSource::ReadConnectSpeedTelephony() {
    TapiInitialize();
    if (FindCallRate(connectSpeedBps) == 0) {
        errors_.ShowError(SorryMessage("get data from Telephony",
                                       ".\nConnection speed information would be unavilable.\n\n"
                                       "Some of the possible reasons:\n1. TAPI hasn't been installed properly"),
                          ErrorKind::Notice);
        connectSpeedBps = kFallbackBps;
    }
    TapiShutdown();
    connectSpeedBytes = connectSpeedBps >> 3;
    return 1;
}

int CStatSource::TapiInitialize() {
    tapiApp = LineApp{};
    tapiDeviceCount = 0;
    std::uint32_t devices = 0;
    if (tapi_.LineInitialize(tapiApp, "Nubo", devices) != 0) {
        // Without a session there is no device to search.
        tapiApp = LineApp{};
        return 0;
    }
    tapiDeviceCount = devices;
    return 1;
}

void CStatSource::TapiShutdown() {
    // Ending the session also releases every line opened in it.
    if (tapiApp) tapi_.LineShutdown(tapiApp);
    tapiApp = LineApp{};
}

int CStatSource::FindCallRate(std::uint32_t& rate) {
    rate = 0;
    LineDevCaps caps;
    caps.totalSize = kDevCapsBytes;
    LineCallList calls;
    calls.totalSize = kCallListBytes;

    for (std::uint32_t device = 0; device < tapiDeviceCount; ++device) {
        std::uint32_t version = 0;
        std::uint32_t extension = 0;
        if (tapi_.LineNegotiateAPIVersion(tapiApp, device, kTapiVersion, kTapiVersion, version, extension) != 0) {
            continue;
        }
        const auto getCaps = [&](LineDevCaps& buffer) {
            return tapi_.LineGetDevCaps(tapiApp, device, version, 0, buffer);
        };
        if (AskGrowing(caps, getCaps) != 0) continue;
        LineHandle line;
        if (tapi_.LineOpen(tapiApp, device, line, version, 0, kLineCallPrivilegeNone, 0) != 0) continue;
        const auto getCalls = [&](LineCallList& buffer) {
            return tapi_.LineGetNewCalls(line, 0, kLineCallSelectLine, buffer);
        };
        if (AskGrowing(calls, getCalls) != 0) continue;
        if (calls.calls.empty()) continue;

        // The first device that reports a call decides, whatever its call tells.
        const CallHandle call = calls.calls.front();
        if (!call) return 0;
        LineCallInfo info;
        info.totalSize = kCallInfoBytes;
        if (tapi_.LineGetCallInfo(call, info) != 0) return 0;
        rate = info.rate;
        return 1;
    }
    return 0;
}

}  // namespace nubo
