#pragma once
// Runs the whole program on the simulated platform, driven by a scenario.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/linux/LinuxServices.h"

namespace nubo {

// Prints one trace line per visible effect to `trace` and problems with the script to `errors`.
// Returns 0 when the script ran to its end or the program ended, 2 for a bad script.
// Relative host paths in the script (`file-from`) are taken from `folder` (empty: the working folder).
int RunScenario(std::string_view script, std::ostream& trace, std::ostream& errors, std::string_view folder = {});

namespace sim {
class SimPlatform;
}

// The window side of the simulated platform (dialogs, message boxes, tray, menus, hot keys) with
// the real services for everything else; `sound`, `launcher` and `help` stand in for the real ones.
Platform MixPlatform(sim::SimPlatform& ui, linux_platform::LinuxServices& real, Sound& sound, Launcher& launcher,
                     Help& help);

struct LiveOptions {
    int seconds = 10;
    std::string script;  // input and time commands after `start`; empty runs just `start`
    linux_platform::LinuxRoots roots;
    std::string programName = "nubo-sim";
    std::vector<std::string> programArguments;  // what the program sees as its command line
    // After each connection check, a line "counters RX TX" with the raw totals that the
    // performance-data port reads at that moment.
    bool traceCounters = false;
};

// A counter the performance-data port delivers as a double, as a whole count for the trace: NaN and
// values below zero are 0, values at or above 2^64 are the largest count (a plain conversion of
// those is undefined).
std::uint64_t TraceCount(double value);

// Runs the program for `options.seconds` of real time on the real links, printing the same trace
// as RunScenario. Returns 0 at the end, 2 for a bad script.
int RunLive(const LiveOptions& options, std::ostream& trace, std::ostream& errors);

}  // namespace nubo
