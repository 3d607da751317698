#pragma once
// The dial commands of the menu ("rasphone -d NAME", "rundll rnaui.dll,RnaDial NAME") for an entry
// that is a NetworkManager connection, and not a pppd peer, go to NetworkManager; every other
// request goes to the tool table's launcher.
#include "platform/Launcher.h"
#include "platform/linux/Links.h"

namespace nubo::linux_platform {

class DialRouter : public Launcher {
public:
    DialRouter(Launcher& programs, LinkWatch& links) : programs_(programs), links_(links) {}
    bool Start(const LaunchRequest& request) override;

private:
    Launcher& programs_;
    LinkWatch& links_;
};

}  // namespace nubo::linux_platform
