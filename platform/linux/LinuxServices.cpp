/*
 * Builds the Linux services as members of one object and hands them out by reference through the
 * abstract interface. Environment settings, the program path and the root folders are read once,
 * in the constructor, and shape the members from then on. NetworkManager feeds the link watch, and
 * the registry, dialling, host address and counter services all share that one watch. The member
 * order therefore matters: whatever is passed to another member has to be declared before it.
 */
#include "platform/linux/LinuxServices.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/linux/CanberraSound.h"
#include "platform/linux/DialRouter.h"
#include "platform/linux/LinuxCounters.h"
#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/LinuxRas.h"
#include "platform/linux/LinuxRegistry.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/SysFiles.h"
#include "platform/linux/ToolsFile.h"
#include "platform/linux/UserStore.h"

#ifndef NUBO_GUIDE_DIR
#define NUBO_GUIDE_DIR ""
#endif

namespace nubo::linux_platform {
namespace {

// Tries the kernel's link to the running program first, since argv[0] may be a bare name or a
// relative path. With neither at hand the name is "nubo", so the result is not empty unless
// argv[0] itself is.
std::string ProgramPath(const LinuxRoots& roots, int argc, char** argv) {
    const std::string self = ReadLinkTarget(roots.proc + "/self/exe");
    if (!self.empty()) return self;
    return argc > 0 && argv[0] != nullptr ? std::string(argv[0]) : std::string("nubo");
}

// A variable set to the empty string counts as unset and gives the fallback.
std::string EnvOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? std::string(value) : fallback;
}

// The kernel's notifications speak of the system's own interfaces only.
std::unique_ptr<LinkChanges> ChangesFor(const LinuxRoots& roots) {
    // The paths are compared as text: "/sys" gets the kernel's notifications, but a fixture
    // folder, or even "/sys/", gets null.
    if (roots.sys != LinuxRoots{}.sys) return nullptr;
    return std::make_unique<NetlinkLinkChanges>();
}

// Pidfds speak of the system's own processes only.
std::unique_ptr<PidFileChanges> RunChangesFor(const LinuxRoots& roots) {
    // The decision rests on the proc root, though the folder handed on is the run root.
    if (roots.proc != LinuxRoots{}.proc) return nullptr;
    return std::make_unique<InotifyPidFileChanges>(roots.run);
}

class Services : public LinuxServices {
public:
    Services(int argc, char** argv, const LinuxRoots& roots)
        : nm_(WatchedNmTypes(EnvOr("NUBO_NM_TYPES", "")), LanguageFromEnvironment()),
          links_(LinkScanner(roots, ParseLinkList(EnvOr("NUBO_LINKS", ""))), ChangesFor(roots), &nm_,
                 RunChangesFor(roots)),
          system_(ProgramPath(roots, argc, argv), Arguments(argc, argv), EnvOr("NUBO_FAMILY", "nt") == "consumer"),
          registry_(DefaultRegistryPaths(), links_, std::cerr),
          ras_(links_),
          programs_(LoadToolTable(ConfigHome(), std::cerr)),
          launcher_(programs_, links_),
          help_(GuideFolders(EnvOr("NUBO_HELP_DIR", ""), ProgramPath(roots, argc, argv), NUBO_GUIDE_DIR,
                             NUBO_SOURCE_GUIDE_DIR),
                LanguageFromEnvironment()),
          host_(links_),
          pdh_(links_, LanguageFromEnvironment()),
          tapi_(links_) {}

    Clock& clock() override { return clock_; }
    SystemInfo& system() override { return system_; }
    Registry& registry() override { return registry_; }
    RasService& ras() override { return ras_; }
    Sound& sound() override { return sound_; }
    Launcher& launcher() override { return launcher_; }
    Help& help() override { return help_; }
    HostInfo& host() override { return host_; }
    Files& files() override { return files_; }
    PdhLoader& pdh() override { return pdh_; }
    TapiLoader& tapi() override { return tapi_; }
    void SetMessageBoxes(MessageBoxes& boxes) override { links_.SetMessageBoxes(&boxes, system_.ApplicationTitle()); }

private:
    // Starts at 1 to leave out the program name; an argc of 0 or 1 gives an empty list.
    static std::vector<std::string> Arguments(int argc, char** argv) {
        std::vector<std::string> out;
        for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
        return out;
    }

    // Members are built from the top down and destroyed from the bottom up, so nm_ outlives
    // links_, and links_ outlives the services that refer to it. The same holds for programs_ and
    // launcher_.
    NetworkManager nm_;
    LinkWatch links_;
    LinuxClock clock_;
    LinuxSystemInfo system_;
    LinuxRegistry registry_;
    LinuxRas ras_;
    CanberraSound sound_;
    LinuxLauncher programs_;
    DialRouter launcher_;
    LinuxHelp help_;
    LinuxHostInfo host_;
    LinuxFiles files_;
    LinuxPdhLoader pdh_;
    LinuxTapiLoader tapi_;
};

}  // namespace

// The returned object owns the services; references from its accessors end with it.
std::unique_ptr<LinuxServices> MakeLinuxServices(int argc, char** argv, const LinuxRoots& roots) {
    return std::make_unique<Services>(argc, argv, roots);
}

}  // namespace nubo::linux_platform
