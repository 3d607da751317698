// The connection check reads the link list again only when the kernel reports a change or the
// running pppds differ; the kernel's reports through rtnetlink.
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/LinkChanges.h"
#include "platform/linux/Links.h"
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

}  // namespace
}  // namespace nubo::linux_platform
