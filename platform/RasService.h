#pragma once
// The remote-access service: the list of live connections, their state, hang-up and the phone book.
// Results: 0 on success, an error code otherwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handle.h"

namespace nubo {

using RasConn = Handle<struct RasConnKind>;

struct RasConnection {
    RasConn handle;
    std::string entryName;   // at most 256 characters
    std::string deviceType;  // at most 16
    std::string deviceName;  // at most 128
};

struct RasConnStatus {
    std::uint32_t state = 0;  // RASCS_*
    std::uint32_t error = 0;
    std::string deviceType;
    std::string deviceName;
};

class RasService {
public:
    virtual ~RasService() = default;

    // Whether the remote-access library is installed at all.
    virtual bool LibraryPresent() = 0;
    // Lists the connections into room for `capacity` records. More connections than that
    // fail with ERROR_BUFFER_TOO_SMALL and list nothing.
    virtual std::uint32_t EnumConnections(std::size_t capacity, std::vector<RasConnection>& out) = 0;
    virtual std::uint32_t GetConnectStatus(RasConn handle, RasConnStatus& out) = 0;
    // Starts the hang-up and returns without waiting for it to end.
    virtual std::uint32_t HangUp(RasConn handle) = 0;
    // Entry names of the default phone book, room for `capacity` records.
    virtual std::uint32_t EnumEntries(std::size_t capacity, std::vector<std::string>& names) = 0;
};

}  // namespace nubo
