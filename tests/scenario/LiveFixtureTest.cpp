// The live harness on a fixture sysfs, procfs and /run: the real services behind the simulated
// window side, on the real clock, without root.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "programs/harness/Harness.h"
#include "tests/support/TempTree.h"

namespace nubo {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Takes a copy of the old value before changing anything, because the pointer from getenv may
    // no longer hold after setenv. A null `value` removes the variable for the test. `name` is
    // kept as a bare pointer and used again in the destructor, so it must outlive the object; the
    // tests pass string literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty `old_` means the variable did not exist, so it is removed again rather than
        // left behind as an empty string.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LiveFixture, ConnectsToTheFixtureLinkAndReadsItsCounters) {
    test::TempTree tree;
    tree.Write("sys/class/net/ppp0/flags", "0x1091\n");
    tree.Write("sys/class/net/ppp0/ifindex", "3\n");
    tree.Write("sys/class/net/ppp0/operstate", "unknown\n");
    tree.Write("sys/class/net/ppp0/carrier", "1\n");
    tree.Write("sys/class/net/ppp0/type", "512\n");
    // Above 4294967295, so a counter cut to 32 bits anywhere on the way would fail the trace check
    // below.
    tree.Write("sys/class/net/ppp0/statistics/rx_bytes", "5000000123\n");
    tree.Write("sys/class/net/ppp0/statistics/tx_bytes", "2000\n");
    tree.Write("sys/class/net/eth0/flags", "0x1003\n");  // not watched
    // The connection's name comes from this file's name, the process id and interface from its two
    // lines. The id must match the proc directory written next.
    tree.Write("run/ppp-home isp.pid", "4242\nppp0\n");
    tree.Write("proc/4242/comm", "pppd\n");
    // The length is given because the arguments are separated by NUL bytes, at which a plain C
    // string would end: 5 + 5 + 9 = 19 bytes, the last NUL included.
    tree.Write("proc/4242/cmdline", std::string("pppd\0call\0home isp\0", 19));
    ScopedEnv config("XDG_CONFIG_HOME", tree.Path("config").c_str());
    ScopedEnv links("NUBO_LINKS", nullptr);
    ScopedEnv family("NUBO_FAMILY", nullptr);

    LiveOptions options;
    options.seconds = 2;
    options.traceCounters = true;
    options.script = "start\nat 60000\n";  // the run still ends after two seconds
    options.roots = linux_platform::LinuxRoots{tree.Path("sys"), tree.Path("proc"), tree.Path("run"), tree.Path("ppp")};
    std::ostringstream trace;
    std::ostringstream errors;
    ASSERT_EQ(RunLive(options, trace, errors), 0) << errors.str();
    const std::string text = trace.str();
    EXPECT_NE(text.find("tray 139 \"Nubo 1.5 :: On-line :: home isp :: "), std::string::npos) << text;
    EXPECT_NE(text.find(" counters 5000000123 2000\n"), std::string::npos) << text;
    const std::size_t exit = text.find(" exit 0\n");
    ASSERT_NE(exit, std::string::npos) << text;
    // Steps back to the start of the line that holds the exit, whose first field is the time. Were
    // it the very first line, npos + 1 would wrap to 0, which is also right.
    const std::size_t lineStart = text.rfind('\n', exit) + 1;
    EXPECT_LT(std::stol(text.substr(lineStart, exit - lineStart)), 60000) << text;
    EXPECT_EQ(text.find("Off-line"), std::string::npos) << text;
}

TEST(LiveFixture, CounterTraceHoldsEveryDoubleTheCountersCanDeliver) {
    // 2^64 is exact as a double, while the largest 64-bit count is not and would round up to this
    // value. The limit therefore has to be tested from both sides.
    constexpr double kTwoTo64 = 18446744073709551616.0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        double value;
        std::uint64_t count;
    };
    // Fractions are dropped and values outside the range stop at its ends, with NaN counted as 0.
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal itself already becomes
    // ...992. The double just below 2^64 is 2^64 - 2048, still a count of its own and not the
    // maximum.
    for (const Case& c :
         {Case{0.0, 0}, Case{1.9, 1}, Case{4200.0, 4200}, Case{-1.0, 0}, Case{9007199254740993.0, 9007199254740992u},
          Case{kTwoTo64 / 2, 9223372036854775808u}, Case{std::nextafter(kTwoTo64, 0.0), 18446744073709549568u},
          Case{kTwoTo64, kMax}, Case{1e300, kMax}, Case{std::numeric_limits<double>::infinity(), kMax},
          Case{-std::numeric_limits<double>::infinity(), 0}, Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        EXPECT_EQ(TraceCount(c.value), c.count) << c.value;
    }
}

TEST(LiveFixture, RejectsABadScript) {
    test::TempTree tree;
    ScopedEnv config("XDG_CONFIG_HOME", tree.Path("config").c_str());
    LiveOptions options;
    options.seconds = 1;
    // The unknown command stands before a valid `start`, so the result 2 shows that the script is
    // refused, not run from the next line on.
    options.script = "no-such-command\nstart\n";
    options.roots.sys = tree.Path("sys");
    std::ostringstream trace;
    std::ostringstream errors;
    EXPECT_EQ(RunLive(options, trace, errors), 2);
    EXPECT_FALSE(errors.str().empty());
}

}  // namespace
}  // namespace nubo
