/*
 * Checks that the binding loads its library lazily and only once, and looks up each entry point
 * once, whatever the outcome. A counting loader hands out a counting library, and both write to
 * one Counts object owned by the test. CallAll runs every operation through the binding, and
 * repeating it shows whether a failed load or lookup is remembered. An operation that cannot be
 * reached must give LINEERR_OPERATIONUNAVAIL without a call into the library.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "monitor/TapiBinding.h"
#include "platform/WinTypes.h"

namespace nubo {
namespace {

// Counts how often the library is loaded and each entry point looked up; every operation succeeds.
struct Counts {
    int loads = 0;
    // Keyed by entry-point name, so a repeated lookup shows as a count above 1.
    std::map<std::string, int> lookups;
    int calls = 0;
};

class CountingLibrary : public TapiLibrary {
public:
    // Counts is held by reference because the binding owns the library, and the test still needs
    // the numbers. Tests declare it first, so it outlives both loader and binding.
    CountingLibrary(Counts& counts, std::set<std::string> missing) : counts_(counts), missing_(std::move(missing)) {}
    bool HasEntryPoint(std::string_view name) override {
        // Counted before the answer, so lookups of missing entry points show up too.
        ++counts_.lookups[std::string(name)];
        return missing_.count(std::string(name)) == 0;
    }
    std::int32_t LineInitialize(LineApp& app, std::string_view, std::uint32_t& devices) override {
        app = LineApp{9};
        devices = 1;
        return Call();
    }
    std::int32_t LineNegotiateAPIVersion(LineApp, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t&,
                                         std::uint32_t&) override {
        return Call();
    }
    std::int32_t LineGetDevCaps(LineApp, std::uint32_t, std::uint32_t, std::uint32_t, LineDevCaps&) override {
        return Call();
    }
    std::int32_t LineOpen(LineApp, std::uint32_t, LineHandle&, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t) override {
        return Call();
    }
    std::int32_t LineGetNewCalls(LineHandle, std::uint32_t, std::uint32_t, LineCallList&) override { return Call(); }
    std::int32_t LineGetCallInfo(CallHandle, LineCallInfo&) override { return Call(); }
    std::int32_t LineShutdown(LineApp) override { return Call(); }

private:
    // Every operation ends here, so calls grows only when the binding really reached the library.
    std::int32_t Call() {
        ++counts_.calls;
        return 0;
    }
    Counts& counts_;
    std::set<std::string> missing_;
};

class CountingLoader : public TapiLoader {
public:
    CountingLoader(Counts& counts, bool present, std::set<std::string> missing = {})
        : counts_(counts), present_(present), missing_(std::move(missing)) {}
    std::unique_ptr<TapiLibrary> Load(std::string_view fileName) override {
        ++counts_.loads;
        EXPECT_EQ(fileName, "TAPI32.DLL");
        // A null result stands for a library that is not installed; the attempt has already been
        // counted.
        if (!present_) return nullptr;
        return std::make_unique<CountingLibrary>(counts_, missing_);
    }

private:
    Counts& counts_;
    bool present_;
    std::set<std::string> missing_;
};

// Calls every operation once and gives their results, in the order of their entry-point names.
std::map<std::string, std::int32_t> CallAll(TapiBinding& tapi) {
    LineApp app;
    std::uint32_t count = 0;
    std::uint32_t agreed = 0;
    std::uint32_t extension = 0;
    LineHandle line;
    LineDevCaps caps;
    LineCallList list;
    LineCallInfo info;
    // A braced list is evaluated from left to right, so LineInitialize fills app before the later
    // operations use it.
    return {
        {"lineInitialize", tapi.LineInitialize(app, "Nubo", count)},
        {"lineNegotiateAPIVersion", tapi.LineNegotiateAPIVersion(app, 0, 0x20002, 0x20002, agreed, extension)},
        {"lineGetDevCapsA", tapi.LineGetDevCaps(app, 0, 0x20002, 0, caps)},
        {"lineOpenA", tapi.LineOpen(app, 0, line, 0x20002, 0, 1, 0)},
        {"lineGetNewCalls", tapi.LineGetNewCalls(line, 0, 1, list)},
        {"lineGetCallInfoA", tapi.LineGetCallInfo(CallHandle{1}, info)},
        {"lineShutdown", tapi.LineShutdown(app)},
    };
}

TEST(TapiBinding, AMissingLibraryIsLoadedOnceAndEveryOperationIsUnavailable) {
    Counts counts;
    CountingLoader loader(counts, false);
    TapiBinding tapi(loader);
    EXPECT_EQ(counts.loads, 0);  // nothing happens before the first operation
    // Three rounds make 21 operations, yet the one failed load must serve them all.
    for (int round = 0; round < 3; ++round) {
        for (const auto& [name, result] : CallAll(tapi)) EXPECT_EQ(result, LINEERR_OPERATIONUNAVAIL) << name;
    }
    EXPECT_EQ(counts.loads, 1);
    EXPECT_EQ(counts.calls, 0);
}

TEST(TapiBinding, EachEntryPointIsLookedUpOnceAndAMissingOneStaysUnavailable) {
    Counts counts;
    CountingLoader loader(counts, true, {"lineGetCallInfoA", "lineOpenA"});
    TapiBinding tapi(loader);
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, result] : CallAll(tapi)) {
            const bool missing = name == "lineGetCallInfoA" || name == "lineOpenA";
            EXPECT_EQ(result, missing ? LINEERR_OPERATIONUNAVAIL : 0) << name;
        }
    }
    EXPECT_EQ(counts.loads, 1);
    // Seven operations less the two missing ones leave 5 calls a round, over 2 rounds.
    EXPECT_EQ(counts.calls, 2 * 5);
    // All seven names are looked up, the two missing ones included.
    ASSERT_EQ(counts.lookups.size(), 7u);
    for (const auto& [name, times] : counts.lookups) EXPECT_EQ(times, 1) << name;
}

}  // namespace
}  // namespace nubo
