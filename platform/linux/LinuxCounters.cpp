/*
 * Answers performance-counter and telephony calls from the links that a shared LinkWatch tracks.
 * Each loader recognises one library name and hands out a new object that speaks for that library.
 * Counters go through open, add, collect, read and close; collecting stores the values, and
 * reading only returns what was stored. Telephony goes through initialize, open, new calls, call
 * info and shutdown, and its device numbers index a list of links copied at initialize. Results
 * are 0 for success or a status code of the library concerned.
 */
#include "platform/linux/LinuxCounters.h"

#include <algorithm>
#include <cctype>

#include "platform/WinTypes.h"
#include "platform/linux/RegFile.h"

namespace nubo::linux_platform {
namespace {

// Status codes of the performance-data library.
constexpr std::int32_t kPdhNoData = static_cast<std::int32_t>(0x800007D5u);
constexpr std::int32_t kPdhNoObject = static_cast<std::int32_t>(0xC0000BB8u);
constexpr std::int32_t kPdhNoCounter = static_cast<std::int32_t>(0xC0000BB9u);
constexpr std::int32_t kPdhInvalidArgument = static_cast<std::int32_t>(0xC0000BBDu);
constexpr std::int32_t kPdhInvalidHandle = static_cast<std::int32_t>(0xC0000BBCu);
constexpr std::int32_t kPdhInvalidData = static_cast<std::int32_t>(0xC0000BC6u);
constexpr std::int32_t kPdhInsufficientBuffer = static_cast<std::int32_t>(0xC0000BC2u);

// Telephony error codes.
constexpr std::int32_t kLineBadDeviceId = static_cast<std::int32_t>(0x80000002u);
constexpr std::int32_t kLineIncompatibleVersion = static_cast<std::int32_t>(0x8000000Cu);
constexpr std::int32_t kLineInvalAppHandle = static_cast<std::int32_t>(0x80000015u);
constexpr std::int32_t kLineInvalCallHandle = static_cast<std::int32_t>(0x80000018u);
constexpr std::int32_t kLineInvalLineHandle = static_cast<std::int32_t>(0x8000002Bu);
constexpr std::int32_t kLineStructureTooSmall = static_cast<std::int32_t>(0x8000004Du);

// The major version sits in the high 16 bits and the minor in the low 16, so plain integer
// comparison orders versions; the bounds are 1.4 and 2.2.
constexpr std::uint32_t kApiLowest = 0x00010004;
constexpr std::uint32_t kApiHighest = 0x00020002;
// Fixed parts of the variable-size records, as the service fills them.
constexpr std::uint32_t kDevCapsFixed = 236;
constexpr std::uint32_t kCallListFixed = 24;
constexpr std::uint32_t kCallInfoFixed = 324;

bool SameText(std::string_view a, std::string_view b) {
    return SameName(a, b);
}

}  // namespace

// The returned views point at string literals, so they stay valid for the whole run. KindOfPath
// builds on the same table, which keeps the names looked up and the names accepted in step.
std::string_view PerfName(std::uint32_t index, Language language) {
    const bool ru = language == Language::Russian;
    switch (index) {
        case 906:
            return ru ? "Всего RAS" : "RAS Total";
        case 874:
            return ru ? "Получено байт" : "Bytes Received";
        case 872:
            return ru ? "Передано байт" : "Bytes Transmitted";
        default:
            return {};
    }
}

// A null result means the name is not this library's. Every successful load starts with no queries
// and its own handle numbers from 1.
std::unique_ptr<PdhLibrary> LinuxPdhLoader::Load(std::string_view fileName) {
    if (!SameText(fileName, "pdh.dll")) return nullptr;
    return std::make_unique<LinuxPdhLibrary>(links_, language_);
}

bool LinuxPdhLibrary::HasEntryPoint(std::string_view name) {
    for (std::string_view known : {"PdhOpenQueryA", "PdhAddCounterA", "PdhCollectQueryData", "PdhCloseQuery",
                                   "PdhValidatePathA", "PdhLookupPerfNameByIndexA", "PdhGetFormattedCounterValue"}) {
        if (name == known) return true;
    }
    return false;
}

std::int32_t LinuxPdhLibrary::LookupPerfNameByIndex(std::uint32_t index, std::uint32_t capacity, std::string& name) {
    const std::string_view found = PerfName(index, language_);
    if (found.empty()) return kPdhInvalidArgument;
    // The extra 1 is room for a terminating null: "RAS Total" has 9 characters and needs a
    // capacity of 10. On failure `name` keeps its old content.
    if (found.size() + 1 > capacity) return kPdhInsufficientBuffer;
    name = std::string(found);
    return 0;
}

std::optional<LinuxPdhLibrary::Kind> LinuxPdhLibrary::KindOfPath(std::string_view path) const {
    // \OBJECT\COUNTER, with the names of either language.
    if (!path.starts_with("\\")) return std::nullopt;
    path.remove_prefix(1);
    // The first backslash after the leading one ends the object: \RAS Total\Bytes Received gives
    // "RAS Total" and "Bytes Received". Further backslashes stay in the counter part.
    const std::size_t slash = path.find('\\');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view object = path.substr(0, slash);
    const std::string_view counter = path.substr(slash + 1);
    for (const Language language : {Language::English, Language::Russian}) {
        if (!SameText(object, PerfName(906, language))) continue;
        // The counter's language is tried apart from the object's, so a path that mixes an English
        // object with a Russian counter is accepted too.
        for (const Language other : {Language::English, Language::Russian}) {
            if (SameText(counter, PerfName(874, other))) return Kind::Received;
            if (SameText(counter, PerfName(872, other))) return Kind::Transmitted;
        }
    }
    return std::nullopt;
}

std::int32_t LinuxPdhLibrary::ValidatePath(std::string_view path) {
    if (KindOfPath(path)) return 0;
    // The failure code depends on the path's shape alone: \A\B has both parts and reports the
    // counter, while \A or a path with no leading backslash reports the object.
    return path.starts_with("\\") && path.find('\\', 1) != std::string_view::npos ? kPdhNoCounter : kPdhNoObject;
}

std::int32_t LinuxPdhLibrary::OpenQuery(PdhQuery& query) {
    // Queries and counters draw on the same number sequence, so a query opened first gets 1 and
    // its two counters 2 and 3.
    query = PdhQuery{next_++};
    // Indexing creates the empty counter list; AddCounter and CollectQueryData take a missing
    // entry to mean an invalid handle.
    queries_[query];
    return 0;
}

std::int32_t LinuxPdhLibrary::AddCounter(PdhQuery query, std::string_view path, PdhCounter& counter) {
    const auto it = queries_.find(query);
    if (it == queries_.end()) return kPdhInvalidHandle;
    const auto kind = KindOfPath(path);
    if (!kind) return kPdhNoCounter;
    counter = PdhCounter{next_++};
    // The counter starts without a value, so reading it before a successful collect fails. It is
    // entered in both maps, which CollectQueryData and CloseQuery rely on.
    counters_[counter] = Counter{query, *kind, std::nullopt};
    it->second.push_back(counter);
    return 0;
}

std::int32_t LinuxPdhLibrary::CollectQueryData(PdhQuery query) {
    const auto it = queries_.find(query);
    if (it == queries_.end()) return kPdhInvalidHandle;
    if (it->second.empty()) return kPdhNoData;
    // Each query reads only its own counters, from files kept open, of the link the monitor
    // watches in the list the last connection check read.
    bool ok = true;
    for (const PdhCounter handle : it->second) {
        // at() finds an entry here because AddCounter fills both maps and CloseQuery empties both.
        Counter& counter = counters_.at(handle);
        const auto value = counter.kind == Kind::Received ? links_.WatchedReceived() : links_.WatchedTransmitted();
        if (value) {
            counter.value = static_cast<double>(*value);
        } else {
            // One failed reading does not stop the others. The failed counter keeps the value of
            // an earlier collect, which can still be read, so the caller learns of the failure
            // from the returned code.
            ok = false;
        }
    }
    return ok ? 0 : kPdhNoData;
}

std::int32_t LinuxPdhLibrary::GetFormattedCounterValue(PdhCounter counter, std::uint32_t format, double& value) {
    const auto it = counters_.find(counter);
    if (it == counters_.end()) return kPdhInvalidHandle;
    // Only the double flag is tested, so other format bits may be set along with it.
    if ((format & PDH_FMT_DOUBLE) == 0) return kPdhInvalidArgument;
    if (!it->second.value) return kPdhInvalidData;
    value = *it->second.value;
    return 0;
}

std::int32_t LinuxPdhLibrary::CloseQuery(PdhQuery query) {
    const auto it = queries_.find(query);
    if (it == queries_.end()) return kPdhInvalidHandle;
    // The counters go first, because their list lives in the query's entry and is gone once that
    // entry is erased.
    for (const PdhCounter counter : it->second) counters_.erase(counter);
    queries_.erase(it);
    return 0;
}

std::unique_ptr<TapiLibrary> LinuxTapiLoader::Load(std::string_view fileName) {
    if (!SameText(fileName, "TAPI32.DLL")) return nullptr;
    return std::make_unique<LinuxTapiLibrary>(links_);
}

bool LinuxTapiLibrary::HasEntryPoint(std::string_view name) {
    for (std::string_view known : {"lineInitialize", "lineNegotiateAPIVersion", "lineGetDevCapsA", "lineOpenA",
                                   "lineGetNewCalls", "lineGetCallInfoA", "lineShutdown"}) {
        if (name == known) return true;
    }
    return false;
}

// Starts the session that the other calls check against. Starting again replaces the previous
// session: its application handle, lines and calls stop being valid.
std::int32_t LinuxTapiLibrary::LineInitialize(LineApp& app, std::string_view /*appName*/, std::uint32_t& deviceCount) {
    // A new session sees the links as they are now.
    devices_.clear();
    for (const Link& link : links_.Refresh()) {
        // Links without an interface name are left out, so a device number is a position in
        // `devices_` and not in the list that Refresh returned.
        if (!link.interfaceName.empty()) devices_.push_back(link);
    }
    lines_.clear();
    calls_.clear();
    app_ = LineApp{nextApp_++};
    app = app_;
    deviceCount = static_cast<std::uint32_t>(devices_.size());
    return 0;
}

std::int32_t LinuxTapiLibrary::LineNegotiateAPIVersion(LineApp app, std::uint32_t device, std::uint32_t low,
                                                       std::uint32_t high, std::uint32_t& agreed,
                                                       std::uint32_t& extensionId) {
    // The test for an empty handle matters after shutdown, when `app_` is empty too and an empty
    // `app` would otherwise compare equal.
    if (!app || app != app_) return kLineInvalAppHandle;
    if (device >= devices_.size()) return kLineBadDeviceId;
    // Picks the highest version both sides accept. A caller offering 0x00010003 to 0x00030000 gets
    // 0x00020002; one whose highest is 0x00010003 is refused, as that lies below kApiLowest.
    const std::uint32_t best = std::min(high, kApiHighest);
    if (best < low || best < kApiLowest) return kLineIncompatibleVersion;
    agreed = best;
    extensionId = 0;
    return 0;
}

std::int32_t LinuxTapiLibrary::LineGetDevCaps(LineApp app, std::uint32_t device, std::uint32_t /*version*/,
                                              std::uint32_t /*extVersion*/, LineDevCaps& caps) {
    if (!app || app != app_) return kLineInvalAppHandle;
    if (device >= devices_.size()) return kLineBadDeviceId;
    if (caps.totalSize < kDevCapsFixed) return kLineStructureTooSmall;
    // The fixed part plus the line name.
    caps.neededSize = kDevCapsFixed + static_cast<std::uint32_t>(devices_[device].interfaceName.size()) + 1;
    // A buffer that holds the fixed part but not the name still succeeds. For "ppp0" the needed
    // size is 236 + 4 + 1 = 241; with 240 bytes given, 240 are reported used and the caller can
    // see that one is lacking.
    caps.usedSize = std::min(caps.totalSize, caps.neededSize);
    return 0;
}

std::int32_t LinuxTapiLibrary::LineOpen(LineApp app, std::uint32_t device, LineHandle& line, std::uint32_t /*version*/,
                                        std::uint32_t /*extVersion*/, std::uint32_t /*privileges*/,
                                        std::uint32_t /*mediaModes*/) {
    if (!app || app != app_) return kLineInvalAppHandle;
    if (device >= devices_.size()) return kLineBadDeviceId;
    // The session number is part of the handle: device 0 gives 0x10001 in session 1 and 0x20001 in
    // session 2. Opening a device twice in one session gives the same handle.
    line = LineHandle{0x10000u * app_.value() + device + 1};
    lines_[line] = device;
    return 0;
}

std::int32_t LinuxTapiLibrary::LineGetNewCalls(LineHandle line, std::uint32_t /*address*/, std::uint32_t /*select*/,
                                               LineCallList& list) {
    const auto it = lines_.find(line);
    if (it == lines_.end()) return kLineInvalLineHandle;
    if (list.totalSize < kCallListFixed) return kLineStructureTooSmall;
    // The index is in range because `lines_` is cleared whenever `devices_` is rebuilt or emptied.
    const Link& link = devices_[it->second];
    std::vector<CallHandle> calls;
    // Only the watched link has a call, so that the speed belongs to the link the monitor shows.
    const Link* watched = links_.Watched();
    // Whether the link is connected comes from the copy taken at initialize, while the watched
    // link is asked for now. A link that connects later needs a new session before it shows a
    // call.
    if (link.connected && watched != nullptr && watched->handle == link.handle) {
        // A link whose speed nobody knows has no call: the caller then falls back.
        if (const auto speed = links_.Scanner().SpeedBps(link)) {
            // A line has at most one call, so the line's number serves for it. Asking again
            // overwrites the stored rate with the current speed.
            const CallHandle call{line.value()};
            calls_[call] = *speed;
            calls.push_back(call);
        }
    }
    list.neededSize = kCallListFixed + 4 * static_cast<std::uint32_t>(calls.size());
    list.calls.clear();
    // One call needs 24 + 4 = 28 bytes. With only 24 the list comes back empty, yet the result is
    // still 0, so the caller must compare the needed size with the total.
    if (list.neededSize <= list.totalSize) {
        list.calls = calls;
        list.usedSize = list.neededSize;
    } else {
        list.usedSize = kCallListFixed;
    }
    return 0;
}

std::int32_t LinuxTapiLibrary::LineGetCallInfo(CallHandle call, LineCallInfo& info) {
    const auto it = calls_.find(call);
    if (it == calls_.end()) return kLineInvalCallHandle;
    if (info.totalSize < kCallInfoFixed) return kLineStructureTooSmall;
    info.neededSize = kCallInfoFixed;
    info.usedSize = kCallInfoFixed;
    // The rate is the one stored by the last LineGetNewCalls for this line; the speed is not
    // measured again here.
    info.rate = it->second;
    return 0;
}

std::int32_t LinuxTapiLibrary::LineShutdown(LineApp app) {
    if (!app || app != app_) return kLineInvalAppHandle;
    // With `app_` empty, every call that takes an application handle is refused until the next
    // LineInitialize.
    app_ = LineApp{};
    devices_.clear();
    lines_.clear();
    calls_.clear();
    return 0;
}

}  // namespace nubo::linux_platform
