#pragma once
// nubo-report as a function of its command line and surroundings, so that tests run it whole.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "logread/CivilTime.h"
#include "resources/Language.h"

namespace nubo::report {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUnreadable = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOverLimit = 3;

struct ReportContext {
    Language language = Language::English;
    std::string storeFolder;  // the monitor's settings folder, $XDG_CONFIG_HOME/nubo
    const logread::LocalZone* zone = nullptr;
    std::istream* standardInput = nullptr;
    // --show: the folder the page is written to, and how it is opened.
    std::string pageFolder;
    std::function<bool(const std::string& path)> openPage;
};

int RunReport(const std::vector<std::string>& args, const ReportContext& context, std::ostream& out, std::ostream& err);

}  // namespace nubo::report
