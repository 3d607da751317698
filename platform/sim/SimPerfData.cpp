// The simulated performance-data library: a name table in the user's language and the remote-access
// totals object, whose two counters read the link's raw counters at each collection.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/sim/SimSystem.h"
#include "platform/sim/SimTelephonyData.h"
#include "platform/sim/SimTraffic.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {
namespace {

// The library's own status codes.
constexpr std::int32_t PDH_CSTATUS_NO_OBJECT = static_cast<std::int32_t>(0xC0000BB8u);
// The constants are written as unsigned and cast because their top bit is set. As signed 32-bit
// values they are negative, and traces print them that way: this one appears as -1073738823.
constexpr std::int32_t PDH_CSTATUS_NO_COUNTER = static_cast<std::int32_t>(0xC0000BB9u);
constexpr std::int32_t PDH_INVALID_HANDLE = static_cast<std::int32_t>(0xC0000BBCu);
constexpr std::int32_t PDH_NO_DATA = static_cast<std::int32_t>(0x800007D5u);
constexpr std::int32_t PDH_INSUFFICIENT_BUFFER = static_cast<std::int32_t>(0xC0000BC2u);
constexpr std::int32_t PDH_INVALID_DATA = static_cast<std::int32_t>(0xC0000BC6u);
constexpr std::int32_t PDH_MEMORY_ALLOCATION_FAILURE = static_cast<std::int32_t>(0xC0000BBBu);

enum class Direction { Received, Sent };

// One language's names for the object and its two counters. Lookups return these strings and paths
// are matched against them, so a caller has to build its paths from the looked-up names.
struct NameTable {
    const char* object;
    const char* received;
    const char* sent;
};
constexpr NameTable kEnglish{"RAS Total", "Bytes Received", "Bytes Transmitted"};
constexpr NameTable kRussian{"Всего RAS", "Получено байт", "Передано байт"};

// Plays the library's usual sequence: open a query, add counters to it, collect, read the values,
// close. A value read is the one stored at the query's last successful collection, not the link's
// current one. Handles are checked at each step, and calls report an error code rather than throw.
// The object holds references to the world and the traffic, which must outlive it, as even the
// destructor uses them.
class SimPdhLibrary : public PdhLibrary {
public:
    SimPdhLibrary(SimWorld& world, SimTraffic& traffic, const NameTable& names)
        : world_(world), traffic_(traffic), names_(names) {}
    ~SimPdhLibrary() override {
        if (traffic_.tracePdh) world_.Trace("pdh free");
    }

    bool HasEntryPoint(std::string_view name) override {
        const auto& missing = traffic_.pdhMissingEntries;
        // The list names what is missing, so an empty list means that every entry point is found.
        const bool found = std::find(missing.begin(), missing.end(), name) == missing.end();
        if (traffic_.tracePdh) world_.Trace("pdh bind " + std::string(name) + (found ? "" : " missing"));
        return found;
    }

    std::int32_t LookupPerfNameByIndex(std::uint32_t index, std::uint32_t capacity, std::string& name) override {
        std::int32_t rc = 0;
        // Three indexes are known; another one gives nullptr, which ends up as the same status as
        // a forced lookup failure.
        const char* found = index == 906   ? names_.object
                            : index == 874 ? names_.received
                            : index == 872 ? names_.sent
                                           : nullptr;
        // The null test has to come first, because building a string_view from nullptr is
        // undefined. The + 1 counts the terminating zero: "RAS Total" has 9 characters and needs a
        // capacity of 10. On failure `name` is left untouched.
        if (world_.Failing("pdh-lookup") || found == nullptr) {
            rc = PDH_CSTATUS_NO_OBJECT;
        } else if (std::string_view(found).size() + 1 > capacity) {
            rc = PDH_INSUFFICIENT_BUFFER;
        } else {
            name = found;
        }
        return Done("PdhLookupPerfNameByIndexA " + std::to_string(index), rc);
    }

    std::int32_t ValidatePath(std::string_view path) override {
        std::int32_t rc = 0;
        // A forced failure reports a missing object, while a path that matches neither counter
        // reports a missing counter, so a trace shows which of the two happened.
        if (world_.Failing("pdh-validate")) {
            rc = PDH_CSTATUS_NO_OBJECT;
        } else if (!DirectionOf(path)) {
            rc = PDH_CSTATUS_NO_COUNTER;
        }
        return Done("PdhValidatePathA " + Quote(path), rc);
    }

    std::int32_t OpenQuery(PdhQuery& query) override {
        std::int32_t rc = PDH_MEMORY_ALLOCATION_FAILURE;
        if (!world_.Failing("pdh-open")) {
            query = PdhQuery{nextQuery_++};
            // The map serves as a set of open queries: indexing creates the entry, and its int
            // value is not used.
            queries_[query];
            rc = 0;
        }
        return Done("PdhOpenQueryA", rc, query.value());
    }

    std::int32_t AddCounter(PdhQuery query, std::string_view path, PdhCounter& counter) override {
        std::int32_t rc = 0;
        const std::optional<Direction> direction = DirectionOf(path);
        // The handle is judged before the path, so a closed query with a bad path reports the
        // invalid handle.
        if (queries_.count(query) == 0) {
            rc = PDH_INVALID_HANDLE;
        } else if (world_.Failing("pdh-add") || !direction) {
            rc = PDH_CSTATUS_NO_COUNTER;
        } else {
            counter = PdhCounter{nextCounter_++};
            // The reading starts empty, so asking for a value before the first collection returns
            // PDH_INVALID_DATA.
            counters_[counter] = Counter{query, *direction, std::nullopt};
        }
        // On failure `counter` still holds whatever the caller had in it, so 0 is passed instead,
        // and Done leaves a zero handle out of the trace.
        return Done("PdhAddCounterA " + std::to_string(query.value()) + " " + Quote(path), rc,
                    rc == 0 ? counter.value() : 0);
    }

    std::int32_t CollectQueryData(PdhQuery query) override {
        std::int32_t rc = 0;
        if (queries_.count(query) == 0) {
            rc = PDH_INVALID_HANDLE;
        } else {
            // Two passes keep a collection all or nothing. If either direction is set to fail, the
            // second pass is skipped and both counters keep their earlier readings.
            for (auto& [handle, c] : counters_) {
                if (c.query != query) continue;
                const bool received = c.direction == Direction::Received;
                if (world_.Failing(received ? "pdh-collect-received" : "pdh-collect-sent")) rc = PDH_NO_DATA;
            }
            if (rc == 0) {
                for (auto& [handle, c] : counters_) {
                    if (c.query != query) continue;
                    // Copies the reading with its fraction, so 1234.9 stays 1234.9 here. Changes
                    // to the link's counters show up at the next collection.
                    c.reading = c.direction == Direction::Received ? traffic_.received.reading : traffic_.sent.reading;
                }
            }
        }
        return Done("PdhCollectQueryData " + std::to_string(query.value()), rc);
    }

    std::int32_t GetFormattedCounterValue(PdhCounter counter, std::uint32_t format, double& value) override {
        std::int32_t rc = 0;
        auto it = counters_.find(counter);
        if (it == counters_.end()) {
            // The tests run from handle to format to reading, and the empty-reading test is what
            // allows the dereference below. `value` is written only on success.
            rc = PDH_INVALID_HANDLE;
        } else if (format != PDH_FMT_DOUBLE || !it->second.reading ||
                   world_.Failing(it->second.direction == Direction::Received ? "pdh-value-received"
                                                                              : "pdh-value-sent")) {
            rc = PDH_INVALID_DATA;
        } else {
            value = *it->second.reading;
        }
        return Done("PdhGetFormattedCounterValue " + std::to_string(counter.value()), rc);
    }

    std::int32_t CloseQuery(PdhQuery query) override {
        std::int32_t rc = PDH_INVALID_HANDLE;
        if (queries_.erase(query) != 0) {
            // The query's counters go with it, so their handles are invalid from here on. Handle
            // numbers only count up, so an old one does not come to mean a newer counter. Closing
            // the same query twice returns PDH_INVALID_HANDLE.
            std::erase_if(counters_, [&](const auto& entry) { return entry.second.query == query; });
            rc = 0;
        }
        return Done("PdhCloseQuery " + std::to_string(query.value()), rc);
    }

private:
    struct Counter {
        PdhQuery query;
        Direction direction;
        std::optional<double> reading;  // as of the query's last collection
    };

    // The whole path must match exactly, as in \RAS Total\Bytes Received. With the Russian table
    // in use, that English path finds nothing.
    std::optional<Direction> DirectionOf(std::string_view path) const {
        const std::string object = std::string("\\") + names_.object + "\\";
        if (path == object + names_.received) return Direction::Received;
        if (path == object + names_.sent) return Direction::Sent;
        return std::nullopt;
    }

    // Passes the status through unchanged, so each method can end in one return that also traces.
    // A handle of 0 means there is none to show; the first opened query traces as "pdh
    // PdhOpenQueryA = 0 1".
    std::int32_t Done(const std::string& call, std::int32_t rc, std::uint32_t handle = 0) {
        if (traffic_.tracePdh) {
            world_.Trace("pdh " + call + " = " + std::to_string(rc) +
                         (handle != 0 ? " " + std::to_string(handle) : ""));
        }
        return rc;
    }

    SimWorld& world_;
    SimTraffic& traffic_;
    // A reference, not a copy: it must refer to a table that outlives the library, as the two
    // file-level constants do.
    const NameTable& names_;
    std::map<PdhQuery, int> queries_;
    std::map<PdhCounter, Counter> counters_;
    std::uint32_t nextQuery_ = 1;
    // Counters start at 257 and queries at 1, which makes the two easy to tell apart in a trace.
    std::uint32_t nextCounter_ = 0x101;
};

}  // namespace

// Returns nullptr when the library is absent or made to fail. The file name is traced but does not
// affect the outcome. The language is read once, here, so a later locale command does not rename
// the counters of a library already loaded.
std::unique_ptr<PdhLibrary> SimPdhLoader::Load(std::string_view fileName) {
    const bool present = traffic_.pdhPresent && !world_.Failing("pdh-library");
    if (traffic_.tracePdh) world_.Trace("pdh load " + Quote(fileName) + (present ? "" : " missing"));
    if (!present) return nullptr;
    const NameTable& names = system_.language == Language::Russian ? kRussian : kEnglish;
    return std::make_unique<SimPdhLibrary>(world_, traffic_, names);
}

}  // namespace nubo::sim
