// nubo-counter-loop IFNAME [PERIOD_MS]
// The floor a tray monitor is compared against: reads the link's two byte counters from sysfs at
// the monitor's period (default 300 ms) and does nothing else, until it is ended.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SysfsCounter.h"

using nubo::bench::OpenCounter;
using nubo::bench::ReadCounter;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: nubo-counter-loop IFNAME [PERIOD_MS]\n");
        return 2;
    }
    const long periodMs = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 300;
    const int rx = OpenCounter(argv[1], "rx_bytes");
    const int tx = OpenCounter(argv[1], "tx_bytes");
    if (rx < 0 || tx < 0) {
        std::fprintf(stderr, "no counters for %s\n", argv[1]);
        return 1;
    }
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    volatile unsigned long long sink = 0;
    for (;;) {
        sink = sink + ReadCounter(rx) + ReadCounter(tx);
        next.tv_nsec += periodMs * 1000000L;
        while (next.tv_nsec >= 1000000000L) next.tv_nsec -= 1000000000L, ++next.tv_sec;
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}
