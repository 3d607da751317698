#pragma once
// Runs the main window itself on the simulated platform, so a test can look at its members
// after a scenario ran.
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/MonitorDlg.h"
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"

namespace nubo::test {

class MainWindowRun {
public:
    // Runs `script` (setup commands, then optionally commands after an implicit start).
    explicit MainWindowRun(std::string_view setup, std::string_view afterStart = {});

    sim::SimPlatform& Sim() { return sim_; }
    CMonitorDlg& Dialog() { return *dialog_; }
    std::vector<std::string> TraceLines() const;
    const std::string& Errors() const { return errorText_; }

private:
    std::ostringstream trace_;
    std::ostringstream errors_;
    sim::SimPlatform sim_{trace_};
    sim::Scenario scenario_{sim_, errors_};
    std::unique_ptr<CMonitorDlg> dialog_;
    std::string errorText_;
};

}  // namespace nubo::test
