// Scenario commands for the files the program writes: the connection log.
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"

namespace nubo::sim {

void RegisterLogCommands(Scenario& scenario) {
    // readonly PATH [TEXT]: the file exists (with TEXT, or as it is) and cannot be opened for writing.
    scenario.Register("readonly", [](Scenario& s, const auto& w) {
        const std::string& path = s.Word(w, 1);
        if (s.Failed()) return;
        SimFiles& files = s.Sim().files;
        std::string& content = files.files[path];
        if (w.size() > 2) content = w[2];
        files.readOnly.insert(path);
    });
}

}  // namespace nubo::sim
