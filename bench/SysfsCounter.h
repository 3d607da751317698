#pragma once
// A link's byte counter in sysfs, kept open and read again from its start: what both counter
// loops do at each wake-up.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace nubo::bench {

inline int OpenCounter(const std::string& link, const char* name) {
    const std::string path = "/sys/class/net/" + link + "/statistics/" + name;
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

inline unsigned long long ReadCounter(int fd) {
    char buf[32];
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    buf[n > 0 ? n : 0] = '\0';
    return std::strtoull(buf, nullptr, 10);
}

// What every counter loop is given: PROGRAM IFNAME [PERIOD_MS], the period 300 ms unless told.
struct LoopLink {
    int rx = -1;
    int tx = -1;
    int periodMs = 300;
};

// The link's two counters opened, or nothing after a message on stderr.
inline std::optional<LoopLink> OpenLoopLink(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s IFNAME [PERIOD_MS]\n", argv[0]);
        return std::nullopt;
    }
    LoopLink link;
    if (argc > 2) link.periodMs = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    link.rx = OpenCounter(argv[1], "rx_bytes");
    link.tx = OpenCounter(argv[1], "tx_bytes");
    if (link.rx < 0 || link.tx < 0) {
        std::fprintf(stderr, "no counters for %s\n", argv[1]);
        return std::nullopt;
    }
    return link;
}

}  // namespace nubo::bench
