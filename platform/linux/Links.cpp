/*
 * Builds the list of links from sysfs, the pid files in the run directory and NetworkManager's
 * active connections, and turns the kernel's byte counters into totals that do not fall. A check
 * flows from the pid files through Scan to AddNmLinks, after which Refresh prunes the
 * per-interface tables to what is still listed. Lookups and counter readings then work on that
 * stored list, and the lookups trigger a first check if none has run. Pointers to links lead into
 * the stored list, so they must not be kept across the next Refresh.
 */
#include "platform/linux/Links.h"

#include <algorithm>

#include "platform/TextCut.h"
#include "platform/WinTypes.h"

namespace nubo::linux_platform {
namespace {

constexpr std::size_t kEntryNameMax = 256;
constexpr std::size_t kDeviceTypeMax = 16;
constexpr std::size_t kDeviceNameMax = 128;

std::string Cut(const std::string& text, std::size_t max) {
    return std::string(CutAtCharBoundary(text, max));
}

// Turns "/dev/ttyS0" into "ttyS0" and returns text without a slash whole. An empty path stays
// empty, which lets Scan fall back to the interface name.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Unknown is deliberately absent from the list: a link whose state is unknown or unreadable is
// judged by its flags and carrier alone.
bool IsDown(OperState state) {
    return state == OperState::Down || state == OperState::LowerLayerDown || state == OperState::Dormant ||
           state == OperState::NotPresent;
}

}  // namespace

LinkScanner::LinkScanner(LinuxRoots roots, std::vector<NamedLink> named)
    : roots_(std::move(roots)), named_(std::move(named)) {}

std::string LinkScanner::NetPath(const std::string& name, const char* attribute) const {
    return roots_.sys + "/class/net/" + name + "/" + attribute;
}

bool LinkScanner::NetClassReadable() const {
    return CanReadDirectory(roots_.sys + "/class/net");
}

// A pid file can outlive its process and the number can pass to another program, so the name is
// read from proc each time instead of being taken from the file.
bool LinkScanner::IsPppd(int pid) const {
    const auto comm = ReadAttribute(roots_.proc + "/" + std::to_string(pid) + "/comm");
    return comm && ParseComm(*comm) == "pppd";
}

// One pppd can give two runs with the same pid, one from its linkname file and one from its
// per-interface file. Both are kept, and Scan chooses between them when they name the same
// interface.
std::vector<LinkScanner::PppdRun> LinkScanner::PppdRuns() const {
    std::vector<PppdRun> runs;
    for (const std::string& name : ListDirectory(roots_.run)) {
        if (!name.ends_with(".pid")) continue;
        const auto text = ReadSmallFile(roots_.run + "/" + name);
        if (!text) continue;
        const auto pid = ParsePidFile(*text);
        if (!pid) continue;
        PppdRun run;
        run.pid = pid->pid;
        // Dropping the four characters of ".pid" leaves the stem: "ppp-office.pid" yields the link
        // name "office", while "ppp0.pid" yields the interface "ppp0".
        const std::string stem = name.substr(0, name.size() - 4);
        if (stem.starts_with("ppp-")) {
            // /run/ppp-NAME.pid: pppd's linkname file, with the interface on its second line.
            run.linkName = stem.substr(4);
            run.interfaceName = pid->interfaceName;
        } else {
            // /run/IF.pid: pppd's per-interface file.
            run.interfaceName = stem;
        }
        if (!IsPppd(run.pid)) continue;
        runs.push_back(std::move(run));
    }
    return runs;
}

// Without a run only the device type is set, and the caller fills in the names. With one, the live
// command line takes precedence and the peer file supplies just a missing tty or speed. An
// unreadable command line counts as one without options, so a link name from the pid file still
// gets through.
void LinkScanner::DescribePppd(Link& link, const PppdRun* run) const {
    link.deviceType = "modem";
    if (run == nullptr) return;
    link.pppdPid = run->pid;
    const auto cmdline = ReadSmallFile(roots_.proc + "/" + std::to_string(run->pid) + "/cmdline");
    PppdArgs args = cmdline ? ParsePppdArgs(ParseCmdline(*cmdline)) : PppdArgs{};
    // The peer's options file fills in what the command line left out (never a path outside peers/).
    if (IsPeerFileName(args.callName) && args.callName.find('/') == std::string::npos &&
        (args.tty.empty() || !args.speedBps)) {
        if (const auto peer = ReadSmallFile(roots_.etcPpp + "/peers/" + args.callName)) {
            const PppdArgs fromPeer = ParsePeerOptions(*peer);
            if (args.tty.empty()) args.tty = fromPeer.tty;
            if (!args.speedBps) args.speedBps = fromPeer.speedBps;
        }
    }
    // The names are tried from the most specific to the least: with link name "work" and call name
    // "office", the entry is "work". If all three are empty, entryName stays empty for Scan to
    // replace.
    if (!run->linkName.empty()) {
        link.entryName = run->linkName;
    } else if (!args.linkName.empty()) {
        link.entryName = args.linkName;
    } else if (!args.callName.empty()) {
        link.entryName = args.callName;
    }
    if (!args.tty.empty()) link.deviceName = BaseName(args.tty);
    link.serialSpeedBps = args.speedBps;
}

// Filters the interfaces in the net class, describes those that remain, and appends the dials that
// have no interface yet. An attribute may vanish between the directory listing and its reading, so
// each one is optional: missing flags or a missing index drop the interface, while the others have
// fallbacks.
std::vector<Link> LinkScanner::Scan(const std::vector<PppdRun>& runs, const std::vector<std::string>& owned) const {
    std::vector<Link> links;
    std::vector<bool> runUsed(runs.size(), false);
    for (const std::string& name : ListDirectory(roots_.sys + "/class/net")) {
        const auto named =
            std::find_if(named_.begin(), named_.end(), [&](const NamedLink& s) { return s.name == name; });
        const bool nmOwned = std::find(owned.begin(), owned.end(), name) != owned.end();
        const auto flagsText = ReadAttribute(NetPath(name, "flags"));
        const auto flags = flagsText ? ParseFlags(*flagsText) : std::nullopt;
        if (!flags) continue;
        // An interface qualifies in any of three ways: it is point-to-point, it is named in the
        // configuration, or it is in `owned`. An ordinary network card with none of these is left
        // out even when it is up.
        if ((*flags & kIffPointToPoint) == 0 && named == named_.end() && !nmOwned) continue;
        const PppdRun* run = nullptr;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].interfaceName == name) {
                // The linkname file names the entry better than the per-interface file.
                if (run == nullptr || !runs[i].linkName.empty()) run = &runs[i];
                runUsed[i] = true;
            }
        }
        // A link that is down is a connection only while a dialler owns it (between dials, idle
        // tunnels and TUN devices are not).
        if ((*flags & kIffUp) == 0 && run == nullptr && !nmOwned) continue;
        const auto indexText = ReadAttribute(NetPath(name, "ifindex"));
        const auto index = indexText ? ParseSigned(*indexText) : std::nullopt;
        // The upper bound keeps the top bit of the handle free, so an interface's handle cannot
        // equal that of a pending link, and it makes the casts below lossless.
        if (!index || *index <= 0 || *index >= static_cast<std::int64_t>(kPendingBit)) continue;

        Link link;
        link.interfaceName = name;
        link.ifindex = static_cast<int>(*index);
        link.handle = static_cast<std::uint32_t>(*index);
        link.flags = *flags;
        const auto operText = ReadAttribute(NetPath(name, "operstate"));
        const OperState oper = operText ? ParseOperState(*operText) : OperState::Unknown;
        const auto carrierText = ReadAttribute(NetPath(name, "carrier"));
        const bool carrier = carrierText && ParseCarrier(*carrierText).value_or(false);
        // The kernel refuses to read the carrier of an interface that is administratively down;
        // such a failed reading counts as no carrier.
        link.connected = (*flags & kIffUp) != 0 && carrier && !IsDown(oper);
        if (named != named_.end()) link.userSpeedBps = named->speedBps;

        const auto typeText = ReadAttribute(NetPath(name, "type"));
        const bool pppType = typeText && ParseUnsigned(*typeText) == 512u;
        // A PPP interface without a matching pid file still becomes a "modem", but with a null run
        // it gets no pid, tty or serial speed.
        if (run != nullptr || pppType) {
            DescribePppd(link, run);
        } else {
            link.deviceType = (*flags & kIffPointToPoint) != 0 ? "point-to-point" : "network";
        }
        if (link.entryName.empty()) link.entryName = name;
        if (link.deviceName.empty()) {
            // The last part of the link target names the hardware, for example "0000:02:00.0" for
            // a PCI card. A virtual interface has no such link and shows its own name.
            const std::string device = BaseName(ReadLinkTarget(roots_.sys + "/class/net/" + name + "/device"));
            link.deviceName = device.empty() ? name : device;
        }
        // Cutting comes after the fallbacks so that they are limited too. interfaceName is left
        // whole because sysfs paths and lookups are built from it.
        link.entryName = Cut(link.entryName, kEntryNameMax);
        link.deviceType = Cut(link.deviceType, kDeviceTypeMax);
        link.deviceName = Cut(link.deviceName, kDeviceNameMax);
        links.push_back(std::move(link));
    }
    // This order decides which link is watched, since Watched takes the first: index 8 comes
    // before 12. Pending dials are appended after the sort and so come behind every real
    // interface.
    std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.ifindex < b.ifindex; });

    // A pppd still dialling has a linkname file but no interface yet: a connection being set up.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runUsed[i] || runs[i].linkName.empty() || !runs[i].interfaceName.empty()) continue;
        Link link;
        // With pid 4321 (0x10E1) the handle is 0x800010E1. Linux keeps pids far below
        // kNmPendingBit, so that bit stays clear and these handles stay apart from those of
        // pending NetworkManager connections.
        link.handle = kPendingBit | static_cast<std::uint32_t>(runs[i].pid);
        DescribePppd(link, &runs[i]);
        if (link.deviceName.empty()) link.deviceName = link.entryName;
        link.entryName = Cut(link.entryName, kEntryNameMax);
        link.deviceName = Cut(link.deviceName, kDeviceNameMax);
        links.push_back(std::move(link));
    }
    return links;
}

std::optional<std::uint32_t> LinkScanner::SpeedBps(const Link& link) const {
    std::optional<std::uint32_t> speed = link.userSpeedBps;
    if (!speed && link.modemSpeedBps) {
        // The limit is applied in 64 bits before narrowing: 5,000,000,000 becomes 2,147,483,647,
        // whereas a bare cast would wrap it to 705,032,704.
        speed = static_cast<std::uint32_t>(std::min<std::uint64_t>(*link.modemSpeedBps, kMaxShownSpeedBps));
    }
    // A virtual device (TUN, veth, bridge) has no hardware link in sysfs; its speed is a nominal
    // figure, not a line rate.
    if (!speed && !link.interfaceName.empty() &&
        !ReadLinkTarget(roots_.sys + "/class/net/" + link.interfaceName + "/device").empty()) {
        if (const auto text = ReadAttribute(NetPath(link.interfaceName, "speed"))) speed = ParseSysfsSpeed(*text);
    }
    // This is also reached when the sysfs speed was read but gave no usable figure, because the
    // failed parse leaves `speed` empty.
    if (!speed) speed = link.serialSpeedBps;
    if (speed) speed = std::min(*speed, kMaxShownSpeedBps);
    return speed;
}

// The pid dates from the last scan and its process may have ended since, so it is checked again
// right before a caller acts on it.
int LinkScanner::VerifiedPppd(const Link& link) const {
    if (link.pppdPid <= 0) return 0;
    return IsPppd(link.pppdPid) ? link.pppdPid : 0;
}

std::vector<std::string> LinkScanner::PeerNames() const {
    std::vector<std::string> names;
    const std::string dir = roots_.etcPpp + "/peers";
    for (const std::string& name : ListDirectory(dir)) {
        if (IsPeerFileName(name) && IsRegularFile(dir + "/" + name)) names.push_back(name);
    }
    return names;
}

// Both files are opened once and later read again through the same descriptors. If either fails to
// open, Valid is false and the pair is not used.
CounterFiles::CounterFiles(const LinuxRoots& roots, const std::string& interfaceName)
    : rx_(OpenForReading(roots.sys + "/class/net/" + interfaceName + "/statistics/rx_bytes")),
      tx_(OpenForReading(roots.sys + "/class/net/" + interfaceName + "/statistics/tx_bytes")) {}

std::optional<std::uint64_t> CounterFiles::Received() const {
    const auto text = ReadAgain(rx_.Get());
    return text ? ParseCounter(*text) : std::nullopt;
}

std::optional<std::uint64_t> CounterFiles::Transmitted() const {
    const auto text = ReadAgain(tx_.Get());
    return text ? ParseCounter(*text) : std::nullopt;
}

// For one interface, first readings of 1000, 1500 and then 200 after a reset add 1000, 500 and
// 200, giving 1700. The very first reading of a counter is taken whole. Later, an unseen interface
// that is not fresh adds 0 and merely sets the base for its next reading.
std::uint64_t RunningCounter::Add(int ifindex, std::uint64_t raw, bool fresh) {
    const auto it = last_.find(ifindex);
    std::uint64_t added = 0;
    if (it != last_.end()) {
        added = raw >= it->second ? raw - it->second : raw;
    } else if (!started_ || fresh) {
        added = raw;
    }
    // An interface that was there before but is new to this counter adds from now on.
    sum_ += added;
    last_[ifindex] = raw;
    started_ = true;
    return sum_;
}

// Only the last readings go; the sum stays. An index that returns later is treated as unseen, so
// its old reading is not used as a base.
void RunningCounter::Keep(const std::set<int>& listed) {
    std::erase_if(last_, [&](const auto& entry) { return !listed.contains(entry.first); });
}

// Lays NetworkManager's view over links_, which Refresh has just copied from the scan, so nothing
// written here carries over into the next check. A connection with a listed interface updates that
// link; one still activating without an interface becomes a pending link.
void LinkWatch::AddNmLinks(const std::vector<NmActive>& active) {
    std::map<std::string, std::uint32_t> ids;
    for (const NmActive& a : active) {
        // Deactivating or deactivated: gone.
        if (a.state != kNmActivating && a.state != kNmActivated) continue;
        auto link =
            a.ipInterface.empty() ? links_.end() : std::find_if(links_.begin(), links_.end(), [&](const Link& l) {
                return l.interfaceName == a.ipInterface;
            });
        if (link == links_.end()) {
            // Up without an interface of its own: nothing to count, and nothing to show apart from it.
            if (a.state == kNmActivated) continue;
            const auto known = nmIds_.find(a.path);
            std::uint32_t id = known != nmIds_.end() ? known->second : 0;
            // Both maps are searched because nmIds_ holds the numbers of the previous check and
            // `ids` those given out in this one. With 0 and 1 taken, the new connection gets 2. A
            // number given up during this check becomes available at the next.
            if (known == nmIds_.end()) {
                // The smallest number no other pending connection holds.
                while (std::any_of(nmIds_.begin(), nmIds_.end(), [&](const auto& e) { return e.second == id; }) ||
                       std::any_of(ids.begin(), ids.end(), [&](const auto& e) { return e.second == id; })) {
                    ++id;
                }
            }
            ids[a.path] = id;
            Link pending;
            // Number 2 gives the handle 0xC0000002. Since a known path keeps its number, the
            // handle stays the same for as long as the connection is pending.
            pending.handle = kPendingBit | kNmPendingBit | id;
            links_.push_back(std::move(pending));
            // push_back may move the vector's storage, so the iterator has to be taken again
            // afterwards.
            link = std::prev(links_.end());
        }
        // From here on NetworkManager's names replace those the scan found, including names from a
        // pppd command line. The scan's pppdPid and serial speed are kept.
        link->entryName = Cut(a.id, kEntryNameMax);
        link->deviceName = Cut(a.deviceName.empty() ? a.id : a.deviceName, kDeviceNameMax);
        link->deviceType =
            Cut(a.type == "gsm" || a.type == "cdma" || a.type == "bluetooth" ? "modem" : a.type, kDeviceTypeMax);
        link->nmActive = a.path;
        link->modemSpeedBps = a.speedBps;
        // This can only clear the flag: an interface that is up while its connection is still
        // activating shows as not connected, and a pending link stays unconnected.
        link->connected = link->connected && a.state == kNmActivated;
    }
    // Only connections pending in this check keep a number; those that gained an interface or
    // ended release theirs.
    nmIds_ = std::move(ids);
}

// Showing is separate from Refresh, which only queues the texts. The guard makes a nested call
// return at once, and the outer loop then also shows whatever was queued in the meantime. Without
// message boxes the queue is still emptied.
void LinkWatch::ShowErrors() {
    if (showing_) return;
    showing_ = true;
    while (!errors_.empty()) {
        // The text is moved out and its slot removed before the box opens, because the queue may
        // grow and move its storage while Show runs.
        const std::string text = std::move(errors_.front());
        errors_.erase(errors_.begin());
        // Ticks go on while the box is open; a check meanwhile adds to the queue but never shows.
        if (boxes_ != nullptr) boxes_->Show(text, caption_, MB_OK | MB_ICONEXCLAMATION);
    }
    showing_ = false;
}

const std::vector<Link>& LinkWatch::Refresh() {
    std::vector<NmActive> active;
    if (nm_ != nullptr) {
        active = nm_->Active();
        for (std::string& e : nm_->TakeErrors()) errors_.push_back(std::move(e));
    }
    std::vector<std::string> owned;
    for (const NmActive& a : active) {
        if (!a.ipInterface.empty()) owned.push_back(a.ipInterface);
    }
    // The notifications are read at every check, so that none is left to count twice.
    const bool changed = changes_ == nullptr || changes_->Changed();
    const bool runsChanged = runChanges_ == nullptr || runChanges_->Changed();
    // The first check reads the pid files whatever the notifier says, since runs_ is still empty
    // then.
    std::vector<LinkScanner::PppdRun> runs = runsChanged || checks_ == 0 ? scanner_.PppdRuns() : runs_;
    if (runsChanged && runChanges_ != nullptr) {
        std::vector<int> pids;
        for (const LinkScanner::PppdRun& run : runs) pids.push_back(run.pid);
        runChanges_->Watch(pids);
    }
    // Runs are compared with their pids, so a pppd restarted on the same interface forces a new
    // scan. The order of `owned` counts too: the same interfaces in another order only cost an
    // extra scan.
    if (changed || checks_ == 0 || runs != runs_ || owned != owned_) {
        scanned_ = scanner_.Scan(runs, owned);
        runs_ = std::move(runs);
        owned_ = std::move(owned);
    }
    // The scan is kept apart and copied, so a check without a rescan starts from clean data and
    // not from the previous merge.
    links_ = scanned_;
    AddNmLinks(active);
    // Counted before the loop below, so that `checks_ > 1` is false throughout the first check and
    // interfaces already present are not taken for new ones.
    ++checks_;
    // The kernel numbers new interfaces upwards, so an index above every one seen before is an
    // interface created since; its whole count is traffic of the program's time.
    std::map<int, bool> fresh;
    std::set<int> listed;
    int highest = highestIndex_;
    for (const Link& link : links_) {
        if (link.interfaceName.empty()) continue;
        listed.insert(link.ifindex);
        const auto known = fresh_.find(link.ifindex);
        // If the highest index so far is 3, an interface with index 7 is fresh, while index 2
        // appearing later is not. The verdict is carried over on later checks; otherwise index 7
        // would lose it as soon as the mark reached 7.
        fresh[link.ifindex] = known != fresh_.end() ? known->second : checks_ > 1 && link.ifindex > highestIndex_;
        highest = std::max(highest, link.ifindex);
        byName_[link.interfaceName].lastListed = checks_;
    }
    fresh_ = std::move(fresh);
    highestIndex_ = highest;
    watched_.received.Keep(listed);
    watched_.transmitted.Keep(listed);
    // Names not listed lately are forgotten, so that link churn cannot grow the table without end.
    constexpr std::size_t kKeptNames = 32;
    while (byName_.size() > kKeptNames) {
        auto oldest = std::min_element(byName_.begin(), byName_.end(), [](const auto& a, const auto& b) {
            return a.second.lastListed < b.second.lastListed;
        });
        // When even the oldest name was listed in this check, so were all the others, and the
        // table may stay above the limit. Evicting a name discards its totals.
        if (oldest->second.lastListed == checks_) break;
        byName_.erase(oldest);
    }
    // The totals belong to the name and the readings to the index, so a ppp0 created again under a
    // new index continues its old sum.
    for (auto& [name, running] : byName_) {
        running.received.Keep(listed);
        running.transmitted.Keep(listed);
    }
    // Files of interfaces that left the list are closed.
    std::erase_if(files_, [&](const auto& entry) { return !listed.contains(entry.first); });
    return links_;
}

const std::vector<Link>& LinkWatch::Current() {
    // The number of checks is tested, not the list, because an empty list is a valid result and
    // must not cause a new scan at every call.
    if (checks_ == 0) Refresh();
    return links_;
}

const Link* LinkWatch::Find(std::uint32_t handle) {
    for (const Link& link : Current()) {
        if (link.handle == handle) return &link;
    }
    return nullptr;
}

const Link* LinkWatch::FindByName(std::string_view interfaceName) {
    for (const Link& link : Current()) {
        if (!link.interfaceName.empty() && link.interfaceName == interfaceName) return &link;
    }
    return nullptr;
}

const Link* LinkWatch::Watched() {
    const std::vector<Link>& links = Current();
    return links.empty() ? nullptr : &links.front();
}

// Opens the files on first use. A failed pair is not stored, so the next call tries again.
CounterFiles* LinkWatch::Files(const Link& link) {
    if (link.interfaceName.empty()) return nullptr;
    auto it = files_.find(link.ifindex);
    if (it == files_.end()) {
        CounterFiles files(scanner_.Roots(), link.interfaceName);
        if (!files.Valid()) return nullptr;
        it = files_.emplace(link.ifindex, std::move(files)).first;
    }
    return &it->second;
}

std::optional<std::uint64_t> LinkWatch::Raw(const Link& link, Direction direction) {
    CounterFiles* files = Files(link);
    if (files == nullptr) return std::nullopt;
    const auto value = direction == Direction::Received ? files->Received() : files->Transmitted();
    // A failed reading drops both descriptors, which makes the next call open the files anew.
    // `files` points into the erased entry and must not be used after this.
    if (!value) files_.erase(link.ifindex);
    return value;
}

// A failed reading returns nothing but leaves the counter untouched, so the next good one is still
// measured against the last reading.
std::optional<std::uint64_t> LinkWatch::Count(Running& running, const Link& link, Direction direction) {
    RunningCounter& counter = direction == Direction::Received ? running.received : running.transmitted;
    // A pppd still dialling has no interface yet: nothing new was counted.
    if (link.interfaceName.empty()) return counter.Sum();
    const auto raw = Raw(link, direction);
    if (!raw) return std::nullopt;
    const auto fresh = fresh_.find(link.ifindex);
    return counter.Add(link.ifindex, *raw, fresh != fresh_.end() && fresh->second);
}

// One pair of counters serves whichever link is watched, so the total continues when another link
// takes first place. With no link at all it returns the sum reached so far instead of dropping to
// zero.
std::optional<std::uint64_t> LinkWatch::WatchedReceived() {
    const Link* link = Watched();
    return link != nullptr ? Count(watched_, *link, Direction::Received) : watched_.received.Sum();
}

std::optional<std::uint64_t> LinkWatch::WatchedTransmitted() {
    const Link* link = Watched();
    return link != nullptr ? Count(watched_, *link, Direction::Transmitted) : watched_.transmitted.Sum();
}

// A pending link gives nothing here, unlike in WatchedReceived, because there is no interface name
// to keep its counter under.
std::optional<std::uint64_t> LinkWatch::Received(const Link& link) {
    if (link.interfaceName.empty()) return std::nullopt;
    return Count(byName_[link.interfaceName], link, Direction::Received);
}

std::optional<std::uint64_t> LinkWatch::Transmitted(const Link& link) {
    if (link.interfaceName.empty()) return std::nullopt;
    return Count(byName_[link.interfaceName], link, Direction::Transmitted);
}

}  // namespace nubo::linux_platform
