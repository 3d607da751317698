// The watched links on a fixture sysfs, procfs and /run: the connection list, hang-up, the
// phone book, both counter families and the telephony speed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "platform/linux/LinuxCounters.h"
#include "platform/linux/LinuxRas.h"
#include "platform/linux/LinuxRegistry.h"
#include "tests/support/FakePppd.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/TempTree.h"

extern char** environ;

namespace nubo::linux_platform {
namespace {

TEST(LinuxLinks, WatchedLinksInInterfaceOrderWithNamesAndStates) {
    // Naming eth0 is what makes an ordinary network card a watched link; wlan0 below is up as well
    // but has no name here, and stays out.
    LinkFixture f({{"eth0", 115200u}});
    f.Add({"ppp1", 9, "0x1091", "unknown", 0, 0, nullptr});      // up, with carrier
    f.Add({"eth0", 2, "0x1003", "up", 0, 0, "1000", 1, "0"});    // no carrier: connecting
    f.Add({"lo", 1, "0x9", "unknown", 0, 0, nullptr, 772});      // not watched
    f.Add({"wlan0", 3, "0x1043", "up", 0, 0, nullptr, 1});       // not watched
    f.Add({"tun0", 5, "0x1091", "down", 0, 0, nullptr, 65534});  // carrier, but reported down
    // The second line of the pid file ties process 4100 to ppp1. The entry name comes from the
    // argument after "call", which may hold a space.
    f.Pppd(4100, "pppd", "ppp-work isp.pid", "4100\nppp1\n", Args({"/usr/sbin/pppd", "call", "work isp"}));
    // The command line names no device, so ttyUSB2 has to come from this peers file.
    f.tree.Write("ppp/peers/work isp", "/dev/ttyUSB2 230400\n");
    // A pppd still dialling: its linkname file has no interface yet.
    f.Pppd(4200, "pppd", "ppp-home.pid", "4200\n", Args({"pppd", "/dev/ttyS0", "57600", "linkname", "home"}));
    // A pid file of some other program is not a link.
    f.Pppd(4300, "sshd", "ppp-fake.pid", "4300\n", Args({"sshd"}));

    LinuxRas ras(f.Watch());
    EXPECT_TRUE(ras.LibraryPresent());
    std::vector<RasConnection> list;
    ASSERT_EQ(ras.EnumConnections(10, list), 0u);
    ASSERT_EQ(list.size(), 4u);
    struct Expected {
        const char* entry;
        const char* device;
        bool connected;
    };
    // The order follows the interface numbers 2, 5 and 9, not the order of adding, and the link
    // still dialling, which has no interface, comes last.
    const Expected expected[] = {
        {"eth0", "eth0", false}, {"tun0", "tun0", false}, {"work isp", "ttyUSB2", true}, {"home", "ttyS0", false}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].entryName, expected[i].entry) << i;
        EXPECT_EQ(list[i].deviceName, expected[i].device) << i;
        RasConnStatus status;
        ASSERT_EQ(ras.GetConnectStatus(list[i].handle, status), 0u);
        EXPECT_EQ(status.state == RASCS_Connected, expected[i].connected) << i;
        // A link that is listed but not connected reports some state on the way up, never
        // Disconnected.
        EXPECT_NE(status.state, RASCS_Disconnected);
        EXPECT_EQ(status.deviceName, expected[i].device);
    }
    EXPECT_EQ(list[2].deviceType, "modem");

    std::vector<RasConnection> small;
    // Four links do not fit into three places. The call then gives an error and an empty list, not
    // the first three.
    EXPECT_EQ(ras.EnumConnections(3, small), ERROR_BUFFER_TOO_SMALL);
    EXPECT_TRUE(small.empty());

    // A link that went away between the list and the status is no connection.
    f.tree.Remove("sys/class/net/ppp1");
    f.tree.Remove("run/ppp-work isp.pid");
    ASSERT_EQ(ras.EnumConnections(10, list), 0u);
    EXPECT_EQ(list.size(), 3u);
    RasConnStatus status;
    // The handle is written by hand from ppp1's interface number, 9, because the fresh list no
    // longer offers one.
    EXPECT_NE(ras.GetConnectStatus(RasConn{9}, status), 0u);

    f.tree.Remove("sys");
    EXPECT_FALSE(ras.LibraryPresent());
}

TEST(LinuxLinks, PhoneBookIsThePeersFolder) {
    LinkFixture f;
    // Dot files, names ending in a tilde and package leftovers such as .dpkg-old are not entries.
    // A name that looks like a shell command is an ordinary file name and is listed letter for
    // letter.
    for (const char* name : {"provider", "work isp", "$(reboot)", ".hidden", "old~", "x.dpkg-old"}) {
        f.tree.Write(std::string("ppp/peers/") + name, "noauth\n");
    }
    // Makes "folder" a directory inside the peers folder; it must not show up as an entry.
    f.tree.Write("ppp/peers/folder/inner", "");
    LinuxRas ras(f.Watch());
    std::vector<std::string> names;
    ASSERT_EQ(ras.EnumEntries(100, names), 0u);
    // Sorted by byte value, which puts the dollar sign before the letters.
    EXPECT_EQ(names, (std::vector<std::string>{"$(reboot)", "provider", "work isp"}));
    EXPECT_EQ(ras.EnumEntries(2, names), ERROR_BUFFER_TOO_SMALL);
    // The list still held three names from the call before, so a failed call has to clear it.
    EXPECT_TRUE(names.empty());
}

TEST(LinuxLinks, HangUpSignalsOnlyARunningPppd) {
    // Declared before the two processes, so it is destroyed after them.
    test::TempTree tree;
    FakePppd pppd(tree, "pppd");
    FakePppd other(tree, "sleep");
    // A pid of 0 or below must not get into a pid file: kill would take it for a process group
    // instead of one process.
    ASSERT_GT(pppd.Pid(), 0);
    ASSERT_GT(other.Pid(), 0);

    LinkFixture f;
    f.Add({"ppp0", 7, "0x1091", "unknown", 0, 0, nullptr});
    f.Add({"ppp1", 8, "0x1091", "unknown", 0, 0, nullptr});
    f.Add({"tun0", 9, "0x1091", "unknown", 0, 0, nullptr, 65534});
    f.tree.Write("run/ppp0.pid", std::to_string(pppd.Pid()) + "\n");
    f.tree.Write("run/ppp1.pid", std::to_string(other.Pid()) + "\n");
    LinuxRoots roots = f.Roots();
    // The links and pid files stay on the fixture, but the processes are real. The name of the
    // process behind a pid is therefore the true one, pppd or sleep.
    roots.proc = "/proc";  // the real processes
    LinkWatch watch(LinkScanner(roots, {}));
    LinuxRas ras(watch);
    std::vector<RasConnection> list;
    ASSERT_EQ(ras.EnumConnections(10, list), 0u);
    // Interface numbers 7, 8 and 9 fix the order, so index 0 is the pppd, 1 the other program and
    // 2 the tunnel without a pid file.
    ASSERT_EQ(list.size(), 3u);

    // Not a pppd behind the pid file, and no owner at all: refused, nothing signalled.
    EXPECT_NE(ras.HangUp(list[1].handle), 0u);
    EXPECT_NE(ras.HangUp(list[2].handle), 0u);
    EXPECT_NE(ras.HangUp(RasConn{12345}), 0u);
    // Checked before the hang-up that succeeds, so that a signal seen here could come only from
    // the refused calls.
    EXPECT_EQ(other.EndingSignal(), 0);

    EXPECT_EQ(ras.HangUp(list[0].handle), 0u);
    // SIGTERM asks pppd to close the link in an orderly way, which a harder signal would not
    // allow.
    EXPECT_EQ(pppd.EndingSignal(), SIGTERM);
}

TEST(LinuxLinks, PerformanceCountersAreThoseOfTheWatchedLink) {
    for (const Language language : {Language::English, Language::Russian}) {
        LinkFixture f;
        f.Add({"ppp0", 4, "0x1091", "unknown", 1000, 200, nullptr});
        f.Add({"ppp1", 6, "0x1091", "unknown", 5000000000ull, 30, nullptr});
        // Has the lowest interface number, yet must not become the source of the counters, because
        // nobody named it as watched.
        f.Add({"eth0", 2, "0x1043", "up", 777777, 777777, "1000", 1});
        LinuxPdhLoader loader(f.Watch(), language);
        EXPECT_EQ(loader.Load("missing.dll"), nullptr);
        const auto pdh = loader.Load("pdh.dll");
        ASSERT_NE(pdh, nullptr);
        for (const char* entry : {"PdhOpenQueryA", "PdhAddCounterA", "PdhCollectQueryData", "PdhCloseQuery",
                                  "PdhValidatePathA", "PdhLookupPerfNameByIndexA", "PdhGetFormattedCounterValue"}) {
            EXPECT_TRUE(pdh->HasEntryPoint(entry)) << entry;
        }
        std::string object, received, sent;
        // The paths below are put together from these looked-up names, as the names differ by
        // language. The three indexes mean the object, the bytes received and the bytes sent.
        ASSERT_EQ(pdh->LookupPerfNameByIndex(906, 100, object), 0);
        ASSERT_EQ(pdh->LookupPerfNameByIndex(874, 100, received), 0);
        ASSERT_EQ(pdh->LookupPerfNameByIndex(872, 100, sent), 0);
        EXPECT_EQ(object, language == Language::English ? "RAS Total" : "Всего RAS");
        EXPECT_EQ(received, language == Language::English ? "Bytes Received" : "Получено байт");
        // Five characters cannot hold the name in either language; it is refused, not cut short.
        EXPECT_NE(pdh->LookupPerfNameByIndex(906, 5, object), 0);
        EXPECT_NE(pdh->LookupPerfNameByIndex(1, 100, object), 0);

        const std::string pathReceived = "\\" + object + "\\" + received;
        const std::string pathSent = "\\" + object + "\\" + sent;
        EXPECT_EQ(pdh->ValidatePath(pathReceived), 0);
        EXPECT_EQ(pdh->ValidatePath(pathSent), 0);
        EXPECT_NE(pdh->ValidatePath("\\RAS Port\\Bytes Received"), 0);
        // Each counter gets a query of its own, so collecting one does not bring the other up to
        // date.
        PdhQuery qr, qs;
        PdhCounter cr, cs;
        ASSERT_EQ(pdh->OpenQuery(qr), 0);
        ASSERT_EQ(pdh->OpenQuery(qs), 0);
        ASSERT_EQ(pdh->AddCounter(qr, pathReceived, cr), 0);
        ASSERT_EQ(pdh->AddCounter(qs, pathSent, cs), 0);
        // No byte count can be negative, so a value left untouched would stand out.
        double value = -1;
        EXPECT_NE(pdh->GetFormattedCounterValue(cr, PDH_FMT_DOUBLE, value), 0);  // not collected yet
        ASSERT_EQ(pdh->CollectQueryData(qr), 0);
        ASSERT_EQ(pdh->GetFormattedCounterValue(cr, PDH_FMT_DOUBLE, value), 0);
        // Adding up both links would give 5000001000 here, and taking the wrong one 5000000000.
        EXPECT_EQ(value, 1000.0);  // ppp0, listed first, is the one whose name the monitor shows
        ASSERT_EQ(pdh->CollectQueryData(qs), 0);
        ASSERT_EQ(pdh->GetFormattedCounterValue(cs, PDH_FMT_DOUBLE, value), 0);
        EXPECT_EQ(value, 200.0);

        // Fresh values from the files kept open.
        f.SetCounters("ppp0", 1500, 260);
        ASSERT_EQ(pdh->CollectQueryData(qs), 0);
        ASSERT_EQ(pdh->GetFormattedCounterValue(cs, PDH_FMT_DOUBLE, value), 0);
        EXPECT_EQ(value, 260.0);
        EXPECT_EQ(pdh->CloseQuery(qr), 0);
        EXPECT_EQ(pdh->CloseQuery(qs), 0);
        // A closed query is refused, not served with its last values.
        EXPECT_NE(pdh->CollectQueryData(qr), 0);
    }
}

// One step of a counter story: what changes on the fixture, then the connection check and a
// sample of the received counter; nothing expected: the sample fails.
struct CounterStep {
    // Runs first in each step, before the connection check and the sample.
    std::function<void(LinkFixture&)> change;
    // The running total expected from the counter, which need not equal the number in the file at
    // that moment.
    std::optional<double> received;
};

TEST(LinuxLinks, CountersNeverGoBackAndOnlyTheWatchedLinkCounts) {
    // Makes a pppd own the interface, so the link stays listed while its up flag is cleared in the
    // next step.
    const auto pppd = [](LinkFixture& f, const char* name) {
        f.Pppd(4100, "pppd", "ppp-isp.pid", "4100\n" + std::string(name) + "\n", Args({"pppd", "call", "isp"}));
    };
    struct Case {
        // The steps of a case share one fixture, one query and one counter, so each total builds
        // on the step before.
        const char* what;
        std::vector<CounterStep> steps;
    };
    const Case cases[] = {
        {"an interface re-created after it was seen down starts again at 0",
         {{[&](LinkFixture& f) {
               f.Add({"ppp0", 7, "0x1091", "unknown", 3920, 10, nullptr});
               pppd(f, "ppp0");
           },
           3920.0},
          {[](LinkFixture& f) { f.tree.Write("sys/class/net/ppp0/flags", "0x1090\n"); }, 3920.0},
          {[](LinkFixture& f) {
               f.tree.Remove("sys/class/net/ppp0");
               // The new interface has another number and starts low. Its whole reading is added
               // to what was counted before: 3920 + 100 = 4020. The next step adds the difference,
               // 300 - 100, for 4220.
               f.Add({"ppp0", 8, "0x1091", "unknown", 100, 10, nullptr});
           },
           4020.0},
          {[](LinkFixture& f) { f.SetCounters("ppp0", 300, 20); }, 4220.0}}},
        {"a counter that goes backwards adds to the sum",
         {{[](LinkFixture& f) {
               f.Add({"ppp0", 7, "0x1091", "unknown", 5000, 10, nullptr});
           },
           5000.0},
          {[](LinkFixture& f) { f.SetCounters("ppp0", 200, 10); }, 5200.0},
          {[](LinkFixture& f) { f.SetCounters("ppp0", 250, 10); }, 5250.0}}},
        {"another link that cannot be read spoils nothing",
         {{[](LinkFixture& f) {
               f.Add({"ppp0", 4, "0x1091", "unknown", 100, 10, nullptr});
               // Its 900 bytes appear in no total, since ppp0 has the lower number and is the
               // watched link. The empty file in the next step therefore costs nothing.
               f.Add({"ppp1", 6, "0x1091", "unknown", 900, 90, nullptr});
           },
           100.0},
          {[](LinkFixture& f) { f.tree.Write("sys/class/net/ppp1/statistics/rx_bytes", ""); }, 100.0},
          {[](LinkFixture& f) { f.SetCounters("ppp0", 150, 10); }, 150.0}}},
        {"the watched link that cannot be read fails the sample only",
         {{[](LinkFixture& f) {
               f.Add({"ppp0", 4, "0x1091", "unknown", 100, 10, nullptr});
           },
           100.0},
          {[](LinkFixture& f) { f.tree.Write("sys/class/net/ppp0/statistics/rx_bytes", ""); }, std::nullopt},
          {[](LinkFixture& f) { f.SetCounters("ppp0", 170, 10); }, 170.0}}},
        {"a link that was there before the watch began adds from its first reading",
         {{[](LinkFixture& f) {
               f.Add({"ppp5", 9, "0x1091", "unknown", 700, 10, nullptr});
               // Number 2 puts the tunnel before ppp5 once it comes up, so it takes over as the
               // watched link. Its 4000 old bytes are only the starting point: the total stays
               // 700, and 4050 adds 50 for 750.
               f.Add({"tun0", 2, "0x1090", "down", 4000, 10, nullptr, 65534});  // idle: not listed
           },
           700.0},
          {[](LinkFixture& f) { f.tree.Write("sys/class/net/tun0/flags", "0x1091\n"); }, 700.0},
          {[](LinkFixture& f) { f.SetCounters("tun0", 4050, 10); }, 750.0}}},
    };
    for (const Case& c : cases) {
        LinkFixture f;
        LinuxPdhLoader loader(f.Watch(), Language::English);
        const auto pdh = loader.Load("pdh.dll");
        ASSERT_NE(pdh, nullptr);
        PdhQuery q;
        PdhCounter counter;
        ASSERT_EQ(pdh->OpenQuery(q), 0);
        ASSERT_EQ(pdh->AddCounter(q, "\\RAS Total\\Bytes Received", counter), 0);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].change(f);
            // The check has to come between the change and the sample, as it does for a link that
            // went away and came back.
            f.Watch().Refresh();
            double value = -1;
            // The value is asked for only if collecting worked, and a failure of either call
            // counts as no sample.
            const bool read =
                pdh->CollectQueryData(q) == 0 && pdh->GetFormattedCounterValue(counter, PDH_FMT_DOUBLE, value) == 0;
            EXPECT_EQ(read ? std::optional<double>(value) : std::nullopt, c.steps[i].received)
                << c.what << ", step " << i;
        }
    }
}

TEST(LinuxLinks, OnlyLinksThatAreUpOrOwnedByADiallerAreConnections) {
    struct Case {
        const char* what;
        // The lowest bit says whether the interface is up: 0x1091 and 0x1003 are, 0x1090 and
        // 0x1002 are not.
        const char* flags;
        bool pppdOwns;
        bool named;
        bool listed;
        // Also sets the carrier file to 1 or 0, so the last row is up without a carrier: listed,
        // but not connected.
        bool connected;
    };
    const Case cases[] = {
        {"up", "0x1091", false, false, true, true},
        {"down while pppd owns it", "0x1090", true, false, true, false},
        {"down, no dialler: an idle tunnel", "0x1090", false, false, false, false},
        {"a named card that is down", "0x1002", false, true, false, false},
        {"a named card that is up", "0x1003", false, true, true, false},
    };
    for (const Case& c : cases) {
        std::vector<NamedLink> named;
        if (c.named) named.push_back({"link0", std::nullopt});
        LinkFixture f(named);
        f.Add({"link0", 5, c.flags, "unknown", 0, 0, nullptr, 512, c.connected ? "1" : "0"});
        // The pid file bears the interface's own name, which is enough to make this pppd its
        // owner.
        if (c.pppdOwns) f.Pppd(4100, "pppd", "link0.pid", "4100\n", Args({"pppd"}));
        LinuxRas ras(f.Watch());
        std::vector<RasConnection> list;
        ASSERT_EQ(ras.EnumConnections(10, list), 0u) << c.what;
        ASSERT_EQ(list.size(), c.listed ? 1u : 0u) << c.what;
        // Without a list entry there is no handle to ask a status for.
        if (!c.listed) continue;
        RasConnStatus status;
        ASSERT_EQ(ras.GetConnectStatus(list[0].handle, status), 0u);
        EXPECT_EQ(status.state == RASCS_Connected, c.connected) << c.what;
    }

    // Idle devices do not push the connections past the ten the monitor takes; eleven real ones do.
    for (const int up : {10, 11}) {
        LinkFixture f;
        for (int i = 0; i < 30; ++i) {
            // Thirty devices exist in both rounds, and just the first ten or eleven are up. If
            // idle ones took up places, the round with ten would fail as well.
            f.Add({"tun" + std::to_string(i), 10 + i, i < up ? "0x1091" : "0x1090", "unknown", 0, 0, nullptr, 65534});
        }
        LinuxRas ras(f.Watch());
        std::vector<RasConnection> list;
        EXPECT_EQ(ras.EnumConnections(10, list), up <= 10 ? 0u : ERROR_BUFFER_TOO_SMALL) << up;
        EXPECT_EQ(list.size(), up <= 10 ? static_cast<std::size_t>(up) : 0u) << up;
    }
}

TEST(LinuxLinks, DynamicStatisticsBranchServesOneProviderPerLink) {
    // Just ppp1 gets a speed from the user, so ConnectSpeed can be answered for one provider and
    // must be missing for the other.
    LinkFixture f({{"ppp1", 33600u}});
    f.Add({"ppp0", 4, "0x1091", "unknown", 5000000000ull, 70000, nullptr});
    f.Add({"ppp1", 6, "0x1091", "unknown", 10, 20, nullptr});
    std::ostringstream warnings;
    LinuxRegistry reg(RegistryPaths{f.tree.Path("cfg/nubo"), f.tree.Path("cfg/autostart/Tarvelo.desktop")}, f.Watch(),
                      warnings);
    RegKey perf, start, data;
    ASSERT_EQ(reg.OpenKey(HKEY_DYN_DATA, "PerfStats", perf), ERROR_SUCCESS);
    ASSERT_EQ(reg.OpenKey(perf, "StartSrv", start), ERROR_SUCCESS);
    ASSERT_EQ(reg.OpenKey(perf, "StatData", data), ERROR_SUCCESS);
    RegKey none;
    EXPECT_NE(reg.OpenKey(perf, "Nothing", none), ERROR_SUCCESS);
    // This branch is made up from the links, so creating a key is refused even under a name that
    // can be opened.
    EXPECT_NE(reg.CreateKey(HKEY_DYN_DATA, "PerfStats", none), ERROR_SUCCESS);

    std::vector<std::string> providers;
    std::string name;
    for (std::uint32_t i = 0; reg.EnumValue(start, i, 1000, name) == ERROR_SUCCESS; ++i) providers.push_back(name);
    EXPECT_EQ(providers, (std::vector<std::string>{"ppp0", "ppp1"}));
    // The loop above ends on whatever error comes first. This shows that it ended because the two
    // names were used up.
    EXPECT_EQ(reg.EnumValue(start, 2, 1000, name), ERROR_NO_MORE_ITEMS);

    // Nothing is returned when the value does not exist. Otherwise the four bytes are
    // little-endian, and the reported size must stay 4.
    const auto read = [&](const std::string& value) -> std::optional<std::uint32_t> {
        std::uint8_t bytes[4] = {};
        std::uint32_t size = 4;
        if (reg.QueryValue(data, value, nullptr, bytes, size) != ERROR_SUCCESS) return std::nullopt;
        EXPECT_EQ(size, 4u);
        return UnpackLe32(bytes);
    };
    EXPECT_EQ(read("ppp0\\BytesRecvd"), 705032704u);  // 5000000000 modulo 2^32
    EXPECT_EQ(read("ppp0\\BytesXmit"), 70000u);
    EXPECT_EQ(read("ppp1\\BytesXmit"), 20u);
    EXPECT_EQ(read("ppp1\\ConnectSpeed"), 33600u);
    EXPECT_EQ(read("ppp0\\ConnectSpeed"), std::nullopt);  // nobody knows it
    EXPECT_EQ(read("BytesXmit"), 70000u);                 // no provider: the watched link
    EXPECT_EQ(read("eth9\\BytesXmit"), std::nullopt);
    // ppp1 re-created by a re-dial starts again at 0; its provider's counter goes on from 20.
    f.tree.Remove("sys/class/net/ppp1");
    // A new interface number with a lower reading: its 5 sent bytes go on top of the 20 already
    // counted, for 25.
    f.Add({"ppp1", 8, "0x1091", "unknown", 3, 5, nullptr});
    // Lets the watch see the new interface before the counter is read.
    f.Watch().Refresh();
    EXPECT_EQ(read("ppp1\\BytesXmit"), 25u);
    for (RegKey k : {data, start, perf}) EXPECT_EQ(reg.CloseKey(k), ERROR_SUCCESS);
}

TEST(LinuxLinks, CallRateIsTheLinkSpeedInItsOrderOfSources) {
    struct Case {
        const char* what;
        std::optional<std::uint32_t> userSpeed;
        // Text of the kernel's speed file, in megabits per second; "100" becomes a rate of
        // 100000000.
        const char* kernelSpeed;
        // Whether a real device stands behind the interface. The kernel's speed counts only then.
        bool hardware;
        // Written with spaces for easy reading; they are turned into null bytes before use.
        const char* pppdArgs;  // nullptr: no pppd
        const char* flags;
        const char* carrier;
        std::optional<std::uint32_t> otherLinkSpeed;  // a second link, listed after the watched one
        std::optional<std::uint32_t> rate;            // nothing: no call
    };
    // The first rows take the sources away one by one, so the next in order has to answer: user,
    // kernel, serial line. The rows with 10000 megabits give 10000000000, which is beyond 32 bits,
    // and on real hardware the result is held at 2147483647.
    const Case cases[] = {
        {"user speed first", 115200u, "100", true, "pppd /dev/ttyS0 57600", "0x1091", "1", {}, 115200u},
        {"kernel speed next", std::nullopt, "100", true, "pppd /dev/ttyS0 57600", "0x1091", "1", {}, 100000000u},
        {"kernel -1 is unknown", std::nullopt, "-1", true, "pppd /dev/ttyS0 57600", "0x1091", "1", {}, 57600u},
        {"serial speed last", std::nullopt, nullptr, false, "pppd /dev/ttyS0 57600", "0x1091", "1", {}, 57600u},
        {"a virtual device's nominal speed is no line rate",
         std::nullopt,
         "10000",
         false,
         "pppd /dev/ttyS0 57600",
         "0x1091",
         "1",
         {},
         57600u},
        {"a virtual device's speed alone: no call",
         std::nullopt,
         "10000",
         false,
         nullptr,
         "0x1091",
         "1",
         {},
         std::nullopt},
        {"a real speed above 32 bits is held at the largest positive",
         std::nullopt,
         "10000",
         true,
         nullptr,
         "0x1091",
         "1",
         {},
         0x7FFFFFFFu},
        {"a user speed above 31 bits too", 4000000000u, nullptr, false, nullptr, "0x1091", "1", {}, 0x7FFFFFFFu},
        {"unknown speed: no call", std::nullopt, nullptr, false, nullptr, "0x1091", "1", {}, std::nullopt},
        {"another link's speed is not the watched link's", std::nullopt, nullptr, false, nullptr, "0x1091", "1", 9600u,
         std::nullopt},
        {"link down: no call", 115200u, nullptr, false, nullptr, "0x1090", nullptr, {}, std::nullopt},
        {"no carrier: no call", 115200u, nullptr, false, nullptr, "0x1091", "0", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<NamedLink> named;
        if (c.userSpeed) named.push_back({"ppp0", c.userSpeed});
        if (c.otherLinkSpeed) named.push_back({"tun7", c.otherLinkSpeed});
        LinkFixture f(named);
        f.Add({"tun7", 9, "0x1091", "unknown", 0, 0, nullptr, 65534});  // device 1: never the one with a call
        // Added after tun7 but with the lower number, 3 against 9, so it is device 0 and the
        // watched link.
        f.Add({"ppp0", 3, c.flags, "unknown", 0, 0, c.kernelSpeed, 512, c.carrier, c.hardware});
        // A link that is down counts only while its dialler owns it.
        f.Pppd(555, "pppd", "ppp0.pid", "555\n", Args({"pppd"}));
        if (c.pppdArgs != nullptr) {
            std::string args(c.pppdArgs);
            // The arguments in a process's cmdline file are parted by null bytes. The text must be
            // passed on as a std::string, since a C string would end after "pppd".
            for (char& ch : args) ch = ch == ' ' ? '\0' : ch;
            f.Pppd(555, "pppd", "ppp0.pid", "555\n", args);
        }
        LinuxTapiLoader loader(f.Watch());
        EXPECT_EQ(loader.Load("tapi.dll"), nullptr);
        const auto tapi = loader.Load("TAPI32.DLL");
        ASSERT_NE(tapi, nullptr);
        LineApp app;
        std::uint32_t devices = 0;
        ASSERT_EQ(tapi->LineInitialize(app, "Nubo", devices), 0) << c.what;
        // There is a device for each listed link, with or without a call on it. That holds in the
        // row where ppp0 is down too, because its pppd owns it.
        ASSERT_EQ(devices, 2u);
        std::optional<std::uint32_t> rate;
        // Goes on to the next device while no rate is found. If tun7 wrongly offered a call at
        // 9600, it would be picked up here and the row would fail.
        for (std::uint32_t d = 0; d < devices && !rate; ++d) {
            std::uint32_t version = 0, ext = 0;
            // The lowest and highest accepted versions are the same, so there is one possible
            // answer.
            ASSERT_EQ(tapi->LineNegotiateAPIVersion(app, d, 0x20002, 0x20002, version, ext), 0);
            EXPECT_EQ(version, 0x20002u);
            LineDevCaps caps;
            // The caller states how much room it has before the call, as with the other structures
            // below.
            caps.totalSize = 1276;
            ASSERT_EQ(tapi->LineGetDevCaps(app, d, version, 0, caps), 0);
            LineHandle line;
            ASSERT_EQ(tapi->LineOpen(app, d, line, version, 0, 1, 0), 0);
            LineCallList list;
            list.totalSize = 24;  // too small for a call: the needed size is reported
            ASSERT_EQ(tapi->LineGetNewCalls(line, 0, 1, list), 0);
            EXPECT_TRUE(list.calls.empty());
            // A needed size above 24 means that a call is waiting, and the second request with
            // enough room fetches it. Without a call the list stays empty and the device is passed
            // over.
            if (list.neededSize > list.totalSize) {
                list.totalSize = list.neededSize;
                ASSERT_EQ(tapi->LineGetNewCalls(line, 0, 1, list), 0);
            }
            if (list.calls.empty()) continue;
            LineCallInfo info;
            info.totalSize = 324;
            ASSERT_EQ(tapi->LineGetCallInfo(list.calls.front(), info), 0);
            rate = info.rate;
        }
        EXPECT_EQ(rate, c.rate) << c.what;
        EXPECT_EQ(tapi->LineShutdown(app), 0);
        std::uint32_t version = 0, ext = 0;
        // After the shutdown the application handle is no longer accepted, even for a device that
        // existed a moment ago.
        EXPECT_NE(tapi->LineNegotiateAPIVersion(app, 0, 0x20002, 0x20002, version, ext), 0);
    }
}

TEST(LinuxLinks, NetworkManagerTypesAreTheDialUpOnesAndThoseTheUserNames) {
    // The comparison below covers the order too: these types come first, and the user's follow in
    // the order they were written.
    const std::vector<std::string> dialUp = {"gsm", "cdma", "pppoe", "bluetooth", "vpn", "wireguard"};
    struct Case {
        const char* extra;
        std::vector<std::string> added;
    };
    const Case cases[] = {
        {"", {}},
        {"802-3-ethernet", {"802-3-ethernet"}},
        {" tun , 802-11-wireless,,", {"tun", "802-11-wireless"}},
        {"gsm,tun,tun", {"tun"}},  // each type once
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = dialUp;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(WatchedNmTypes(c.extra), expected) << c.extra;
    }
}

}  // namespace
}  // namespace nubo::linux_platform
