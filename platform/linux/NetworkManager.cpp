/*
 * Talks to NetworkManager and ModemManager over the system bus to list active and saved dial-up
 * style connections, and to start or stop them. The public methods first go through Bus(), which
 * opens or reopens the connection, handles waiting messages and checks that NetworkManager is
 * there; TakeErrors works with whatever bus exists. Property reads share a cache tied to that
 * connection, while saved settings are fetched by direct calls. Activate and Deactivate return at
 * once; their refusals gather in a list as later calls process the bus, until TakeErrors empties
 * it. Nothing here runs on its own, so answers wait for the next call.
 */
#include "platform/linux/NetworkManager.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <map>

#include "platform/linux/AccessTechnology.h"
#include "platform/linux/SdBus.h"
#include "platform/linux/SystemBusAddress.h"

namespace nubo::linux_platform {
namespace {

constexpr const char* kNm = "org.freedesktop.NetworkManager";
constexpr const char* kNmPath = "/org/freedesktop/NetworkManager";
constexpr const char* kNmSettingsPath = "/org/freedesktop/NetworkManager/Settings";
constexpr const char* kNmActiveIface = "org.freedesktop.NetworkManager.Connection.Active";
constexpr const char* kNmDeviceIface = "org.freedesktop.NetworkManager.Device";
constexpr const char* kNmIp4ConfigIface = "org.freedesktop.NetworkManager.IP4Config";
constexpr const char* kNmIp6ConfigIface = "org.freedesktop.NetworkManager.IP6Config";
constexpr const char* kNmSettingsIface = "org.freedesktop.NetworkManager.Settings";
constexpr const char* kNmConnectionIface = "org.freedesktop.NetworkManager.Settings.Connection";
constexpr const char* kMm = "org.freedesktop.ModemManager1";
constexpr const char* kMmModemPrefix = "/org/freedesktop/ModemManager1/Modem/";
constexpr const char* kMmModemIface = "org.freedesktop.ModemManager1.Modem";
constexpr const char* kMmBearerIface = "org.freedesktop.ModemManager1.Bearer";
// A service that does not answer must not hold up the connection check for long.
constexpr std::uint64_t kCallTimeoutUsec = 500'000;
// Five minutes, for the asynchronous calls alone; GetSettings and ListConnections go by the half
// second set on the bus.
constexpr std::uint64_t kAnswerTimeoutUsec = 300'000'000;

// The bus with NetworkManager on it and the property values kept from it.
struct Peer {
    // Borrowed from NetworkManager, like the cache; a Peer is made for one pass and must not be
    // kept after the bus is reopened.
    sd_bus* bus;
    BusPropertyCache& cache;
};

BusMessage GetProperty(Peer bus, const char* service, const std::string& path, const char* iface, const char* name,
                       const char* type) {
    return bus.cache.Get(bus.bus, service, path, iface, name, type);
}

// A property of type s or o.
std::string Text(Peer bus, const char* service, const std::string& path, const char* iface, const char* name,
                 char type = 's') {
    // The one type letter serves both as the signature asked for and as the type read, so the two
    // cannot disagree. A missing or unreadable property gives an empty string. The returned copy
    // matters because `value` points into the reply, which is released on return.
    const char signature[2] = {type, '\0'};
    const BusMessage reply = GetProperty(bus, service, path, iface, name, signature);
    const char* value = nullptr;
    if (!reply || sd_bus_message_read_basic(reply.get(), type, &value) < 0 || value == nullptr) return {};
    return value;
}

// Gives nullopt on failure, so a caller can tell an unread property from a real 0.
std::optional<std::uint32_t> Number(Peer bus, const char* service, const std::string& path, const char* iface,
                                    const char* name) {
    const BusMessage reply = GetProperty(bus, service, path, iface, name, "u");
    std::uint32_t value = 0;
    if (!reply || sd_bus_message_read_basic(reply.get(), 'u', &value) < 0) return std::nullopt;
    return value;
}

// Reads an array of object paths from where `m` stands.
std::vector<std::string> ReadPaths(sd_bus_message* m) {
    std::vector<std::string> out;
    if (sd_bus_message_enter_container(m, SD_BUS_TYPE_ARRAY, "o") < 0) return out;
    const char* path = nullptr;
    // The read gives 0 at the end of the array and a negative number on an error. Both end the
    // loop, and the paths gathered until then are returned.
    while (sd_bus_message_read_basic(m, 'o', &path) > 0) {
        // On the bus "/" stands for "no object", so it must not be looked up as one.
        if (path != nullptr && std::string_view(path) != "/") out.emplace_back(path);
    }
    sd_bus_message_exit_container(m);
    return out;
}

std::vector<std::string> Paths(Peer bus, const char* service, const std::string& path, const char* iface,
                               const char* name) {
    const BusMessage reply = GetProperty(bus, service, path, iface, name, "ao");
    return reply ? ReadPaths(reply.get()) : std::vector<std::string>{};
}

// The entries of an a{sv} whose value is a string or an unsigned 64-bit number, from where `m` stands.
void ReadDictionary(sd_bus_message* m, const std::string& prefix, std::map<std::string, std::string>& strings,
                    std::map<std::string, std::uint64_t>* numbers) {
    // Adds to the maps without clearing them, which lets Settings gather several groups into one
    // map. With the prefix "connection." the key "id" is stored as "connection.id".
    if (sd_bus_message_enter_container(m, SD_BUS_TYPE_ARRAY, "{sv}") < 0) return;
    while (sd_bus_message_enter_container(m, SD_BUS_TYPE_DICT_ENTRY, "sv") > 0) {
        const char* key = nullptr;
        char type = 0;
        const char* contents = nullptr;
        // For a variant, the peek puts the signature of the value inside it into `contents`, so
        // the branches below can choose before reading.
        if (sd_bus_message_read_basic(m, 's', &key) < 0 || sd_bus_message_peek_type(m, &type, &contents) < 0) break;
        const std::string name = prefix + (key != nullptr ? key : "");
        if (contents != nullptr && std::string_view(contents) == "s") {
            const char* value = nullptr;
            if (sd_bus_message_read(m, "v", "s", &value) >= 0 && value != nullptr) strings[name] = value;
        } else if (contents != nullptr && std::string_view(contents) == "t" && numbers != nullptr) {
            std::uint64_t value = 0;
            if (sd_bus_message_read(m, "v", "t", &value) >= 0) (*numbers)[name] = value;
        } else {
            // Values of other types still have to be consumed: an entry cannot be left before it
            // is read to its end, and the next one would not be reached. 64-bit numbers come here
            // too when `numbers` is null.
            sd_bus_message_skip(m, "v");
        }
        sd_bus_message_exit_container(m);
    }
    sd_bus_message_exit_container(m);
}

// The string settings of a saved connection, as "group.key".
std::map<std::string, std::string> Settings(sd_bus* bus, const std::string& path) {
    // The reply nests groups, each with its own dictionary; they are flattened into one map. A
    // failed call gives an empty map, so a lookup then yields an empty string, just as for a
    // missing key. The cache is not used here, so each call is a round trip on the bus.
    std::map<std::string, std::string> out;
    BusError error;
    sd_bus_message* raw = nullptr;
    if (sd_bus_call_method(bus, kNm, path.c_str(), kNmConnectionIface, "GetSettings", error.Get(), &raw, "") < 0) {
        return out;
    }
    // Takes over the raw reply so that each later return releases it.
    const BusMessage reply(raw);
    sd_bus_message* m = reply.get();
    if (sd_bus_message_enter_container(m, SD_BUS_TYPE_ARRAY, "{sa{sv}}") < 0) return out;
    while (sd_bus_message_enter_container(m, SD_BUS_TYPE_DICT_ENTRY, "sa{sv}") > 0) {
        const char* group = nullptr;
        if (sd_bus_message_read_basic(m, 's', &group) < 0) break;
        ReadDictionary(m, std::string(group != nullptr ? group : "") + ".", out, nullptr);
        sd_bus_message_exit_container(m);
    }
    return out;
}

// The addresses of an IP4Config or IP6Config object (its AddressData).
std::vector<std::string> Addresses(Peer bus, const std::string& config, const char* iface) {
    std::vector<std::string> out;
    // An object without a configuration reports "/", which has nothing to read.
    if (config.empty() || config == "/") return out;
    const BusMessage reply = GetProperty(bus, kNm, config, iface, "AddressData", "aa{sv}");
    if (!reply || sd_bus_message_enter_container(reply.get(), SD_BUS_TYPE_ARRAY, "a{sv}") < 0) return out;
    for (;;) {
        // A fresh map for each address, so that an element without an "address" entry cannot show
        // the one before it.
        std::map<std::string, std::string> strings;
        char type = 0;
        // ReadDictionary reports no end or failure, so the loop looks ahead itself and stops when
        // no further array follows.
        if (sd_bus_message_peek_type(reply.get(), &type, nullptr) <= 0 || type != SD_BUS_TYPE_ARRAY) break;
        ReadDictionary(reply.get(), "", strings, nullptr);
        if (!strings["address"].empty()) out.push_back(strings["address"]);
    }
    return out;
}

// A plugin VPN's tunnel: NetworkManager lists it as a device of its own (not one the VPN runs over)
// whose IP configuration holds the VPN's addresses. The VPN's configuration and the device's are
// different objects, so the addresses, not the paths, tie them together.
std::string VpnTunnel(Peer bus, const std::string& active, const std::vector<std::string>& baseDevices) {
    struct Family {
        const char* property;
        const char* iface;
    };
    const Family families[] = {{"Ip4Config", kNmIp4ConfigIface}, {"Ip6Config", kNmIp6ConfigIface}};
    for (const Family& family : families) {
        const std::string config = Text(bus, kNm, active, kNmActiveIface, family.property, 'o');
        const std::vector<std::string> addresses = Addresses(bus, config, family.iface);
        if (addresses.empty()) continue;
        for (const std::string& device : Paths(bus, kNm, kNmPath, kNm, "Devices")) {
            // The devices under the VPN are left out first, so a shared address cannot make one of
            // them pass for the tunnel.
            if (std::find(baseDevices.begin(), baseDevices.end(), device) != baseDevices.end()) continue;
            const std::string own = Text(bus, kNm, device, kNmDeviceIface, family.property, 'o');
            // When both name the same configuration object, its addresses are already at hand and
            // need no second read.
            const std::vector<std::string> held = own == config ? addresses : Addresses(bus, own, family.iface);
            const bool holds = std::any_of(held.begin(), held.end(), [&](const std::string& a) {
                return std::find(addresses.begin(), addresses.end(), a) != addresses.end();
            });
            if (holds) return Text(bus, kNm, device, kNmDeviceIface, "IpInterface");
        }
    }
    return {};
}

// The modem's name and its rate from ModemManager: its bearer's, else its access technology's.
void DescribeModem(Peer bus, const std::string& modem, NmActive& active) {
    const std::string manufacturer = Text(bus, kMm, modem, kMmModemIface, "Manufacturer");
    const std::string model = Text(bus, kMm, modem, kMmModemIface, "Model");
    std::string name = manufacturer;
    // The blank goes in only between two parts: "Foo" and "M2" give "Foo M2", and a model alone
    // gets no leading blank.
    if (!model.empty()) name += (name.empty() ? "" : " ") + model;
    // With neither part known, the device name the caller has set stays.
    if (!name.empty()) active.deviceName = name;
    for (const std::string& bearer : Paths(bus, kMm, modem, kMmModemIface, "Bearers")) {
        const BusMessage reply = GetProperty(bus, kMm, bearer, kMmBearerIface, "Stats", "a{sv}");
        if (!reply) continue;
        std::map<std::string, std::string> strings;
        std::map<std::string, std::uint64_t> numbers;
        ReadDictionary(reply.get(), "", strings, &numbers);
        const auto down = numbers.find("downlink-speed");
        // A bearer with no rate or a rate of 0 is passed over for the next. The first positive
        // rate wins and skips the estimate below.
        if (down != numbers.end() && down->second > 0) {
            active.speedBps = down->second;
            return;
        }
    }
    if (const auto technologies = Number(bus, kMm, modem, kMmModemIface, "AccessTechnologies")) {
        active.speedBps = AccessTechnologySpeedBps(*technologies);
    }
}

// Called from within sd_bus_process with the Pending entry that Call registered. It marks the
// entry as done and leaves the removal to Process, since the slot is still in use while this runs.
// A call that times out arrives here as an error reply too.
int OnReply(sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    auto* pending = static_cast<NetworkManager::Pending*>(userdata);
    pending->done = true;
    if (sd_bus_message_is_method_error(reply, nullptr) > 0) {
        const sd_bus_error* error = sd_bus_message_get_error(reply);
        std::string text = pending->what;
        // The message is optional in a bus error, so the error's name takes its place when there
        // is none.
        if (error != nullptr) text += error->message != nullptr ? error->message : error->name;
        pending->errors->push_back(std::move(text));
    }
    return 0;
}

}  // namespace

// Adds the comma-separated words to the built-in types, trimming blanks and dropping empty and
// repeated words: "wifi-p2p, gsm,," adds just "wifi-p2p".
std::vector<std::string> WatchedNmTypes(std::string_view extraTypes) {
    std::vector<std::string> types = {"gsm", "cdma", "pppoe", "bluetooth", "vpn", "wireguard"};
    while (!extraTypes.empty()) {
        const std::size_t comma = extraTypes.find(',');
        std::string_view word = extraTypes.substr(0, comma);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (!word.empty() && std::find(types.begin(), types.end(), word) == types.end()) types.emplace_back(word);
        // Must leave here after the last word: npos plus one wraps to 0, so nothing would be
        // removed and the loop would not end.
        if (comma == std::string_view::npos) break;
        extraTypes.remove_prefix(comma + 1);
    }
    return types;
}

NetworkManager::NetworkManager(std::vector<std::string> types, Language language)
    : types_(std::move(types)), language_(language) {}

NetworkManager::~NetworkManager() {
    // Releasing a slot cancels its callback, which would otherwise write to a Pending entry that
    // is gone. The slots and the cache go before the bus they belong to.
    for (Pending& p : pending_) sd_bus_slot_unref(p.slot);
    cache_.Reset();
    if (bus_ != nullptr) sd_bus_flush_close_unref(bus_);
}

// Returns the open bus, or null when there is no bus or NetworkManager is not on it. In the second
// case bus_ stays open, so a later call needs no new connection to notice the service starting. A
// lost connection is cleaned up and reopened within the same call.
sd_bus* NetworkManager::Bus() {
    if (bus_ != nullptr && sd_bus_is_open(bus_) <= 0) {
        // The bus went away: refusals still pending will never come.
        for (Pending& p : pending_) sd_bus_slot_unref(p.slot);
        pending_.clear();
        // Values kept from the old connection may have changed unseen, so they must not answer
        // reads on the new one.
        cache_.Reset();
        sd_bus_flush_close_unref(bus_);
        bus_ = nullptr;
    }
    if (bus_ == nullptr) {
        // Asked at every check: where the bus's socket file is missing, no connection is tried.
        if (!SystemBusMayBeThere()) return nullptr;
        sd_bus* bus = nullptr;
        if (sd_bus_open_system(&bus) < 0) return nullptr;
        // Set before the bus is used, so that the blocking calls made on it are bound by the short
        // limit.
        sd_bus_set_method_call_timeout(bus, kCallTimeoutUsec);
        bus_ = bus;
        // Subscribed before the first read, so that no change goes unseen.
        cache_.Watch(bus_, {kNm, kMm});
    }
    // Messages that have already arrived are handled before the owner is asked for and before
    // callers read properties.
    Process();
    if (!cache_.HasOwner(bus_, kNm)) return nullptr;
    return bus_;
}

void NetworkManager::Process() {
    // Each pass handles at most one step, so it repeats until nothing is waiting or an error comes
    // back. It does not wait for new messages.
    while (bus_ != nullptr && sd_bus_process(bus_, nullptr) > 0) {
    }
    // Finished entries are removed here, once no callback is running. erase gives the next
    // position, so the iterator moves on by itself only for entries still waiting.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->done) {
            sd_bus_slot_unref(it->slot);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

// Uses bus_ directly, so Bus() must have succeeded before. The type list is checked first, which
// spares the settings call for other types.
bool NetworkManager::Watched(const std::string& type, const std::string& connectionPath) {
    if (std::find(types_.begin(), types_.end(), type) == types_.end()) return false;
    // Of the Bluetooth profiles only dial-up networking is a dial-up link.
    if (type == "bluetooth") return Settings(bus_, connectionPath)["bluetooth.type"] == "dun";
    return true;
}

// Builds one entry per watched active connection from cached properties. An empty list can mean
// that nothing is connected or that NetworkManager cannot be reached.
std::vector<NmActive> NetworkManager::Active() {
    std::vector<NmActive> out;
    if (Bus() == nullptr) return out;
    const Peer bus{bus_, cache_};
    for (const std::string& path : Paths(bus, kNm, kNmPath, kNm, "ActiveConnections")) {
        NmActive active;
        active.path = path;
        active.type = Text(bus, kNm, path, kNmActiveIface, "Type");
        const std::string connection = Text(bus, kNm, path, kNmActiveIface, "Connection", 'o');
        // Decided before the remaining reads, so connections that are not watched cost no further
        // properties.
        if (!Watched(active.type, connection)) continue;
        active.id = Text(bus, kNm, path, kNmActiveIface, "Id");
        // An unreadable state becomes 0, NetworkManager's own value for an unknown state.
        active.state = Number(bus, kNm, path, kNmActiveIface, "State").value_or(0);
        const std::vector<std::string> devices = Paths(bus, kNm, path, kNmActiveIface, "Devices");
        const bool vpn = active.type == "vpn";
        if (!devices.empty()) {
            // The first device alone supplies the names, even if the connection lists more.
            const std::string& device = devices.front();
            active.ipInterface = Text(bus, kNm, device, kNmDeviceIface, "IpInterface");
            active.deviceName = Text(bus, kNm, device, kNmDeviceIface, "Interface");
            // For a mobile modem this is the modem's ModemManager path, which leads to its maker,
            // model and rate. DescribeModem comes after deviceName is set, because it replaces
            // that name when it finds a better one.
            const std::string udi = Text(bus, kNm, device, kNmDeviceIface, "Udi");
            if (udi.starts_with(kMmModemPrefix)) DescribeModem(bus, udi, active);
        }
        // A VPN's devices are the ones it runs over: its counters are its tunnel's, once it has one.
        if (vpn) active.ipInterface = VpnTunnel(bus, path, devices);
        // The name falls back in steps: the device's interface or modem name, then for a VPN its
        // service type, then the IP interface.
        if (vpn && active.deviceName.empty()) active.deviceName = Settings(bus_, connection)["vpn.service-type"];
        if (active.deviceName.empty()) active.deviceName = active.ipInterface;
        out.push_back(std::move(active));
    }
    return out;
}

std::vector<NmSaved> NetworkManager::Saved() {
    std::vector<NmSaved> out;
    sd_bus* bus = Bus();
    if (bus == nullptr) return out;
    BusError error;
    sd_bus_message* raw = nullptr;
    if (sd_bus_call_method(bus, kNm, kNmSettingsPath, kNmSettingsIface, "ListConnections", error.Get(), &raw, "") < 0) {
        return out;
    }
    const BusMessage reply(raw);
    for (const std::string& path : ReadPaths(reply.get())) {
        std::map<std::string, std::string> settings = Settings(bus, path);
        // The reference stays valid although the lookups below may insert keys, because a std::map
        // does not move its elements.
        const std::string& type = settings["connection.type"];
        if (std::find(types_.begin(), types_.end(), type) == types_.end()) continue;
        // The same dial-up rule as in Watched, applied to settings already fetched so that no
        // second call is needed.
        if (type == "bluetooth" && settings["bluetooth.type"] != "dun") continue;
        // A connection without a name is left out.
        if (!settings["connection.id"].empty()) out.push_back(NmSaved{settings["connection.id"], path});
    }
    return out;
}

// True means that the request was queued for sending, not that NetworkManager agreed. A refusal
// turns up later in TakeErrors, with `what` in front of it.
bool NetworkManager::Call(const char* method, const std::string& first, const std::string& what) {
    sd_bus* bus = Bus();
    if (bus == nullptr) return false;
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(bus, &raw, kNm, kNmPath, kNm, method) < 0) return false;
    const BusMessage call(raw);
    const bool activate = std::string_view(method) == "ActivateConnection";
    // Activation takes a connection, a device and a specific object; "/" for the last two leaves
    // the choice to NetworkManager. Deactivation takes the active connection's path alone.
    const int appended = activate ? sd_bus_message_append(call.get(), "ooo", first.c_str(), "/", "/")
                                  : sd_bus_message_append(call.get(), "o", first.c_str());
    if (appended < 0) return false;
    // The entry has to exist before the call, since its address goes to OnReply and its slot is
    // filled in by the call. It must stay at that address until the answer is handled, so pending_
    // may not move its elements.
    Pending& pending = pending_.emplace_back();
    pending.errors = &errors_;
    pending.what = what;
    // The answer may wait for the user at an authentication dialog: a long limit, and no waiting here.
    if (sd_bus_call_async(bus, &pending.slot, call.get(), OnReply, &pending, kAnswerTimeoutUsec) < 0) {
        // No callback was registered, so the entry just added would otherwise wait for ever.
        pending_.pop_back();
        return false;
    }
    // Sends the request now, since the next processing of the bus may be some time away.
    sd_bus_flush(bus);
    return true;
}

// Takes the path of the active connection, where Activate takes that of the saved one. For
// "Office" a refusal reads: NetworkManager could not hang up "Office":, then an empty line and the
// error text.
bool NetworkManager::Deactivate(const std::string& activePath, const std::string& name) {
    const char* text = language_ == Language::Russian ? "NetworkManager не смог разорвать соединение \""
                                                      : "NetworkManager could not hang up \"";
    return Call("DeactivateConnection", activePath, text + name + "\":\n\n");
}

bool NetworkManager::Activate(const std::string& connectionPath, const std::string& name) {
    const char* text = language_ == Language::Russian ? "NetworkManager не смог установить соединение \""
                                                      : "NetworkManager could not dial \"";
    return Call("ActivateConnection", connectionPath, text + name + "\":\n\n");
}

// Handles waiting answers first, without opening a bus for it. The swap leaves errors_ empty, so
// each refusal is handed out once; those gathered before a lost connection are still delivered.
std::vector<std::string> NetworkManager::TakeErrors() {
    if (bus_ != nullptr) Process();
    std::vector<std::string> out;
    out.swap(errors_);
    return out;
}

}  // namespace nubo::linux_platform
