/*
 * Runs the program once on the simulated platform. The script is loaded and its setup done before
 * the program object exists, and the closing trace line is written after that object is gone.
 */
#include "programs/harness/Harness.h"

#include <string>

#include "app/MonitorApp.h"
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"

namespace nubo {

int RunScenario(std::string_view script, std::ostream& trace, std::ostream& errors, std::string_view folder) {
    sim::SimPlatform sim(trace);
    sim::Scenario scenario(sim, errors);
    scenario.SetFolder(std::string(folder));
    if (!scenario.Load(script) || !scenario.RunSetup()) return 2;
    {
        CMonitorApp app(sim.Ports());
        app.InitInstance();
    }
    if (scenario.Failed()) return 2;
    sim.world.Trace("exit 0");
    return 0;
}

}  // namespace nubo
