#pragma once
// NetworkManager (and ModemManager for modems) on the system bus, through sd-bus: the dial-up
// style connections it owns, their state, their saved profiles, dial and hang-up. State is read
// when asked (at the connection check), each property once and again only after the service
// reports a change; dial and hang-up are sent without waiting, and their refusals are kept until
// the next read.
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/BusPropertyCache.h"
#include "resources/Language.h"

struct sd_bus;
struct sd_bus_slot;

namespace nubo::linux_platform {

// States of an active connection.
inline constexpr std::uint32_t kNmActivating = 1;
inline constexpr std::uint32_t kNmActivated = 2;

// A VPN's IP interface is its tunnel, and its device the one it runs over.
struct NmActive {
    std::string path;                       // the active connection
    std::string id;                         // the connection's name ("Mobile LTE")
    std::string type;                       // "gsm", "vpn", ...
    std::uint32_t state = 0;                // kNmActivating, kNmActivated, ...
    std::string ipInterface;                // the interface whose counters are read; empty while there is none yet
    std::string deviceName;                 // the modem's manufacturer and model, else the device's interface name
    std::optional<std::uint64_t> speedBps;  // ModemManager's bearer or access-technology rate, where it gives one
};

struct NmSaved {
    std::string id;
    std::string path;
};

// The connection types watched: the dial-up style ones and those named in `extraTypes`
// (comma-separated, as NUBO_NM_TYPES gives them).
std::vector<std::string> WatchedNmTypes(std::string_view extraTypes);

class NetworkManager {
public:
    // `language`: of the texts that tell the user what NetworkManager refused.
    NetworkManager(std::vector<std::string> types, Language language);
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // The watched active connections now; empty without a system bus or NetworkManager on it.
    std::vector<NmActive> Active();
    // The saved connections of the watched types.
    std::vector<NmSaved> Saved();
    // Start a hang-up or a dial and return at once; false when NetworkManager cannot be asked.
    bool Deactivate(const std::string& activePath, const std::string& name);
    bool Activate(const std::string& connectionPath, const std::string& name);
    // The refusals answered since the last call, each a text for the user with NetworkManager's own words.
    std::vector<std::string> TakeErrors();

    // A dial or hang-up waiting for its answer.
    struct Pending {
        std::vector<std::string>* errors = nullptr;
        sd_bus_slot* slot = nullptr;
        std::string what;  // the start of the user's text
        bool done = false;
    };

private:
    // The bus with NetworkManager on it, or nullptr.
    sd_bus* Bus();
    bool Watched(const std::string& type, const std::string& connectionPath);
    bool Call(const char* method, const std::string& first, const std::string& what);
    void Process();

    std::vector<std::string> types_;
    Language language_;
    sd_bus* bus_ = nullptr;
    BusPropertyCache cache_;
    std::list<Pending> pending_;
    std::vector<std::string> errors_;
};

}  // namespace nubo::linux_platform
