#pragma once
// The watched links: point-to-point interfaces plus those named in NUBO_LINKS that are up or owned
// by a dialler, in interface-index order, each with its entry and device names, its state, its
// owning pppd and its speed. The list is read on the connection check; counters are sampled from
// files kept open and never go back for the life of the program.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/linux/LinkChanges.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/NetworkManager.h"
#include "platform/linux/PidFileChanges.h"
#include "platform/linux/Readers.h"
#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {

struct Link {
    std::uint32_t handle = 0;   // the interface index; pppd runs still without an interface get kPendingBit | pid
    std::string interfaceName;  // empty while pppd has no interface yet
    int ifindex = 0;
    std::uint32_t flags = 0;
    bool connected = false;  // up, with carrier, and not reported down
    std::string entryName;
    std::string deviceType;
    std::string deviceName;
    int pppdPid = 0;       // the pppd that owns the link, 0 when none
    std::string nmActive;  // the NetworkManager active connection that owns the link, empty when none
    std::optional<std::uint32_t> userSpeedBps;
    std::optional<std::uint64_t> modemSpeedBps;
    std::optional<std::uint32_t> serialSpeedBps;
};

// The largest speed the 32-bit speed fields show as a positive number.
inline constexpr std::uint32_t kMaxShownSpeedBps = 0x7FFFFFFFu;

inline constexpr std::uint32_t kPendingBit = 0x80000000u;
// With kPendingBit: a NetworkManager connection that has no interface yet.
inline constexpr std::uint32_t kNmPendingBit = 0x40000000u;

// Reads the link list from the system (roots settable) and the environment's NUBO_LINKS.
class LinkScanner {
public:
    // A pppd that runs, from its pid file.
    struct PppdRun {
        int pid = 0;
        std::string linkName;  // from /run/ppp-NAME.pid
        std::string interfaceName;
        bool operator==(const PppdRun&) const = default;
    };

    LinkScanner(LinuxRoots roots, std::vector<NamedLink> named);
    // `owned`: interfaces another dialler (NetworkManager) owns, listed whatever their kind.
    std::vector<Link> Scan() const { return Scan(PppdRuns()); }
    std::vector<Link> Scan(const std::vector<PppdRun>& runs, const std::vector<std::string>& owned = {}) const;
    std::vector<PppdRun> PppdRuns() const;
    // NUBO_LINKS speed, else ModemManager's, else the kernel's for a device with hardware behind
    // it, else the pppd serial speed; nothing when unknown. Never above kMaxShownSpeedBps.
    std::optional<std::uint32_t> SpeedBps(const Link& link) const;
    // The pid of a running pppd that owns `link`, 0 when there is none we may signal.
    int VerifiedPppd(const Link& link) const;
    std::vector<std::string> PeerNames() const;
    bool NetClassReadable() const;
    const LinuxRoots& Roots() const { return roots_; }

private:
    bool IsPppd(int pid) const;
    void DescribePppd(Link& link, const PppdRun* run) const;
    std::string NetPath(const std::string& name, const char* attribute) const;

    LinuxRoots roots_;
    std::vector<NamedLink> named_;
};

// Byte counters of one interface through statistics files kept open.
class CounterFiles {
public:
    CounterFiles(const LinuxRoots& roots, const std::string& interfaceName);
    bool Valid() const { return rx_ && tx_; }
    std::optional<std::uint64_t> Received() const;
    std::optional<std::uint64_t> Transmitted() const;

private:
    UniqueFd rx_;
    UniqueFd tx_;
};

// One byte counter that never goes back: the sum of what each interface added while it was read.
// A reading below the last one of the same interface (a counter reset) adds the whole reading.
class RunningCounter {
public:
    // `fresh`: the interface was created while the program runs, so all of its count is new.
    std::uint64_t Add(int ifindex, std::uint64_t raw, bool fresh);
    std::uint64_t Sum() const { return sum_; }
    // Forgets the interfaces not in `listed`.
    void Keep(const std::set<int>& listed);

private:
    std::map<int, std::uint64_t> last_;  // ifindex -> its last reading
    std::uint64_t sum_ = 0;
    bool started_ = false;
};

// The list as the last connection check saw it, shared by the remote-access, counter, telephony
// and dynamic-statistics services. The watched link is the first one listed: the one whose name
// the monitor shows, so its counters and its speed are the ones reported.
class LinkWatch {
public:
    // `changes` tells when the kernel's list may have changed; without it the list is read at every check.
    // `nm`: where NetworkManager's connections come from; nullptr for none.
    // `runChanges` tells when the pppd pid files may have changed; without it they are read at every check.
    explicit LinkWatch(LinkScanner scanner, std::unique_ptr<LinkChanges> changes = nullptr,
                       NetworkManager* nm = nullptr, std::unique_ptr<PidFileChanges> runChanges = nullptr)
        : scanner_(std::move(scanner)), changes_(std::move(changes)), runChanges_(std::move(runChanges)), nm_(nm) {}
    // The connection check: the list read again when the kernel reports a change, the running
    // pppds differ or NetworkManager's interfaces differ, else the last list kept; NetworkManager's
    // connections read at every check.
    const std::vector<Link>& Refresh();
    // The last list; read once when none was ever read.
    const std::vector<Link>& Current();
    const Link* Find(std::uint32_t handle);
    const Link* FindByName(std::string_view interfaceName);
    // The first link listed, nullptr when there is none.
    const Link* Watched();

    // The watched link's running counters; nothing when its counter cannot be read (it went away).
    // Other links never spoil the reading.
    std::optional<std::uint64_t> WatchedReceived();
    std::optional<std::uint64_t> WatchedTransmitted();
    // One link's running counters, kept by interface name across re-created interfaces.
    std::optional<std::uint64_t> Received(const Link& link);
    std::optional<std::uint64_t> Transmitted(const Link& link);

    const LinkScanner& Scanner() const { return scanner_; }
    NetworkManager* Nm() const { return nm_; }

    // Where NetworkManager's refusals are shown, under the program's own caption; none: dropped.
    void SetMessageBoxes(MessageBoxes* boxes, std::string caption) {
        boxes_ = boxes;
        caption_ = std::move(caption);
    }
    // Shows the refusals gathered so far, one message box each; never from within another one.
    void ShowErrors();

private:
    void AddNmLinks(const std::vector<NmActive>& active);
    struct Running {
        RunningCounter received;
        RunningCounter transmitted;
        std::uint64_t lastListed = 0;  // the check that last listed it
    };
    enum class Direction { Received, Transmitted };
    CounterFiles* Files(const Link& link);
    std::optional<std::uint64_t> Raw(const Link& link, Direction direction);
    std::optional<std::uint64_t> Count(Running& running, const Link& link, Direction direction);

    LinkScanner scanner_;
    std::unique_ptr<LinkChanges> changes_;
    std::unique_ptr<PidFileChanges> runChanges_;
    std::vector<LinkScanner::PppdRun> runs_;
    std::vector<std::string> owned_;  // the interfaces NetworkManager owned at the last scan
    std::vector<Link> scanned_;       // the last scan, before NetworkManager's connections
    NetworkManager* nm_;
    MessageBoxes* boxes_ = nullptr;
    std::string caption_;
    bool showing_ = false;
    std::vector<std::string> errors_;
    std::map<std::string, std::uint32_t> nmIds_;  // active connection -> number of its pending handle
    std::vector<Link> links_;
    std::uint64_t checks_ = 0;
    // Keyed by interface index, so that a new interface of the same name gets fresh files.
    std::map<int, CounterFiles> files_;
    // Interfaces listed now, and whether each was created after the first check.
    std::map<int, bool> fresh_;
    int highestIndex_ = 0;
    Running watched_;
    std::map<std::string, Running> byName_;
};

}  // namespace nubo::linux_platform
