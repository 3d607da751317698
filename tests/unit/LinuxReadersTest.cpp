// The readers of sysfs, procfs, pppd and environment text, on literal fixtures.
#include <gtest/gtest.h>

#include "platform/linux/Readers.h"

namespace nubo::linux_platform {
namespace {

// A flags text needs a 0x prefix with at least one hex digit behind it; blanks in front and a line
// end are allowed. 4241 is 0x1091 in decimal and still gives nothing, so a number without the
// prefix is refused instead of guessed at.
TEST(LinuxReaders, InterfaceFlagsAndStates) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> flags;
    };
    for (const Case& c :
         {Case{"0x1091\n", 0x1091u}, Case{"0x1003\n", 0x1003u}, Case{"  0x10d1", 0x10d1u}, Case{"4241\n", std::nullopt},
          Case{"0x\n", std::nullopt}, Case{"0xzz\n", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(ParseFlags(c.text), c.flags) << c.text;
    }
    const auto ppp = ParseFlags("0x1091\n");  // up, point-to-point, noarp, multicast
    ASSERT_TRUE(ppp);
    EXPECT_NE(*ppp & kIffPointToPoint, 0u);
    EXPECT_NE(*ppp & kIffUp, 0u);
    // 0x1003 is 0x1000 + 0x2 + 0x1 and lacks the 0x10 bit that marks 0x1091 as point-to-point.
    EXPECT_EQ(*ParseFlags("0x1003\n") & kIffPointToPoint, 0u);
    EXPECT_EQ(ParseCarrier("1\n"), true);
    EXPECT_EQ(ParseCarrier("0\n"), false);
    // Empty text is a third answer, kept apart from false: the carrier is not known.
    EXPECT_EQ(ParseCarrier(""), std::nullopt);

    struct State {
        const char* text;
        OperState state;
    };
    for (const State& s :
         {State{"up\n", OperState::Up}, State{"down\n", OperState::Down}, State{"unknown\n", OperState::Unknown},
          State{"dormant\n", OperState::Dormant}, State{"lowerlayerdown\n", OperState::LowerLayerDown},
          State{"gibberish", OperState::Unknown}}) {
        EXPECT_EQ(ParseOperState(s.text), s.state) << s.text;
    }
    EXPECT_EQ(ParseSigned("7\n"), 7);
}

TEST(LinuxReaders, CountersAreSixtyFourBit) {
    EXPECT_EQ(ParseCounter("5000000000\n"), 5000000000ull);
    EXPECT_EQ(ParseCounter("18446744073709551615\n"), 18446744073709551615ull);
    EXPECT_EQ(ParseCounter("0\n"), 0ull);
    // The whole text must be one number, so "12 34" and "1e9" are not cut to 12 and 1. The fifth
    // text is 2^64, one past the largest counter, and is refused rather than wrapped to 0.
    for (const char* bad : {"", "\n", "-1\n", "12 34\n", "18446744073709551616\n", "1e9\n"}) {
        EXPECT_FALSE(ParseCounter(bad)) << bad;
    }
}

TEST(LinuxReaders, KernelSpeedsInMegabitsBecomeBits) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> bps;
    };
    // The product must fit 32 bits: 4294 gives 4,294,000,000, while 10000 would give
    // 10,000,000,000 and is held at 4294967295. Both -1, the kernel's unknown speed, and 0 give no
    // value.
    for (const Case& c : {Case{"100\n", 100'000'000u}, Case{"1\n", 1'000'000u}, Case{"4294\n", 4'294'000'000u},
                          Case{"10000\n", 4294967295u}, Case{"-1\n", std::nullopt}, Case{"0\n", std::nullopt},
                          Case{"", std::nullopt}, Case{"fast\n", std::nullopt}}) {
        EXPECT_EQ(ParseSysfsSpeed(c.text), c.bps) << c.text;
    }
}

TEST(LinuxReaders, PppdPidFiles) {
    const auto perInterface = ParsePidFile("4242\n");
    ASSERT_TRUE(perInterface);
    EXPECT_EQ(perInterface->pid, 4242);
    EXPECT_EQ(perInterface->interfaceName, "");

    const auto linkName = ParsePidFile("4243\nppp1\n");
    ASSERT_TRUE(linkName);
    EXPECT_EQ(linkName->pid, 4243);
    EXPECT_EQ(linkName->interfaceName, "ppp1");

    // Zero and negative numbers name no single process, and the last number does not fit a 32-bit
    // pid.
    for (const char* bad : {"", "\n", "0\n", "-5\n", "abc\nppp0\n", "99999999999\n"}) {
        EXPECT_FALSE(ParsePidFile(bad)) << bad;
    }
}

TEST(LinuxReaders, ProcessNameAndArguments) {
    EXPECT_EQ(ParseComm("pppd\n"), "pppd");
    EXPECT_EQ(ParseComm("pppd"), "pppd");
    using Args = std::vector<std::string>;
    // The length is given because a view built from the bare literal would end at the first null:
    // 15 + 5 + 7 = 27 bytes, nulls included. The last null closes "my isp" and does not start an
    // empty fourth argument.
    EXPECT_EQ(ParseCmdline(std::string_view("/usr/sbin/pppd\0call\0my isp\0", 27)),
              (Args{"/usr/sbin/pppd", "call", "my isp"}));
    EXPECT_EQ(ParseCmdline(""), Args{});

    const PppdArgs direct = ParsePppdArgs({"pppd", "/dev/ttyS0", "115200", "mru", "1500", "lcp-echo-interval", "30"});
    EXPECT_EQ(direct.tty, "/dev/ttyS0");
    EXPECT_EQ(direct.speedBps, 115200u);
    const PppdArgs called = ParsePppdArgs({"/usr/sbin/pppd", "call", "provider", "linkname", "work"});
    EXPECT_EQ(called.callName, "provider");
    EXPECT_EQ(called.linkName, "work");
    EXPECT_FALSE(called.speedBps);
    // Numbers that belong to options are not serial speeds.
    EXPECT_FALSE(ParsePppdArgs({"pppd", "call", "x", "mtu", "9600"}).speedBps);
}

TEST(LinuxReaders, PeersFiles) {
    const PppdArgs peer = ParsePeerOptions(
        "# provider\n"
        "user \"me\"\n"
        "/dev/ttyUSB0 460800  # the modem\n"
        "lcp-echo-interval 30\n"
        "noauth\n");
    EXPECT_EQ(peer.tty, "/dev/ttyUSB0");
    EXPECT_EQ(peer.speedBps, 460800u);
    // The device may lack /dev/ and the speed may stand on the next line, so a line break
    // separates words just as a blank does.
    EXPECT_EQ(ParsePeerOptions("ttyS1\n57600\n").speedBps, 57600u);
    EXPECT_FALSE(ParsePeerOptions("connect-delay 9600\n#115200\n").speedBps);

    struct Name {
        const char* name;
        bool peer;
    };
    for (const Name& n :
         {Name{"provider", true}, Name{"my isp", true}, Name{".hidden", false}, Name{"provider~", false},
          Name{"provider.dpkg-old", false}, Name{"work.bak", false}, Name{"", false}}) {
        EXPECT_EQ(IsPeerFileName(n.name), n.peer) << n.name;
    }
}

TEST(LinuxReaders, LinkListFromTheEnvironment) {
    const auto links = ParseLinkList(" ppp0=115200, eth0 ,,wlan0=fast,ppp0=9600,usb0=0");
    // Six non-empty items give four links: blanks are trimmed, the empty item is skipped, and the
    // second ppp0 is dropped so that the first speed, 115200, stands. An unusable speed (fast, 0)
    // costs the link its speed but not its place.
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0].name, "ppp0");
    EXPECT_EQ(links[0].speedBps, 115200u);
    EXPECT_EQ(links[1].name, "eth0");
    EXPECT_FALSE(links[1].speedBps);
    EXPECT_EQ(links[2].name, "wlan0");
    EXPECT_FALSE(links[2].speedBps);
    EXPECT_EQ(links[3].name, "usb0");
    EXPECT_FALSE(links[3].speedBps);
    EXPECT_TRUE(ParseLinkList("").empty());
}

}  // namespace
}  // namespace nubo::linux_platform
