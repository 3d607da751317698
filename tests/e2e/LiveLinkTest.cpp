// nubo-sim --live on a real point-to-point link: a TUN device in a private network namespace,
// carrying traffic from nubo-traffic, owned on paper by a fake pppd. Runs only as root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "tests/support/TempTree.h"

extern char** environ;

namespace {

constexpr long kRate = 20000;  // bytes per second each way
constexpr const char* kLink = "nubo0";

struct Child {
    pid_t pid = 0;
    int out = -1;  // its standard output
};

Child Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    Child child;
    if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

std::string ReadAll(int fd) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    return text;
}

int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunQuietly(std::vector<std::string> args) {
    Child child = Spawn(std::move(args));
    if (child.pid == 0) return -1;
    ReadAll(child.out);
    close(child.out);
    return Wait(child.pid);
}

// The namespace goes whatever happens in the test.
class Namespace {
public:
    explicit Namespace(std::string name) : name_(std::move(name)) {
        created_ = RunQuietly({"ip", "netns", "add", name_}) == 0;
    }
    ~Namespace() {
        if (created_) RunQuietly({"ip", "netns", "del", name_});
    }
    bool Created() const { return created_; }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    bool created_ = false;
};

struct TraceLine {
    long ms = 0;
    std::string text;
};

std::vector<TraceLine> ParseTrace(const std::string& text) {
    std::vector<TraceLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        lines.push_back({std::atol(line.substr(0, blank).c_str()), line.substr(blank + 1)});
    }
    return lines;
}

TEST(LiveLink, WatchesARealPointToPointLinkFromConnectToRemoval) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: it makes a network namespace and a TUN device";
    if (access("/dev/net/tun", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/net/tun on this machine";
    if (RunQuietly({"ip", "-V"}) != 0) GTEST_SKIP() << "iproute2 (ip) is not installed";

    Namespace ns("nubo-e2e-" + std::to_string(getpid()));
    ASSERT_TRUE(ns.Created());
    nubo::test::TempTree tree;

    // A fake pppd (a copy of sleep under that name) owns the link through its linkname pid file.
    const std::string fake = tree.Path("pppd");
    std::filesystem::copy_file("/bin/sleep", fake);
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    Child pppd = Spawn({fake, "60"});
    ASSERT_GT(pppd.pid, 0);
    close(pppd.out);
    tree.Write("run/ppp-e2e-isp.pid", std::to_string(pppd.pid) + "\n" + kLink + "\n");
    tree.Write("ppp/peers/e2e-isp", "noauth\n");
    const std::string log = tree.Path("nubo.log");
    tree.Write("config/nubo/registry.reg",
               "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n\"advanced_log\"=dword:00000001\n"
               "\"log_file\"=\"" +
                   log + "\"\n");
    tree.Write("script", "start\nat 4000\ncommand 1000\n");

    Child traffic = Spawn(
        {"ip", "netns", "exec", ns.Name(), NUBO_TRAFFIC, kLink, "10.77.0.1", "10.77.0.2", std::to_string(kRate), "6"});
    ASSERT_GT(traffic.pid, 0);
    ASSERT_EQ(ReadLine(traffic.out), "ready");
    Child sim = Spawn({"ip", "netns", "exec", ns.Name(), NUBO_SIM, "--live", "--seconds", "10", "--trace-counters",
                       "--run", tree.Path("run"), "--ppp", tree.Path("ppp"), "--script", tree.Path("script")},
                      // No system bus at all: the links come from sysfs and pppd alone.
                      {"XDG_CONFIG_HOME=" + tree.Path("config"),
                       "NUBO_LINKS=", "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + tree.Path("no-bus")});
    ASSERT_GT(sim.pid, 0);
    const std::string kernel = ReadAll(traffic.out);
    EXPECT_EQ(Wait(traffic.pid), 0);
    const std::string traceText = ReadAll(sim.out);
    EXPECT_EQ(Wait(sim.pid), 0);
    close(traffic.out);
    close(sim.out);

    // The connect transition with the entry's name, then the removal's disconnect.
    const std::vector<TraceLine> trace = ParseTrace(traceText);
    long online = -1;
    long offline = -1;
    for (const TraceLine& l : trace) {
        if (online < 0 && l.text.starts_with("tray 139 ") &&
            l.text.find(":: On-line :: e2e-isp") != std::string::npos) {
            online = l.ms;
        }
        if (online >= 0 && offline < 0 && l.text == "tray 137 \"Nubo 1.5 :: Off-line\"") offline = l.ms;
    }
    ASSERT_GE(online, 0) << traceText;
    // The tip's address is the link's own, and a TUN device's nominal 10 Gbit/s is no line rate.
    EXPECT_NE(traceText.find(" tray 139 \"Nubo 1.5 :: On-line :: e2e-isp :: 10.77.0.1\"\n"), std::string::npos)
        << traceText;
    EXPECT_NE(traceText.find(" text 1005 \"100% (56 000 bps / 7 000 b)\"\n"), std::string::npos) << traceText;
    for (const TraceLine& l : trace) {
        if (l.text.find(" bps") != std::string::npos) {
            EXPECT_EQ(l.text.find('-'), std::string::npos) << l.text;
        }
    }
    ASSERT_GT(offline, online) << traceText;
    // Found by one of the first checks, before the script's Disconnect at 4 s; the room above the
    // first checks is for a slow start under a sanitizer on a loaded machine.
    EXPECT_LE(online, 3500);

    // The totals the counter port read match the kernel's last counters of the link.
    std::uint64_t kernelRx = 0;
    std::uint64_t kernelTx = 0;
    ASSERT_EQ(std::sscanf(kernel.c_str(), "rx_bytes %lu\ntx_bytes %lu", &kernelRx, &kernelTx), 2) << kernel;
    EXPECT_GT(kernelRx, 0u);
    struct Sample {
        long ms;
        std::uint64_t rx;
        std::uint64_t tx;
    };
    std::vector<Sample> samples;
    for (const TraceLine& l : trace) {
        Sample s{l.ms, 0, 0};
        if (l.ms < offline && std::sscanf(l.text.c_str(), "counters %lu %lu", &s.rx, &s.tx) == 2) samples.push_back(s);
    }
    ASSERT_GE(samples.size(), 4u) << traceText;
    EXPECT_EQ(samples.back().rx, kernelRx) << traceText << kernel;
    EXPECT_EQ(samples.back().tx, kernelTx) << traceText << kernel;

    // Rates while the traffic ran are of the generated order of magnitude.
    const Sample& first = samples[1];
    const Sample* last = &first;
    for (const Sample& s : samples) {
        if (s.ms > first.ms && s.ms <= 5500) last = &s;
    }
    ASSERT_GT(last->ms, first.ms) << traceText;
    const double seconds = static_cast<double>(last->ms - first.ms) / 1000.0;
    const double rxRate = static_cast<double>(last->rx - first.rx) / seconds;
    const double txRate = static_cast<double>(last->tx - first.tx) / seconds;
    EXPECT_GT(rxRate, kRate / 3.0);
    EXPECT_LT(rxRate, kRate * 3.0);
    EXPECT_GT(txRate, kRate / 3.0);
    EXPECT_LT(txRate, kRate * 3.0);

    // The Disconnect command hung up through the pppd, which ended by SIGTERM.
    EXPECT_EQ(Wait(pppd.pid), 128 + SIGTERM);

    // The window showed the link's totals, and the log got the ending connection's record.
    std::string received;
    for (const TraceLine& l : trace) {
        if (l.ms < offline && l.text.starts_with("text 1019 \"Receiving data: ")) received = l.text;
    }
    EXPECT_FALSE(received.empty()) << traceText;
    EXPECT_EQ(received.find("Receiving data: 0 bytes"), std::string::npos) << received;
    ASSERT_TRUE(tree.Exists("nubo.log")) << traceText;
    const std::string record = tree.Read("nubo.log");
    EXPECT_EQ(record.rfind("BEGIN LOGGING...\r\nISP name:\r\ne2e-isp\r\n", 0), 0u) << record;
    EXPECT_NE(record.find("END LOGGING...\r\n"), std::string::npos) << record;
    EXPECT_EQ(record.find("\n-"), std::string::npos) << record;
}

}  // namespace
