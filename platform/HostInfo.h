#pragma once
#include <string>

namespace nubo {

// Name resolution of the local host.
class HostInfo {
public:
    virtual ~HostInfo() = default;
    // The first IPv4 address of this host's name, dotted; empty when it cannot be found.
    virtual std::string LocalAddress() = 0;
};

}  // namespace nubo
