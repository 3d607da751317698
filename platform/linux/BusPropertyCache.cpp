/*
 * Serves D-Bus property reads from kept reply messages, so a repeated read costs no round trip.
 * Watch installs match rules whose handlers run while the bus is processed and erase whatever a
 * signal may have made stale; Get and HasOwner store answers only while those subscriptions stand.
 * Reads and handlers share the maps without a lock, so both belong on one thread.
 */
#include "platform/linux/BusPropertyCache.h"

namespace nubo::linux_platform {
namespace {

// Bounds the values kept should a service drop objects without saying so.
constexpr std::size_t kMaxValues = 4096;

// Neither object paths nor interface names can hold a newline, so a prefix that ends in one
// matches whole parts: "/m/1\n" does not reach the keys of "/m/10".
std::string Key(const std::string& path, const char* iface, const char* name) {
    return path + '\n' + iface + '\n' + name;
}

}  // namespace

void BusPropertyCache::Watch(sd_bus* bus, const std::vector<const char*>& services) {
    Reset();
    bool all = true;
    // The handlers get this object as their userdata, so it has to outlive the slots.
    auto add = [&](const std::string& rule, sd_bus_message_handler_t handler) {
        sd_bus_slot* slot = nullptr;
        if (sd_bus_add_match(bus, &slot, rule.c_str(), handler, this) < 0) {
            all = false;
            return;
        }
        slots_.emplace_back(slot);
    };
    for (const char* service : services) {
        const std::string sender = std::string("type='signal',sender='") + service + "',";
        add(sender + "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged'", OnPropertiesChanged);
        add(sender + "interface='org.freedesktop.DBus.ObjectManager',member='InterfacesRemoved'", OnInterfacesRemoved);
        add(std::string("type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                        "member='NameOwnerChanged',arg0='") +
                service + "'",
            OnOwnerChanged);
    }
    // A missing subscription would leave values that never change: then nothing is kept.
    watching_ = all;
    // The rules that did succeed are dropped too, as their handlers would have nothing to keep
    // current.
    if (!all) slots_.clear();
}

void BusPropertyCache::Reset() {
    slots_.clear();
    values_.clear();
    owners_.clear();
    watching_ = false;
}

// The returned message is the kept one, not a copy, and has a single read position: another Get of
// the same property rewinds it for earlier holders as well.
BusMessage BusPropertyCache::Get(sd_bus* bus, const char* service, const std::string& path, const char* iface,
                                 const char* name, const char* type) {
    const std::string key = Key(path, iface, name);
    const auto kept = values_.find(key);
    if (kept != values_.end()) {
        sd_bus_message* m = kept->second.get();
        // Earlier readers left the position anywhere, so it goes back to the start and enters the
        // variant again. A value of another type than asked for fails here and is read anew.
        if (sd_bus_message_rewind(m, 1) >= 0 && sd_bus_message_enter_container(m, 'v', type) > 0) {
            return BusMessage(sd_bus_message_ref(m));
        }
        values_.erase(kept);
    }
    BusError error;
    sd_bus_message* reply = nullptr;
    if (sd_bus_get_property(bus, service, path.c_str(), iface, name, error.Get(), &reply, type) < 0) return nullptr;
    if (watching_) {
        // Messages already handed out survive this, since their holders have their own references.
        if (values_.size() >= kMaxValues) values_.clear();
        values_[key] = BusMessage(sd_bus_message_ref(reply));
    }
    return BusMessage(reply);
}

bool BusPropertyCache::HasOwner(sd_bus* bus, const char* service) {
    const auto kept = owners_.find(service);
    if (kept != owners_.end()) return kept->second;
    BusError error;
    sd_bus_message* raw = nullptr;
    if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                           error.Get(), &raw, "s", service) < 0) {
        // A failed call is not remembered, so the next one asks the bus again.
        return false;
    }
    const BusMessage reply(raw);
    int owned = 0;
    if (sd_bus_message_read_basic(reply.get(), 'b', &owned) < 0) return false;
    if (watching_) owners_[service] = owned != 0;
    return owned != 0;
}

void BusPropertyCache::Drop(const std::string& prefix) {
    // The map is sorted, so the keys with this prefix follow one another from here.
    auto it = values_.lower_bound(prefix);
    while (it != values_.end() && it->first.starts_with(prefix)) it = values_.erase(it);
}

int BusPropertyCache::OnPropertiesChanged(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    auto* self = static_cast<BusPropertyCache*>(userdata);
    const char* path = sd_bus_message_get_path(m);
    const char* iface = nullptr;
    if (path == nullptr || sd_bus_message_read_basic(m, 's', &iface) < 0 || iface == nullptr) {
        // Without a path and an interface nothing tells which values are stale, so all of them go.
        self->values_.clear();
        return 0;
    }
    // Every property of the interface, changed or not: the values come with the next read.
    self->Drop(std::string(path) + '\n' + iface + '\n');
    return 0;
}

int BusPropertyCache::OnInterfacesRemoved(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    auto* self = static_cast<BusPropertyCache*>(userdata);
    const char* path = nullptr;
    if (sd_bus_message_read_basic(m, 'o', &path) < 0 || path == nullptr) {
        self->values_.clear();
        return 0;
    }
    // The removed object is named by the signal's argument; the message's own path is that of the
    // object manager. Its values go for every interface, listed as removed or not.
    self->Drop(std::string(path) + '\n');
    return 0;
}

int BusPropertyCache::OnOwnerChanged(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    auto* self = static_cast<BusPropertyCache*>(userdata);
    const char* name = nullptr;
    if (sd_bus_message_read_basic(m, 's', &name) >= 0 && name != nullptr) self->owners_.erase(name);
    // A service that comes back may reuse its object paths for other objects.
    self->values_.clear();
    return 0;
}

}  // namespace nubo::linux_platform
