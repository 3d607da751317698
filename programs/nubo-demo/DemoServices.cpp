/*
 * Provides a clock, system facts and an invented dial-up link for the demo. The traffic source
 * works out its byte totals from the time since its start, so nothing has to be updated in the
 * background. The performance-data library samples those totals on each collection, and the
 * telephony library shows one call at the link's speed while the link is up. Both libraries hold a
 * reference to the same source, which must outlive them.
 */
#include "programs/nubo-demo/DemoServices.h"

#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string_view>

namespace nubo::demo {

std::int64_t RealClock::Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::tm RealClock::LocalTime(std::int64_t t) {
    const std::time_t time = static_cast<std::time_t>(t);
    std::tm out{};
    localtime_r(&time, &out);
    return out;
}

std::uint32_t DemoSystem::PlatformId() {
    return 2;
}

Language DemoSystem::UserLanguage() {
    // The first variable that is set and not empty decides, whatever it holds: LANG=ru_RU.UTF-8
    // gives Russian when the others are unset, but English when LC_ALL is C.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        return std::string_view(value).substr(0, 2) == "ru" ? Language::Russian : Language::English;
    }
    return Language::English;
}

void DemoSystem::TrimWorkingSet() {
    // Hands free heap memory back to the system; 0 asks for no spare room to be kept at the top of
    // the heap.
    malloc_trim(0);
}

double TrafficSource::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Integrals of the rates 4000 + 3000 sin(t / 5) and 1000 + 800 sin(t / 3) bytes per second.
double TrafficSource::Received() {
    if (!up_) return 0;
    const double t = Seconds();
    // The factor 15000 is 3000 times 5, from integrating the sine, and the 1 makes the total start
    // at 0. The rate stays at 1000 or more, so the total does not fall while the link is up. At t
    // = 15.708 it is about 62832 + 30000 bytes.
    return std::floor(4000.0 * t + 15000.0 * (1.0 - std::cos(t / 5.0)));
}

double TrafficSource::Sent() {
    if (!up_) return 0;
    const double t = Seconds();
    // Here 2400 is 800 times 3, and the rate stays between 200 and 1800.
    return std::floor(1000.0 * t + 2400.0 * (1.0 - std::cos(t / 3.0)));
}

namespace {

class DemoPdh : public PdhLibrary {
public:
    explicit DemoPdh(TrafficSource& traffic) : traffic_(traffic) {}
    bool HasEntryPoint(std::string_view /*name*/) override { return true; }
    std::int32_t LookupPerfNameByIndex(std::uint32_t index, std::uint32_t capacity, std::string& name) override {
        static const std::map<std::uint32_t, std::string> kNames{
            {906, "RAS Total"}, {874, "Bytes Received"}, {872, "Bytes Transmitted"}};
        auto it = kNames.find(index);
        if (it == kNames.end()) return 1;
        // The capacity has to leave room for a terminating null: "RAS Total" has 9 characters and
        // needs 10. On failure the caller's name is left as it was.
        if (capacity == 0 || it->second.size() >= capacity) return 2;
        name = it->second;
        return 0;
    }
    std::int32_t ValidatePath(std::string_view path) override { return Kind(path) ? 0 : 1; }
    std::int32_t OpenQuery(PdhQuery& query) override {
        query = PdhQuery{1};
        return 0;
    }
    std::int32_t AddCounter(PdhQuery /*query*/, std::string_view path, PdhCounter& counter) override {
        counter = Kind(path);
        return counter ? 0 : 1;
    }
    std::int32_t CollectQueryData(PdhQuery /*query*/) override {
        // Both totals are kept until the next collection, so repeated reads agree with each other;
        // before the first one they read as 0.
        received_ = traffic_.Received();
        sent_ = traffic_.Sent();
        return 0;
    }
    std::int32_t GetFormattedCounterValue(PdhCounter counter, std::uint32_t /*format*/, double& value) override {
        if (counter == kReceived)
            value = received_;
        else if (counter == kSent)
            value = sent_;
        else
            return 1;
        return 0;
    }
    std::int32_t CloseQuery(PdhQuery /*query*/) override { return 0; }

private:
    static constexpr PdhCounter kReceived{1};
    static constexpr PdhCounter kSent{2};
    static constexpr PdhCounter kObject{3};
    static PdhCounter Kind(std::string_view path) {
        // The counter names are tested before the object name because a full path contains both:
        // "\RAS Total\Bytes Received" must give the received counter, not the object.
        if (path.find("Bytes Received") != std::string_view::npos) return kReceived;
        if (path.find("Bytes Transmitted") != std::string_view::npos) return kSent;
        return path.find("RAS Total") != std::string_view::npos ? kObject : PdhCounter{};
    }
    TrafficSource& traffic_;
    double received_ = 0;
    double sent_ = 0;
};

// Fills a variable-size record of `needed` bytes as far as the caller's room allows.
std::int32_t Fill(LineVarSize& record, std::uint32_t needed) {
    // A record that is too small still counts as success. The caller sees it from the sizes: with
    // room for 40 of 64 bytes, the needed size is 64 and the used size 0.
    record.neededSize = needed;
    record.usedSize = record.totalSize >= needed ? needed : 0;
    return 0;
}

class DemoTapi : public TapiLibrary {
public:
    explicit DemoTapi(TrafficSource& traffic) : traffic_(traffic) {}
    bool HasEntryPoint(std::string_view /*name*/) override { return true; }
    std::int32_t LineInitialize(LineApp& app, std::string_view /*appName*/, std::uint32_t& deviceCount) override {
        app = LineApp{1};
        deviceCount = 1;
        return 0;
    }
    std::int32_t LineNegotiateAPIVersion(LineApp /*app*/, std::uint32_t /*device*/, std::uint32_t /*low*/,
                                         std::uint32_t high, std::uint32_t& agreed,
                                         std::uint32_t& extensionId) override {
        // Accepts the highest version the caller offers; the lower bound plays no part.
        agreed = high;
        extensionId = 0;
        return 0;
    }
    std::int32_t LineGetDevCaps(LineApp, std::uint32_t, std::uint32_t, std::uint32_t, LineDevCaps& caps) override {
        return Fill(caps, 64);
    }
    std::int32_t LineOpen(LineApp, std::uint32_t, LineHandle& line, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t) override {
        line = LineHandle{1};
        return 0;
    }
    std::int32_t LineGetNewCalls(LineHandle, std::uint32_t, std::uint32_t, LineCallList& list) override {
        const std::uint32_t calls = traffic_.Up() ? 1 : 0;
        // The list needs 12 bytes without a call and 16 with one.
        Fill(list, 12 + 4 * calls);
        list.calls.clear();
        // The call is listed only if the record had room, so a caller with too small a buffer gets
        // an empty list and the size to retry with.
        if (list.usedSize != 0 && calls != 0) list.calls.push_back(CallHandle{1});
        return 0;
    }
    std::int32_t LineGetCallInfo(CallHandle /*call*/, LineCallInfo& info) override {
        Fill(info, 32);
        // The speed is read anew on each request and filled in even when the record was too small.
        info.rate = traffic_.speedBps;
        return 0;
    }
    std::int32_t LineShutdown(LineApp /*app*/) override { return 0; }

private:
    TrafficSource& traffic_;
};

}  // namespace

std::unique_ptr<PdhLibrary> DemoPdhLoader::Load(std::string_view /*fileName*/) {
    // The file name is ignored and loading does not fail; each library has its own samples but
    // shares the traffic source.
    return std::make_unique<DemoPdh>(traffic_);
}

std::unique_ptr<TapiLibrary> DemoTapiLoader::Load(std::string_view /*fileName*/) {
    return std::make_unique<DemoTapi>(traffic_);
}

}  // namespace nubo::demo
