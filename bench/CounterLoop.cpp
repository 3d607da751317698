// nubo-counter-loop IFNAME [PERIOD_MS]
// The floor a tray monitor is compared against: reads the link's two byte counters from sysfs at
// the monitor's period (default 300 ms) and does nothing else, until it is ended.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SysfsCounter.h"

using nubo::bench::OpenLoopLink;
using nubo::bench::ReadCounter;

int main(int argc, char** argv) {
    const auto link = OpenLoopLink(argc, argv);
    if (!link) return argc < 2 ? 2 : 1;
    const long periodMs = link->periodMs;
    const int rx = link->rx;
    const int tx = link->tx;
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
