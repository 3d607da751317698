/*
 * Builds a small file tree that stands in for the system directories and points a link scanner at
 * it. A test writes interfaces and processes into the tree, then asks for the watch, which is made
 * on the first request and kept. Counters can be rewritten between readings to simulate traffic.
 */
#pragma once
// A fixture sysfs, procfs and /run for the Linux link tests: interfaces with their attribute files,
// pppd processes with their pid files, and the link watch over them.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/Links.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {

// One interface as its attribute files will read. The flags and oper texts must not be null, while
// a null speed or carrier leaves that file out.
struct Iface {
    std::string name;
    int index;
    const char* flags;
    const char* oper;
    std::uint64_t rx;
    std::uint64_t tx;
    const char* speed;  // nullptr: no speed file
    int type = 512;
    const char* carrier = "1";  // nullptr: unreadable, as while the interface is down
    bool hardware = false;      // a device link, as a real card or modem has
};

class LinkFixture {
public:
    explicit LinkFixture(std::vector<NamedLink> named = {}) : named_(std::move(named)) {}

    LinuxRoots Roots() const {
        return LinuxRoots{tree.Path("sys"), tree.Path("proc"), tree.Path("run"), tree.Path("ppp")};
    }
    void Add(const Iface& i) const {
        const std::string base = "sys/class/net/" + i.name + "/";
        tree.Write(base + "flags", std::string(i.flags) + "\n");
        tree.Write(base + "ifindex", std::to_string(i.index) + "\n");
        tree.Write(base + "operstate", std::string(i.oper) + "\n");
        tree.Write(base + "type", std::to_string(i.type) + "\n");
        // Goes through the same writer that tests use later to change the counters.
        SetCounters(i.name, i.rx, i.tx);
        if (i.speed != nullptr) tree.Write(base + "speed", std::string(i.speed) + "\n");
        if (i.carrier != nullptr) tree.Write(base + "carrier", std::string(i.carrier) + "\n");
        if (i.hardware) {
            // Writing this file first creates the device directory that the link below points to.
            // The link is made without an error code, so adding the same hardware interface twice
            // throws.
            tree.Write("sys/devices/usb1/" + i.name + "/uevent", "");
            std::filesystem::create_directory_symlink(tree.Path("sys/devices/usb1/" + i.name),
                                                      tree.Path(base + "device"));
        }
    }
    void SetCounters(const std::string& name, std::uint64_t rx, std::uint64_t tx) const {
        tree.Write("sys/class/net/" + name + "/statistics/rx_bytes", std::to_string(rx) + "\n");
        tree.Write("sys/class/net/" + name + "/statistics/tx_bytes", std::to_string(tx) + "\n");
    }
    void Pppd(int pid, const std::string& comm, const std::string& pidFile, const std::string& pidText,
              const std::string& cmdline) const {
        tree.Write("proc/" + std::to_string(pid) + "/comm", comm + "\n");
        tree.Write("proc/" + std::to_string(pid) + "/cmdline", cmdline);
        tree.Write("run/" + pidFile, pidText);
    }
    LinkWatch& Watch() {
        // Later calls return the same watch, so what it remembers between readings is kept.
        if (!watch_) watch_ = std::make_unique<LinkWatch>(LinkScanner(Roots(), named_));
        return *watch_;
    }

    // Declared before the watch, so it is destroyed after it.
    test::TempTree tree;

private:
    std::vector<NamedLink> named_;
    std::unique_ptr<LinkWatch> watch_;
};

// Joins words as a process's cmdline file holds them, each ended by a zero byte, the last one too.
inline std::string Args(std::initializer_list<const char*> words) {
    std::string out;
    for (const char* w : words) out += std::string(w) + '\0';
    return out;
}

}  // namespace nubo::linux_platform
