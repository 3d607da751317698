#pragma once
// Runs the whole program on the simulated platform, driven by a scenario.
#include <ostream>
#include <string_view>

namespace nubo {

// Prints one trace line per visible effect to `trace` and problems with the script to `errors`.
// Returns 0 when the script ran to its end or the program ended, 2 for a bad script.
// Relative host paths in the script (`file-from`) are taken from `folder` (empty: the working folder).
int RunScenario(std::string_view script, std::ostream& trace, std::ostream& errors, std::string_view folder = {});

}  // namespace nubo
