// The simulated telephony service: the scenario's line devices, each with its version support, its
// calls and what it refuses; a device that follows the link has one call while the link is up.
#include "platform/sim/SimTelephonyData.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/WinTypes.h"
#include "platform/sim/SimTraffic.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {
namespace {

constexpr std::int32_t LINEERR_INCOMPATIBLEAPIVERSION = static_cast<std::int32_t>(0x8000000Cu);
constexpr std::int32_t LINEERR_BADDEVICEID = static_cast<std::int32_t>(0x80000002u);
constexpr std::int32_t LINEERR_INVALAPPHANDLE = static_cast<std::int32_t>(0x80000015u);
constexpr std::int32_t LINEERR_INVALCALLHANDLE = static_cast<std::int32_t>(0x80000018u);
constexpr std::int32_t LINEERR_INVALLINEHANDLE = static_cast<std::int32_t>(0x8000002Bu);
constexpr std::int32_t LINEERR_STRUCTURETOOSMALL = static_cast<std::int32_t>(0x8000004Du);
constexpr std::int32_t LINEERR_NOMEM = static_cast<std::int32_t>(0x80000044u);
constexpr std::int32_t LINEERR_RESOURCEUNAVAIL = static_cast<std::int32_t>(0x80000047u);
constexpr std::int32_t LINEERR_OPERATIONFAILED = static_cast<std::int32_t>(0x80000048u);

// The major version is in the high half and the minor in the low half, so plain integer comparison
// puts versions in order.
constexpr std::uint32_t kVersion22 = 0x00020002;
constexpr LineApp kAppHandle{0x7A};
// The fixed part of each record. A caller's buffer below it is refused; one that holds it but not
// the rest gets success with the larger needed size.
constexpr std::uint32_t kDevCapsFixedBytes = 236;
constexpr std::uint32_t kCallListFixedBytes = 24;
constexpr std::uint32_t kCallInfoFixedBytes = 296;

// One session of the service: LineInitialize opens it, LineShutdown ends it, and the line and call
// requests in between fail without it. Each request works out its result code, writes its output
// parameters only on success, and leaves through Done, which traces it. World and traffic are held
// by reference and must outlive the library.
class SimTapiLibrary : public TapiLibrary {
public:
    SimTapiLibrary(SimWorld& world, SimTraffic& traffic) : world_(world), traffic_(traffic) {}

    // An entry point is there unless the scenario lists it as missing; only the binding is
    // affected, the method itself would still work.
    bool HasEntryPoint(std::string_view name) override {
        const auto& missing = traffic_.tapiMissingEntries;
        const bool found = std::find(missing.begin(), missing.end(), name) == missing.end();
        if (traffic_.traceTapi) world_.Trace("tapi bind " + std::string(name) + (found ? "" : " missing"));
        return found;
    }

    std::int32_t LineInitialize(LineApp& app, std::string_view appName, std::uint32_t& deviceCount) override {
        // Failure is the starting value, so app and deviceCount stay untouched unless the session
        // really opens.
        std::int32_t rc = LINEERR_NOMEM;
        if (!world_.Failing("tapi-init")) {
            app = kAppHandle;
            deviceCount = static_cast<std::uint32_t>(traffic_.lineDevices.size());
            session_ = true;
            rc = 0;
        }
        return Done("lineInitialize " + Quote(appName), rc,
                    rc == 0 ? " devices " + std::to_string(deviceCount) : std::string());
    }

    std::int32_t LineNegotiateAPIVersion(LineApp app, std::uint32_t device, std::uint32_t low, std::uint32_t high,
                                         std::uint32_t& agreed, std::uint32_t& extensionId) override {
        std::int32_t rc = Check(app, device);
        if (rc == 0) {
            // The caller's range must include the one supported version: 0x00010004 to 0x00030000
            // agrees on 0x00020002, while 0x00010003 to 0x00010004 is refused.
            if (!traffic_.lineDevices[device].supports22 || low > kVersion22 || high < kVersion22) {
                rc = LINEERR_INCOMPATIBLEAPIVERSION;
            } else {
                agreed = kVersion22;
                extensionId = 0;
            }
        }
        return Done("lineNegotiateAPIVersion " + std::to_string(device), rc);
    }

    std::int32_t LineGetDevCaps(LineApp app, std::uint32_t device, std::uint32_t version, std::uint32_t /*extVersion*/,
                                LineDevCaps& caps) override {
        std::int32_t rc = Check(app, device);
        const std::uint32_t total = caps.totalSize;
        // The checks run from handle and device to version, scenario refusal and buffer size, and
        // the first that fails decides the code.
        if (rc == 0 && version != kVersion22) rc = LINEERR_INCOMPATIBLEAPIVERSION;
        if (rc == 0 && traffic_.lineDevices[device].capsFail) rc = LINEERR_RESOURCEUNAVAIL;
        if (rc == 0 && total < kDevCapsFixedBytes) rc = LINEERR_STRUCTURETOOSMALL;
        if (rc == 0) {
            // With capsBytes 1000 and a buffer of 500, the call succeeds with needed 1000 and used
            // 236, which tells the caller to come back with a larger buffer. With a buffer of
            // 1000, used is 1000 as well. A capsBytes of 0 gives 236 for both.
            const std::uint32_t needed = std::max(kDevCapsFixedBytes, traffic_.lineDevices[device].capsBytes);
            caps.neededSize = needed;
            caps.usedSize = needed <= total ? needed : kDevCapsFixedBytes;
        }
        return Done("lineGetDevCapsA " + std::to_string(device) + " total " + std::to_string(total), rc,
                    Sizes(caps, rc));
    }

    std::int32_t LineOpen(LineApp app, std::uint32_t device, LineHandle& line, std::uint32_t version,
                          std::uint32_t /*extVersion*/, std::uint32_t /*privileges*/,
                          std::uint32_t /*mediaModes*/) override {
        std::int32_t rc = Check(app, device);
        if (rc == 0 && version != kVersion22) rc = LINEERR_INCOMPATIBLEAPIVERSION;
        if (rc == 0 && traffic_.lineDevices[device].openFails) rc = LINEERR_RESOURCEUNAVAIL;
        if (rc == 0) {
            // Numbering starts at 1 and LineShutdown does not reset it, so a handle from an ended
            // session does not become valid again when a new one opens lines.
            line = LineHandle{nextLine_++};
            lines_[line] = device;
        }
        return Done("lineOpenA " + std::to_string(device), rc, rc == 0 ? " line " + std::to_string(line.value()) : "");
    }

    std::int32_t LineGetNewCalls(LineHandle line, std::uint32_t /*address*/, std::uint32_t /*select*/,
                                 LineCallList& list) override {
        std::int32_t rc = 0;
        const std::uint32_t total = list.totalSize;
        auto it = lines_.find(line);
        // The line must be looked up before anything else, since the entry found gives the device
        // index used below.
        if (!session_ || it == lines_.end()) {
            rc = LINEERR_INVALLINEHANDLE;
        } else if (traffic_.lineDevices[it->second].callsFail) {
            rc = LINEERR_OPERATIONFAILED;
        } else if (total < kCallListFixedBytes) {
            rc = LINEERR_STRUCTURETOOSMALL;
        } else {
            const std::vector<CallHandle> calls = CallsOf(traffic_.lineDevices[it->second]);
            // Each call takes 4 bytes after the fixed part, so two calls need 24 + 8 = 32. A
            // larger callListBytes replaces that figure, which lets a scenario force a second
            // request.
            const auto entries = static_cast<std::uint32_t>(kCallListFixedBytes + 4 * calls.size());
            const std::uint32_t needed = std::max(entries, traffic_.lineDevices[it->second].callListBytes);
            list.neededSize = needed;
            // The caller may pass the same record again, so calls from an earlier answer are
            // dropped even when the new ones do not fit.
            list.calls.clear();
            if (needed <= total) {
                list.calls = calls;
                list.usedSize = needed;
            } else {
                // A short buffer still counts as success: the list is empty and only neededSize
                // shows that calls were left out.
                list.usedSize = kCallListFixedBytes;
            }
        }
        std::string tail = Sizes(list, rc);
        if (rc == 0) tail += " calls " + std::to_string(list.calls.size());
        return Done("lineGetNewCalls line " + std::to_string(line.value()) + " total " + std::to_string(total), rc,
                    tail);
    }

    std::int32_t LineGetCallInfo(CallHandle call, LineCallInfo& info) override {
        std::int32_t rc = LINEERR_INVALCALLHANDLE;
        const std::uint32_t total = info.totalSize;
        // An unknown handle and a closed session both keep the invalid-handle code. The call is
        // searched on all devices, whether or not a line is open on them.
        if (const SimCall* c = FindCall(call); c != nullptr && session_) {
            if (c->infoFails) {
                rc = LINEERR_OPERATIONFAILED;
            } else if (total < kCallInfoFixedBytes) {
                rc = LINEERR_STRUCTURETOOSMALL;
            } else {
                // The record has no variable part here, so the fixed size is both needed and used.
                info.rate = c->rate;
                info.neededSize = info.usedSize = kCallInfoFixedBytes;
                rc = 0;
            }
        }
        return Done("lineGetCallInfoA " + std::to_string(call.value()) + " total " + std::to_string(total), rc,
                    rc == 0 ? " rate " + std::to_string(info.rate) : std::string());
    }

    std::int32_t LineShutdown(LineApp app) override {
        std::int32_t rc = LINEERR_INVALAPPHANDLE;
        if (session_ && app == kAppHandle) {
            session_ = false;
            // Forgetting the lines makes their handles invalid even after the next LineInitialize.
            lines_.clear();
            rc = 0;
        }
        return Done("lineShutdown", rc);
    }

private:
    // Guards the requests that name a device. The index is proved in range here, so callers may
    // use it on lineDevices only once this has returned 0.
    std::int32_t Check(LineApp app, std::uint32_t device) const {
        if (!session_ || app != kAppHandle) return LINEERR_INVALAPPHANDLE;
        if (device >= traffic_.lineDevices.size()) return LINEERR_BADDEVICEID;
        return 0;
    }

    std::vector<CallHandle> CallsOf(const SimLineDevice& device) const {
        std::vector<CallHandle> calls;
        // The link's call comes first and is computed at each request, so it appears and vanishes
        // with the connection while the scenario's own calls stay.
        if (device.followsLink && traffic_.WatchedLinkConnected()) calls.push_back(SimTraffic::kLinkCallHandle);
        for (const SimCall& c : device.calls) calls.push_back(c.handle);
        return calls;
    }

    // The result points either into the scenario's devices or at linkCall_, which the next lookup
    // of the link's call overwrites, so it is for immediate use only.
    const SimCall* FindCall(CallHandle handle) {
        if (handle == SimTraffic::kLinkCallHandle && traffic_.WatchedLinkConnected()) {
            // Built afresh each time so that the rate is the link's present speed, even if
            // SetSpeed ran after the call was listed.
            linkCall_ = SimCall{handle, traffic_.speedBps, false};
            return &linkCall_;
        }
        for (const SimLineDevice& d : traffic_.lineDevices) {
            for (const SimCall& c : d.calls) {
                // The second test keeps an empty handle from matching a list entry that has no
                // call behind it.
                if (c.handle == handle && handle) return &c;
            }
        }
        return nullptr;
    }

    // Leaves the size out of the trace on failure, because the record then still holds whatever
    // the caller put there.
    static std::string Sizes(const LineVarSize& record, std::int32_t rc) {
        if (rc != 0) return {};
        return " needed " + std::to_string(record.neededSize);
    }

    // The common exit of the line requests: it passes the code through unchanged, so switching the
    // trace on or off does not alter what the caller sees. A failure shows as a negative decimal
    // number, as the codes have their top bit set.
    std::int32_t Done(const std::string& call, std::int32_t rc, const std::string& tail = {}) {
        if (traffic_.traceTapi) world_.Trace("tapi " + call + " = " + std::to_string(rc) + tail);
        return rc;
    }

    SimWorld& world_;
    SimTraffic& traffic_;
    bool session_ = false;
    std::map<LineHandle, std::uint32_t> lines_;  // open line -> device
    std::uint32_t nextLine_ = 1;
    SimCall linkCall_;
};

}  // namespace

// Null stands for a library that is not installed. Each successful load gives a new object without
// a session, so LineInitialize has to be called on it again, while the scenario's devices are
// shared through the traffic object.
std::unique_ptr<TapiLibrary> SimTapiLoader::Load(std::string_view fileName) {
    const bool present = traffic_.tapiPresent && !world_.Failing("tapi-library");
    if (traffic_.traceTapi) world_.Trace("tapi load " + Quote(fileName) + (present ? "" : " missing"));
    if (!present) return nullptr;
    return std::make_unique<SimTapiLibrary>(world_, traffic_);
}

}  // namespace nubo::sim
