/*
 * Sorts launch requests by their argument vector alone: DialEntry extracts an entry name, and an
 * empty result means an ordinary program. An entry is then checked against the peers directory
 * before the saved NetworkManager connections, so a pppd peer wins over a connection with the same
 * name.
 */
#include "platform/linux/DialRouter.h"

#include <algorithm>

#include "platform/linux/RegFile.h"

namespace nubo::linux_platform {
namespace {

// The entry name of a dial request, empty for any other request.
std::string DialEntry(const std::vector<std::string>& argv) {
    if (argv.size() != 3) return {};
    const bool rasphone = SameName(argv[0], "rasphone") && argv[1] == "-d";
    const bool rundll = SameName(argv[0], "rundll") && SameName(argv[1], "rnaui.dll,RnaDial");
    return rasphone || rundll ? argv[2] : std::string();
}

}  // namespace

bool DialRouter::Start(const LaunchRequest& request) {
    const std::string entry = DialEntry(request.argv);
    NetworkManager* nm = links_.Nm();
    if (!entry.empty() && nm != nullptr) {
        const std::vector<std::string> peers = links_.Scanner().PeerNames();
        if (std::find(peers.begin(), peers.end(), entry) == peers.end()) {
            for (const NmSaved& saved : nm->Saved()) {
                // The first saved connection with this id settles the request: a false result from
                // Activate is returned too, without trying the launcher.
                if (saved.id == entry) return nm->Activate(saved.path, saved.id);
            }
        }
    }
    return programs_.Start(request);
}

}  // namespace nubo::linux_platform
