#include "platform/linux/LinuxRas.h"

#include <signal.h>
// This C library's header lacks the C++ linkage markers.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>

#include "platform/WinTypes.h"

namespace nubo::linux_platform {
namespace {

constexpr std::uint32_t kErrorInvalidHandle = 6;   // ERROR_INVALID_HANDLE
constexpr std::uint32_t kErrorCannotHangUp = 668;  // ERROR_NO_CONNECTION

// Sends SIGTERM to `pid` only while it is still the pppd that was checked: the pidfd pins the
// process, so a pid reused between the check and the signal is never hit.
bool SignalPppd(const LinkScanner& scanner, const Link& link) {
    const int pidfd = ::pidfd_open(link.pppdPid, 0);
    if (pidfd < 0) return false;
    UniqueFd holder(pidfd);
    if (scanner.VerifiedPppd(link) != link.pppdPid) return false;
    return ::pidfd_send_signal(pidfd, SIGTERM, nullptr, 0) == 0;
}

}  // namespace

bool LinuxRas::LibraryPresent() {
    return links_.Scanner().NetClassReadable();
}

std::uint32_t LinuxRas::EnumConnections(std::size_t capacity, std::vector<RasConnection>& out) {
    out.clear();
    const std::vector<Link>& links = links_.Refresh();
    if (links.size() > capacity) return ERROR_BUFFER_TOO_SMALL;
    for (const Link& link : links) {
        out.push_back(RasConnection{RasConn{link.handle}, link.entryName, link.deviceType, link.deviceName});
    }
    // After the list is taken, so that a check while a box is open finds it whole.
    links_.ShowErrors();
    return 0;
}

std::uint32_t LinuxRas::GetConnectStatus(RasConn handle, RasConnStatus& out) {
    const Link* link = links_.Find(handle.value());
    if (link == nullptr) return kErrorInvalidHandle;
    // 0 is RASCS_OpenPort: any state other than connected or disconnected reads as connecting.
    out = RasConnStatus{link->connected ? RASCS_Connected : 0u, 0, link->deviceType, link->deviceName};
    return 0;
}

std::uint32_t LinuxRas::HangUp(RasConn handle) {
    const Link* link = links_.Find(handle.value());
    if (link == nullptr) return kErrorInvalidHandle;
    if (!link->nmActive.empty()) {
        return links_.Nm() != nullptr && links_.Nm()->Deactivate(link->nmActive, link->entryName) ? 0
                                                                                                  : kErrorCannotHangUp;
    }
    if (link->pppdPid <= 0 || !SignalPppd(links_.Scanner(), *link)) return kErrorCannotHangUp;
    return 0;
}

std::uint32_t LinuxRas::EnumEntries(std::size_t capacity, std::vector<std::string>& names) {
    names = links_.Scanner().PeerNames();
    // NetworkManager's saved connections follow the peers, a name listed once.
    if (links_.Nm() != nullptr) {
        for (const NmSaved& saved : links_.Nm()->Saved()) {
            if (std::find(names.begin(), names.end(), saved.id) == names.end()) names.push_back(saved.id);
        }
    }
    if (names.size() > capacity) {
        names.clear();
        return ERROR_BUFFER_TOO_SMALL;
    }
    return 0;
}

}  // namespace nubo::linux_platform
