/*
 * Ties sd-bus messages, slots and errors to C++ scopes, so that an early return releases them too.
 */
#pragma once
// Owners of sd-bus handles.
#include <systemd/sd-bus.h>

#include <memory>

namespace nubo::linux_platform {

struct BusMessageUnref {
    void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
using BusMessage = std::unique_ptr<sd_bus_message, BusMessageUnref>;

struct BusSlotUnref {
    void operator()(sd_bus_slot* s) const { sd_bus_slot_unref(s); }
};
using BusSlot = std::unique_ptr<sd_bus_slot, BusSlotUnref>;

class BusError {
public:
    BusError() = default;
    ~BusError() { sd_bus_error_free(&error_); }
    // A copy would share the strings that sd_bus_error_free releases, and both destructors would
    // free them.
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    sd_bus_error* Get() { return &error_; }

private:
    sd_bus_error error_{nullptr, nullptr, 0};  // SD_BUS_ERROR_NULL, without its C compound literal
};

}  // namespace nubo::linux_platform
