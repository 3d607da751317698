#pragma once
// The connection log that the monitor's settings name.
#include <ostream>
#include <string>

namespace nubo::report {

// log_file under the settings key of the store in `storeFolder` (the monitor's own store code and
// value rules), else the built-in default; relative paths stay relative to the working directory.
std::string SettingsLogFile(const std::string& storeFolder, std::ostream& warnings);

}  // namespace nubo::report
