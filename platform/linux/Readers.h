#pragma once
// Readers of the text that sysfs, procfs, pppd and the environment hand over. Each takes the text,
// not a path, so that tests feed it fixtures.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nubo::linux_platform {

// Interface flags from /sys/class/net/IF/flags ("0x1091").
inline constexpr std::uint32_t kIffUp = 0x1;
inline constexpr std::uint32_t kIffPointToPoint = 0x10;

std::string_view TrimBlanks(std::string_view text);

// A decimal number with optional surrounding blanks and newline; nothing for anything else.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
std::optional<std::int64_t> ParseSigned(std::string_view text);
// "0x1091\n" (hex with the 0x prefix, as the kernel writes it).
std::optional<std::uint32_t> ParseFlags(std::string_view text);

// /sys/class/net/IF/carrier: "1" or "0"; the kernel refuses to read it while the interface is down.
// (The flags file holds the administrative flags only: the running state is the carrier.)
std::optional<bool> ParseCarrier(std::string_view text);

enum class OperState { Unknown, NotPresent, Down, LowerLayerDown, Testing, Dormant, Up };
OperState ParseOperState(std::string_view text);

// A byte counter (statistics/rx_bytes, tx_bytes): 64-bit in the kernel.
std::optional<std::uint64_t> ParseCounter(std::string_view text);

// /sys/class/net/IF/speed in Mbit/s to bit/s, capped at the 32-bit range; -1, 0 or garbage is unknown.
std::optional<std::uint32_t> ParseSysfsSpeed(std::string_view text);

// pppd's pid files: the pid on the first line; the linkname file /run/ppp-NAME.pid has the
// interface name on the second line once the interface exists.
struct PidFile {
    int pid = 0;
    std::string interfaceName;
};
std::optional<PidFile> ParsePidFile(std::string_view text);

// /proc/PID/comm without its newline.
std::string ParseComm(std::string_view text);
// /proc/PID/cmdline: NUL-separated arguments.
std::vector<std::string> ParseCmdline(std::string_view text);

// One entry of NUBO_LINKS: "ppp0" or "ppp0=115200".
struct NamedLink {
    std::string name;
    std::optional<std::uint32_t> speedBps;
};
// "ppp0=115200, eth0": blanks around entries are ignored; an entry with a bad speed keeps its name
// and has no speed; empty entries are skipped; a repeated name keeps its first entry.
std::vector<NamedLink> ParseLinkList(std::string_view text);

// Whether a file name in /etc/ppp/peers is a peer (not hidden, not a backup or package leftover).
bool IsPeerFileName(std::string_view name);

// What a pppd command line tells: the peer it was called for, its tty, the serial speed and its
// link name.
struct PppdArgs {
    std::string callName;
    std::string linkName;
    std::string tty;
    std::optional<std::uint32_t> speedBps;
};
PppdArgs ParsePppdArgs(const std::vector<std::string>& argv);

// The tty and serial speed of a peers file (pppd options): a device path and a standard serial
// rate standing alone at the start of a line or right after the device.
PppdArgs ParsePeerOptions(std::string_view text);

bool IsSerialRate(std::uint64_t value);

}  // namespace nubo::linux_platform
