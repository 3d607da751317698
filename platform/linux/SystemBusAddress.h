#pragma once
// Whether a system bus can be there at all, told without connecting: the program asks at every
// connection check, and on a machine without a bus a connection attempt costs ten system calls.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nubo::linux_platform {

// The socket files of a D-Bus address list (DBUS_SYSTEM_BUS_ADDRESS; empty: the default system
// bus). Nothing when an address is of a kind that has no file to look for (an abstract socket,
// TCP, a launched process): then only connecting tells.
std::optional<std::vector<std::string>> BusSocketFiles(std::string_view addresses);

// False only when every address of the system bus is a socket file that does not exist.
bool SystemBusMayBeThere();

}  // namespace nubo::linux_platform
