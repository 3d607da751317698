// The connection check reads the link list again only when the kernel reports a change or the
// running pppds differ, and the pppd pid files only when they or their pppds changed; the kernel's
// reports through rtnetlink, the pid files' through inotify and pidfds.
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/LinkChanges.h"
#include "platform/linux/Links.h"
#include "platform/linux/PidFileChanges.h"
#include "tests/support/FakePppd.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {
namespace {

// Reports a change when the test says so, once.
class ScriptedChanges : public LinkChanges {
public:
    explicit ScriptedChanges(bool& next) : next_(next) {}
    bool Changed() override { return std::exchange(next_, false); }

private:
    bool& next_;
};

void AddTun(const test::TempTree& tree, const std::string& name, int index) {
    const std::string base = "sys/class/net/" + name + "/";
    tree.Write(base + "flags", "0x1091\n");  // up, point-to-point
    tree.Write(base + "ifindex", std::to_string(index) + "\n");
    tree.Write(base + "operstate", "unknown\n");
    tree.Write(base + "type", "65534\n");
    tree.Write(base + "carrier", "1\n");
}

std::vector<std::string> Entries(const std::vector<Link>& links) {
    std::vector<std::string> names;
    for (const Link& link : links) names.push_back(link.entryName);
    return names;
}

TEST(LinkCheck, ReadsTheListAgainOnlyWhenTheKernelOrThePppdsSaySo) {
    test::TempTree tree;
    const LinuxRoots roots{tree.Path("sys"), tree.Path("proc"), tree.Path("run"), tree.Path("ppp")};
    AddTun(tree, "tun0", 5);
    tree.Write("run/.keep", "");
    bool change = true;
    LinkWatch watch(LinkScanner(roots, {}), std::make_unique<ScriptedChanges>(change));
    EXPECT_EQ(Entries(watch.Refresh()), std::vector<std::string>{"tun0"});

    // A new interface the kernel has not reported yet is not looked for ...
    AddTun(tree, "tun1", 6);
    EXPECT_EQ(Entries(watch.Refresh()), std::vector<std::string>{"tun0"});
    // ... and is there once it has.
    change = true;
    EXPECT_EQ(Entries(watch.Refresh()), (std::vector<std::string>{"tun0", "tun1"}));

    // A pppd that starts dialling has no interface for the kernel to report: its linkname file is
    // enough for the next check.
    tree.Write("proc/4242/comm", "pppd\n");
    tree.Write("proc/4242/cmdline", std::string("pppd\0call\0isp\0", 14));
    tree.Write("run/ppp-isp.pid", "4242\n");
    EXPECT_EQ(Entries(watch.Refresh()), (std::vector<std::string>{"tun0", "tun1", "isp"}));

    // Without a source of changes every check reads the list.
    LinkWatch always(LinkScanner(roots, {}));
    EXPECT_EQ(always.Refresh().size(), 3u);
    AddTun(tree, "tun2", 7);
    EXPECT_EQ(always.Refresh().size(), 4u);
}

// Reports a pid-file change when the test says so, once, and keeps the pids it is told to watch.
class ScriptedPidFileChanges : public PidFileChanges {
public:
    ScriptedPidFileChanges(bool& next, std::vector<int>& watched) : next_(next), watched_(watched) {}
    bool Changed() override { return std::exchange(next_, false); }
    void Watch(const std::vector<int>& pids) override { watched_ = pids; }

private:
    bool& next_;
    std::vector<int>& watched_;
};

TEST(LinkCheck, ListsThePidFilesOnlyWhenTheySayTheyChanged) {
    test::TempTree tree;
    const LinuxRoots roots{tree.Path("sys"), tree.Path("proc"), tree.Path("run"), tree.Path("ppp")};
    AddTun(tree, "tun0", 5);
    tree.Write("run/.keep", "");
    tree.Write("proc/4242/comm", "pppd\n");
    tree.Write("proc/4242/cmdline", std::string("pppd\0call\0isp\0", 14));
    bool change = true;
    std::vector<int> watched = {1};
    LinkWatch watch(LinkScanner(roots, {}), nullptr, nullptr,
                    std::make_unique<ScriptedPidFileChanges>(change, watched));
    EXPECT_EQ(Entries(watch.Refresh()), std::vector<std::string>{"tun0"});
    EXPECT_TRUE(watched.empty());
    tree.Write("run/ppp-isp.pid", "4242\n");
    EXPECT_EQ(Entries(watch.Refresh()), std::vector<std::string>{"tun0"});
    change = true;
    EXPECT_EQ(Entries(watch.Refresh()), (std::vector<std::string>{"tun0", "isp"}));
    EXPECT_EQ(watched, std::vector<int>{4242});
    // The same runs are kept while nothing says otherwise.
    tree.Remove("run/ppp-isp.pid");
    EXPECT_EQ(Entries(watch.Refresh()), (std::vector<std::string>{"tun0", "isp"}));
}

// Runs `body` in a child process inside a network namespace of its own; its exit status.
int InOwnNetworkNamespace(int (*body)()) {
    const pid_t child = ::fork();
    if (child == 0) _exit(::unshare(CLONE_NEWNET) == 0 ? body() : 100);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

bool SetLoopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool done = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    done = done && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    if (fd >= 0) ::close(fd);
    return done;
}

TEST(NetlinkLinkChanges, ReportsTheFirstLookAndALinkThatChangesStateOnce) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: it makes a network namespace";
    const int status = InOwnNetworkNamespace([] {
        NetlinkLinkChanges changes;
        if (!changes.Listening()) return 1;
        if (!changes.Changed()) return 2;  // the first look knows nothing yet
        if (changes.Changed()) return 3;   // nothing happened since
        if (!SetLoopbackUp()) return 4;
        if (!changes.Changed()) return 5;  // the kernel reported the loopback going up
        if (changes.Changed()) return 6;   // and only once
        return 0;
    });
    EXPECT_EQ(status, 0) << "step " << status << " (100: no namespace)";
}

TEST(InotifyPidFileChanges, ReportsPidFilesThatComeChangeOrGoAndNothingElse) {
    test::TempTree tree;
    tree.Write("run/.keep", "");
    InotifyPidFileChanges changes(tree.Path("run"));
    ASSERT_TRUE(changes.Listening());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changed;
    };
    const Step steps[] = {
        {"first look", [] {}, true},
        {"nothing", [] {}, false},
        {"a pid file comes", [&] { tree.Write("run/ppp-isp.pid", "4242\n"); }, true},
        {"nothing since", [] {}, false},
        {"it is written again", [&] { tree.Write("run/ppp-isp.pid", "4242\nppp0\n"); }, true},
        {"another file", [&] { tree.Write("run/utmp", "x"); }, false},
        {"it goes", [&] { tree.Remove("run/ppp-isp.pid"); }, true},
        {"renamed in",
         [&] {
             tree.Write("run/tmp", "1\n");
             changes.Changed();
             std::filesystem::rename(tree.Path("run/tmp"), tree.Path("run/ppp0.pid"));
         },
         true},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(changes.Changed(), step.changed) << step.what;
    }
    // Without the folder nothing can be watched: every look is a change.
    InotifyPidFileChanges missing(tree.Path("none"));
    EXPECT_FALSE(missing.Listening());
    EXPECT_TRUE(missing.Changed());
    EXPECT_TRUE(missing.Changed());
}

TEST(InotifyPidFileChanges, ReportsTheEndOfAWatchedProcess) {
    test::TempTree tree;
    tree.Write("run/.keep", "");
    FakePppd pppd(tree, "pppd");
    ASSERT_GT(pppd.Pid(), 0);
    InotifyPidFileChanges changes(tree.Path("run"));
    EXPECT_TRUE(changes.Changed());
    changes.Watch({pppd.Pid()});
    EXPECT_FALSE(changes.Changed());
    ::kill(pppd.Pid(), SIGKILL);
    EXPECT_EQ(pppd.EndingSignal(), SIGKILL);
    EXPECT_TRUE(changes.Changed());
    // A process that is gone already cannot be watched: the next look reads the files again.
    changes.Watch({pppd.Pid()});
    EXPECT_TRUE(changes.Changed());
    changes.Watch({});
    EXPECT_FALSE(changes.Changed());
}

// The check on the system's own processes: a pppd's linkname file is read when it comes and when
// pppd writes its interface into it, and the pppd's end without removing it ends the connection.
TEST(LinkCheck, ReadsThePidFilesAgainOnlyWhenTheyOrTheirPppdsChange) {
    test::TempTree tree;
    const LinuxRoots roots{tree.Path("sys"), "/proc", tree.Path("run"), tree.Path("ppp")};
    AddTun(tree, "tun0", 5);
    tree.Write("run/.keep", "");
    tree.Write("sys/class/net/.keep", "");
    FakePppd pppd(tree, "pppd");
    ASSERT_GT(pppd.Pid(), 0);
    const std::string pid = std::to_string(pppd.Pid());
    LinkWatch watch(LinkScanner(roots, {}), nullptr, nullptr, std::make_unique<InotifyPidFileChanges>(roots.run));
    EXPECT_EQ(Entries(watch.Refresh()), std::vector<std::string>{"tun0"});
    tree.Write("run/ppp-isp.pid", pid + "\n");
    EXPECT_EQ(Entries(watch.Refresh()), (std::vector<std::string>{"tun0", "isp"}));
    // pppd writes its interface into the file: the link is tun0's now.
    tree.Write("run/ppp-isp.pid", pid + "\ntun0\n");
    EXPECT_EQ(Entries(watch.Refresh()), std::vector<std::string>{"isp"});
    EXPECT_EQ(watch.Refresh().front().pppdPid, pppd.Pid());
    ::kill(pppd.Pid(), SIGKILL);
    ASSERT_EQ(pppd.EndingSignal(), SIGKILL);
    EXPECT_EQ(Entries(watch.Refresh()), std::vector<std::string>{"tun0"});
}

}  // namespace
}  // namespace nubo::linux_platform
