#pragma once
// Properties of a few services on one bus, read once and kept until the service says they changed:
// its PropertiesChanged and InterfacesRemoved signals drop what they name, and a new owner of the
// service's name drops everything. Without those signals (the bus refused the subscription) every
// read goes to the service.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/linux/SdBus.h"

namespace nubo::linux_platform {

class BusPropertyCache {
public:
    BusPropertyCache() = default;
    BusPropertyCache(const BusPropertyCache&) = delete;
    BusPropertyCache& operator=(const BusPropertyCache&) = delete;

    // Subscribes on `bus` to the signals of `services` (well-known names); before any read.
    void Watch(sd_bus* bus, const std::vector<const char*>& services);
    // Forgets the values and the subscriptions, before the bus is closed.
    void Reset();
    // The property's reply, standing at the value inside its variant as sd_bus_get_property leaves
    // it; nullptr when it cannot be read.
    BusMessage Get(sd_bus* bus, const char* service, const std::string& path, const char* iface, const char* name,
                   const char* type);
    // Whether `service` has an owner on the bus.
    bool HasOwner(sd_bus* bus, const char* service);
    std::size_t Size() const { return values_.size(); }

private:
    static int OnPropertiesChanged(sd_bus_message* m, void* userdata, sd_bus_error* error);
    static int OnInterfacesRemoved(sd_bus_message* m, void* userdata, sd_bus_error* error);
    static int OnOwnerChanged(sd_bus_message* m, void* userdata, sd_bus_error* error);
    void Drop(const std::string& prefix);

    std::map<std::string, BusMessage> values_;  // "path\niface\nname" -> its reply
    std::map<std::string, bool> owners_;
    std::vector<BusSlot> slots_;
    bool watching_ = false;
};

}  // namespace nubo::linux_platform
