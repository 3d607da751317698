/*
 * Keeps a list of fake dial-up links that the program queries and hangs up through the service
 * calls while a scenario edits the same list by name. The program identifies a link by handle, and
 * the scenario by its name. Most service calls first ask the world whether a named failure is
 * switched on, which lets a test force the error path without touching the links.
 */
#include "platform/sim/SimRas.h"

#include <algorithm>

#include "platform/WinTypes.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {

constexpr std::uint32_t kRasFailure = 600;  // PENDING, as good as any refusal

bool SimRas::LibraryPresent() {
    return !world_.Failing("ras-library");
}

std::uint32_t SimRas::EnumConnections(std::size_t capacity, std::vector<RasConnection>& out) {
    out.clear();
    if (world_.Failing("enum")) return kRasFailure;
    // Capacity counts entries, and the answer is all or nothing: three links with room for two
    // return the error and leave the list empty.
    if (links_.size() > capacity) return ERROR_BUFFER_TOO_SMALL;
    for (const SimLink& l : links_) out.push_back(RasConnection{l.handle, l.name, "modem", l.device});
    return 0;
}

std::uint32_t SimRas::GetConnectStatus(RasConn handle, RasConnStatus& out) {
    if (world_.Failing("status")) return kRasFailure;
    for (const SimLink& l : links_) {
        if (l.handle == handle) {
            out = RasConnStatus{l.state, 0, "modem", l.device};
            return 0;
        }
    }
    return ERROR_INVALID_HANDLE;
}

std::uint32_t SimRas::HangUp(RasConn handle) {
    auto it = std::find_if(links_.begin(), links_.end(), [&](const SimLink& l) { return l.handle == handle; });
    if (it == links_.end()) return ERROR_INVALID_HANDLE;
    // The trace comes before the failure check, so a refused hang-up is still logged, and its link
    // stays in the list.
    world_.Trace("hangup " + Quote(it->name));
    if (world_.Failing("hangup")) return kRasFailure;
    links_.erase(it);
    return 0;
}

std::uint32_t SimRas::EnumEntries(std::size_t capacity, std::vector<std::string>& names) {
    names.clear();
    if (world_.Failing("entries")) return kRasFailure;
    if (phoneBook.size() > capacity) return ERROR_BUFFER_TOO_SMALL;
    names = phoneBook;
    return 0;
}

void SimRas::AddLink(const std::string& name, const std::string& device, std::uint32_t state) {
    // Handles count up from 0x1000 and are not reused after a link goes, so a stale handle finds
    // nothing.
    links_.push_back(SimLink{RasConn{nextHandle_++}, name, device, state});
}

bool SimRas::SetState(const std::string& name, std::uint32_t state) {
    for (SimLink& l : links_) {
        // Names need not be unique; the first link added under the name is the one changed.
        if (l.name == name) {
            l.state = state;
            return true;
        }
    }
    return false;
}

bool SimRas::Remove(const std::string& name) {
    auto it = std::find_if(links_.begin(), links_.end(), [&](const SimLink& l) { return l.name == name; });
    if (it == links_.end()) return false;
    links_.erase(it);
    return true;
}

}  // namespace nubo::sim
