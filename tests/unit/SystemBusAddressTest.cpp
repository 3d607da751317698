// The system bus's socket files from its address, and the check that spares a connection attempt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/linux/SystemBusAddress.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {
namespace {

using Files = std::optional<std::vector<std::string>>;

// An empty address falls back to the standard socket path. Escapes are decoded, %20 to a space and
// %2c to a comma, and a broken escape gives no result. One entry without a file voids the whole
// list, since the bus might be reached through that entry.
TEST(SystemBusAddress, SocketFilesOfAnAddressList) {
    struct Case {
        const char* address;
        Files files;
    };
    const Case cases[] = {
        {"", Files{{"/run/dbus/system_bus_socket"}}},
        {"unix:path=/tmp/bus", Files{{"/tmp/bus"}}},
        {"unix:guid=0123,path=/tmp/a%20b%2c", Files{{"/tmp/a b,"}}},
        {"unix:path=/tmp/one;unix:path=/tmp/two;", Files{{"/tmp/one", "/tmp/two"}}},
        // Addresses with no file to look for: only connecting tells.
        {"unix:abstract=/tmp/dbus-x", std::nullopt},
        {"unix:runtime=yes", std::nullopt},
        {"tcp:host=localhost,port=1234", std::nullopt},
        {"unix:path=/tmp/one;tcp:host=localhost,port=1", std::nullopt},
        {"unix:path=/tmp/bad%2", std::nullopt},
        {"unix:path=/tmp/bad%zz", std::nullopt},
        {"unix:path=", std::nullopt},
        {"unix:path", std::nullopt},
        {"nonsense", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BusSocketFiles(c.address), c.files) << c.address;
}

// Tests here change the environment of the whole process, so the old value is put back after each
// one.
class SystemBusEnv : public ::testing::Test {
protected:
    // saved_ stays empty if the variable was not set, which TearDown needs to tell unset from set
    // but empty.
    void SetUp() override {
        if (const char* old = getenv("DBUS_SYSTEM_BUS_ADDRESS")) saved_ = old;
    }
    void TearDown() override {
        if (saved_) {
            setenv("DBUS_SYSTEM_BUS_ADDRESS", saved_->c_str(), 1);
        } else {
            unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        }
    }
    std::optional<std::string> saved_;
};

// Only existence counts: the file written here is a plain empty one, not a socket, and still gives
// true.
TEST_F(SystemBusEnv, TheBusMayBeThereUnlessEverySocketFileIsMissing) {
    test::TempTree tree;
    const std::string present = tree.Path("bus");
    tree.Write("bus", "");
    const std::string missing = tree.Path("gone");
    struct Case {
        std::string address;
        bool mayBeThere;
    };
    // One present file among several is enough. An abstract address has no file to check, so the
    // answer must stay true.
    const Case cases[] = {
        {"unix:path=" + missing, false},
        {"unix:path=" + missing + ";unix:path=" + present, true},
        {"unix:path=" + present, true},
        {"unix:abstract=/nubo-no-such-bus", true},
    };
    for (const Case& c : cases) {
        setenv("DBUS_SYSTEM_BUS_ADDRESS", c.address.c_str(), 1);
        EXPECT_EQ(SystemBusMayBeThere(), c.mayBeThere) << c.address;
    }
}

}  // namespace
}  // namespace nubo::linux_platform
