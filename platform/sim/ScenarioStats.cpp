// Scenario commands for the link's statistics: raw counters, connect speed, the dynamic statistics
// branch, the performance-data library and the telephony service.
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"

namespace nubo::sim {
namespace {

// A whole number (exact up to 2^64 - 1) or a decimal reading such as 1234.9.
std::optional<SimCounter> ParseCounter(Scenario& s, const std::string& word) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    std::uint64_t whole = 0;
    // Whole numbers are tried first because a double is exact only up to 2^53: 9007199254740993
    // keeps its value in the integer, while the reading beside it rounds to 9007199254740992.
    // Requiring ptr == last stops "1234.9" from being accepted as 1234.
    if (auto [ptr, ec] = std::from_chars(first, last, whole); ec == std::errc() && ptr == last && !word.empty()) {
        return SimCounter{whole, static_cast<double>(whole)};
    }
    double reading = 0;
    // Takes fractions and whole numbers too large for 64 bits. "1234.9" gives the counter 1234 and
    // the reading 1234.9. The remainder by 2^64 brings a large reading back into range before the
    // cast, which would otherwise be undefined: 18446744073709551616 gives the counter 0 and keeps
    // its full reading. The >= 0 test turns away negative numbers and NaN.
    if (auto [ptr, ec] = std::from_chars(first, last, reading); ec == std::errc() && ptr == last && reading >= 0) {
        // The registry's counters are whole bytes; only the performance data sees the fraction.
        return SimCounter{static_cast<std::uint64_t>(std::trunc(std::fmod(reading, 18446744073709551616.0))), reading};
    }
    s.Fail("'" + word + "' is not a counter value");
    return std::nullopt;
}

// The key names match by exact case; another spelling fails the script and yields no key.
std::optional<SimTraffic::BranchKey> ParseBranchKey(Scenario& s, const std::string& word) {
    if (word == "PerfStats") return SimTraffic::BranchKey::PerfStats;
    if (word == "StartSrv") return SimTraffic::BranchKey::StartSrv;
    if (word == "StatData") return SimTraffic::BranchKey::StatData;
    s.Fail("perfstats missing|present PerfStats|StartSrv|StatData");
    return std::nullopt;
}

// tapi device I ...: one line device's behaviour.
void SetLineDevice(Scenario& s, const std::vector<std::string>& w) {
    SimTraffic& traffic = s.Sim().traffic;
    const long long index = s.Number(w, 2);
    const std::string& what = s.Word(w, 3);
    if (s.Failed()) return;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. The list is filled by "tapi devices N", so that command has to come before this one.
    if (index < 0 || static_cast<std::size_t>(index) >= traffic.lineDevices.size()) {
        return s.Fail("no line device " + std::to_string(index) + " (see 'tapi devices N')");
    }
    SimLineDevice& device = traffic.lineDevices[static_cast<std::size_t>(index)];
    if (what == "version") {
        const std::string& v = s.Word(w, 4);
        if (v != "none" && v != "2.2") return s.Fail("tapi device I version none|2.2");
        device.supports22 = v == "2.2";
    } else if (what == "call") {
        const std::string& rate = s.Word(w, 4);
        if (s.Failed()) return;
        SimCall call;
        // "null" keeps the default handle and rate of SimCall and takes no number from
        // NextCallHandle. For other words the rate is read again from the same position, this time
        // as a number.
        if (rate != "null") {
            call.handle = traffic.NextCallHandle();
            call.rate = static_cast<std::uint32_t>(s.Number(w, 4));
        }
        if (w.size() > 5) {
            if (w[5] != "info-fails") return s.Fail("tapi device I call RATE|null [info-fails]");
            call.infoFails = true;
        }
        // Added last, so a bad option returns before a half-described call reaches the list.
        // Repeating the command gives the device several calls, in script order.
        device.calls.push_back(call);
    } else if (what == "link") {
        // There is no command here to clear this flag or the failure flags below; "tapi devices N"
        // resets them by putting new devices in place of the old.
        device.followsLink = true;
    } else if (what == "calllist-bytes") {
        device.callListBytes = static_cast<std::uint32_t>(s.Number(w, 4));
    } else if (what == "caps-bytes") {
        device.capsBytes = static_cast<std::uint32_t>(s.Number(w, 4));
    } else if (what == "fail") {
        const std::string& op = s.Word(w, 4);
        if (op == "open") {
            device.openFails = true;
        } else if (op == "caps") {
            device.capsFail = true;
        } else if (op == "calls") {
            device.callsFail = true;
        } else {
            s.Fail("tapi device I fail open|caps|calls");
        }
    } else {
        s.Fail("tapi device I version|call|link|calllist-bytes|caps-bytes|fail ...");
    }
}

}  // namespace

void RegisterStatsCommands(Scenario& scenario) {
    scenario.Register("counters", [](Scenario& s, const auto& w) {
        // Both values must parse before SetCounters runs, so a bad second value leaves the
        // previous pair in place instead of changing one half.
        const auto received = ParseCounter(s, s.Word(w, 1));
        if (!received) return;
        const auto sent = ParseCounter(s, s.Word(w, 2));
        if (sent) s.Sim().traffic.SetCounters(*received, *sent);
    });
    scenario.Register("speed", [](Scenario& s, const auto& w) {
        const long long bps = s.Number(w, 1);
        if (!s.Failed()) s.Sim().traffic.SetSpeed(static_cast<std::uint32_t>(bps));
    });
    scenario.Register("providers", [](Scenario& s, const auto& w) {
        // The names after the command word replace the earlier list, and their order is kept; with
        // no names the list is empty.
        s.Sim().traffic.SetProviders(std::vector<std::string>(w.begin() + 1, w.end()));
    });
    scenario.Register("counter-provider", [](Scenario& s, const auto& w) {
        const std::string& name = s.Word(w, 1);
        // "none" is passed on as an empty name.
        if (!s.Failed()) s.Sim().traffic.SetCounterProvider(name == "none" ? std::string() : name);
    });
    scenario.Register("perfstats", [](Scenario& s, const auto& w) {
        const std::string& state = s.Word(w, 1);
        if (s.Failed()) return;
        if (state != "missing" && state != "present") return s.Fail("perfstats missing|present KEY");
        // One setter serves both words: "present" passes true, and "missing", the only other word
        // let through above, passes false.
        if (auto key = ParseBranchKey(s, s.Word(w, 2))) s.Sim().traffic.SetKeyPresent(*key, state == "present");
    });
    scenario.Register("pdh", [](Scenario& s, const auto& w) {
        SimTraffic& traffic = s.Sim().traffic;
        const std::string& op = s.Word(w, 1);
        if (op == "missing" || op == "present") {
            // Consulted when the library is loaded, so "pdh missing" affects the next load; a
            // library object already handed out keeps working.
            traffic.pdhPresent = op == "present";
        } else if (op == "without") {
            // Entries add up over the script and no command here takes one off. The library
            // searches the list at each HasEntryPoint call, so an addition also counts for a
            // library already loaded.
            traffic.pdhMissingEntries.push_back(s.Word(w, 2));
        } else {
            s.Fail("pdh missing|present|without ENTRY");
        }
    });
    scenario.Register("tapi", [](Scenario& s, const auto& w) {
        SimTraffic& traffic = s.Sim().traffic;
        const std::string& op = s.Word(w, 1);
        if (op == "missing" || op == "present") {
            traffic.tapiPresent = op == "present";
        } else if (op == "without") {
            traffic.tapiMissingEntries.push_back(s.Word(w, 2));
        } else if (op == "devices") {
            const long long count = s.Number(w, 2);
            if (s.Failed()) return;
            // Bounds the count before it becomes a vector size; a negative one would turn into a
            // huge allocation.
            if (count < 0 || count > 1000) return s.Fail("tapi devices 0..1000");
            // Replaces the whole list, so settings and calls given to earlier devices are lost.
            // Commands of the form "tapi device I" belong after this one.
            traffic.lineDevices.assign(static_cast<std::size_t>(count), SimLineDevice{});
        } else if (op == "device") {
            SetLineDevice(s, w);
        } else {
            s.Fail("tapi missing|present|without ENTRY|devices N|device I ...");
        }
    });
    scenario.Register("trace", [](Scenario& s, const auto& w) {
        const std::string& what = s.Word(w, 1);
        if (what == "pdh") {
            // Tracing can be switched on but not off from a script. The pdh flag is read at each
            // call, so it takes effect even for a library loaded earlier.
            s.Sim().traffic.tracePdh = true;
        } else if (what == "tapi") {
            s.Sim().traffic.traceTapi = true;
        } else {
            s.Fail("trace pdh|tapi");
        }
    });
}

}  // namespace nubo::sim
