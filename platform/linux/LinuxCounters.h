#pragma once
// The performance-data library and the telephony service on Linux: counters summed over the
// watched links, and one line device per link whose call rate is the link's speed.
#include <map>
#include <memory>
#include <vector>

#include "platform/PerfData.h"
#include "platform/Telephony.h"
#include "platform/linux/Links.h"
#include "resources/Language.h"

namespace nubo::linux_platform {

// The names of indexes 906, 874 and 872 in `language`; empty for other indexes.
std::string_view PerfName(std::uint32_t index, Language language);

class LinuxPdhLoader : public PdhLoader {
public:
    LinuxPdhLoader(LinkWatch& links, Language language) : links_(links), language_(language) {}
    std::unique_ptr<PdhLibrary> Load(std::string_view fileName) override;

private:
    LinkWatch& links_;
    Language language_;
};

// Handles belong to the object that issued them. A value becomes readable only after AddCounter
// and then a successful CollectQueryData for that counter.
class LinuxPdhLibrary : public PdhLibrary {
public:
    LinuxPdhLibrary(LinkWatch& links, Language language) : links_(links), language_(language) {}

    bool HasEntryPoint(std::string_view name) override;
    std::int32_t LookupPerfNameByIndex(std::uint32_t index, std::uint32_t capacity, std::string& name) override;
    std::int32_t ValidatePath(std::string_view path) override;
    std::int32_t OpenQuery(PdhQuery& query) override;
    std::int32_t AddCounter(PdhQuery query, std::string_view path, PdhCounter& counter) override;
    std::int32_t CollectQueryData(PdhQuery query) override;
    std::int32_t GetFormattedCounterValue(PdhCounter counter, std::uint32_t format, double& value) override;
    std::int32_t CloseQuery(PdhQuery query) override;

private:
    enum class Kind { Received, Transmitted };
    struct Counter {
        PdhQuery query;
        Kind kind = Kind::Received;
        // Empty until the first successful reading; a later failed one leaves it unchanged.
        std::optional<double> value;
    };
    // Empty when the path does not name one of the two known counters.
    std::optional<Kind> KindOfPath(std::string_view path) const;

    LinkWatch& links_;
    Language language_;
    // Each handle listed here has an entry in `counters_`; adding a counter or closing a query
    // must change both maps.
    std::map<PdhQuery, std::vector<PdhCounter>> queries_;
    std::map<PdhCounter, Counter> counters_;
    // Shared by query and counter handles, and never wound back when a query closes.
    std::uint32_t next_ = 1;
};

class LinuxTapiLoader : public TapiLoader {
public:
    explicit LinuxTapiLoader(LinkWatch& links) : links_(links) {}
    std::unique_ptr<TapiLibrary> Load(std::string_view fileName) override;

private:
    LinkWatch& links_;
};

// Holds one session at a time. LineInitialize must come first, since it fills the device list that
// the other calls index.
class LinuxTapiLibrary : public TapiLibrary {
public:
    explicit LinuxTapiLibrary(LinkWatch& links) : links_(links) {}

    bool HasEntryPoint(std::string_view name) override;
    std::int32_t LineInitialize(LineApp& app, std::string_view appName, std::uint32_t& deviceCount) override;
    std::int32_t LineNegotiateAPIVersion(LineApp app, std::uint32_t device, std::uint32_t low, std::uint32_t high,
                                         std::uint32_t& agreed, std::uint32_t& extensionId) override;
    std::int32_t LineGetDevCaps(LineApp app, std::uint32_t device, std::uint32_t version, std::uint32_t extVersion,
                                LineDevCaps& caps) override;
    std::int32_t LineOpen(LineApp app, std::uint32_t device, LineHandle& line, std::uint32_t version,
                          std::uint32_t extVersion, std::uint32_t privileges, std::uint32_t mediaModes) override;
    std::int32_t LineGetNewCalls(LineHandle line, std::uint32_t address, std::uint32_t select,
                                 LineCallList& list) override;
    std::int32_t LineGetCallInfo(CallHandle call, LineCallInfo& info) override;
    std::int32_t LineShutdown(LineApp app) override;

private:
    LinkWatch& links_;
    // Empty while no session is open.
    LineApp app_;
    // Goes up with each session, so a handle from before a shutdown does not match the next
    // session.
    std::uint32_t nextApp_ = 1;
    std::vector<Link> devices_;                  // as the session began
    std::map<LineHandle, std::uint32_t> lines_;  // line -> device
    std::map<CallHandle, std::uint32_t> calls_;  // call -> rate
};

}  // namespace nubo::linux_platform
