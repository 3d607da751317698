#pragma once
// The real Linux services behind the non-window ports: links from sysfs, pppd and NetworkManager, counters, the
// per-user store, autostart, sound, program starts, help, files and the local address.
#include <memory>

#include "platform/Clock.h"
#include "platform/Compose.h"
#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/HostInfo.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/PerfData.h"
#include "platform/RasService.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "platform/SystemInfo.h"
#include "platform/Telephony.h"

namespace nubo::linux_platform {

// Where the services look; tests point them at fixture trees.
struct LinuxRoots {
    std::string sys = "/sys";
    std::string proc = "/proc";
    std::string run = "/run";
    std::string etcPpp = "/etc/ppp";
};

class LinuxServices {
public:
    virtual ~LinuxServices() = default;
    virtual Clock& clock() = 0;
    virtual SystemInfo& system() = 0;
    virtual Registry& registry() = 0;
    virtual RasService& ras() = 0;
    virtual Sound& sound() = 0;
    virtual Launcher& launcher() = 0;
    virtual Help& help() = 0;
    virtual HostInfo& host() = 0;
    virtual Files& files() = 0;
    virtual PdhLoader& pdh() = 0;
    virtual TapiLoader& tapi() = 0;
    // Where the services show what the user must know (NetworkManager refusing a dial or hang-up).
    virtual void SetMessageBoxes(MessageBoxes& boxes) = 0;
};

// `argv` as main received it: the command line and the arguments come from it.
std::unique_ptr<LinuxServices> MakeLinuxServices(int argc, char** argv, const LinuxRoots& roots = {});

// The machine's services as the services half of a Platform.
inline ServiceSet ServiceHalf(LinuxServices& s) {
    return ServiceSet{&s.clock(), &s.system(), &s.registry(), &s.ras(), &s.sound(), &s.launcher(),
                      &s.help(),  &s.host(),   &s.files(),    &s.pdh(), &s.tapi()};
}

}  // namespace nubo::linux_platform
