// One live tick on the real services (enumerate links, sample both counters) against bare reads of
// the same counters. The loopback interface stands in for a watched link, named as NUBO_LINKS would.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/linux/LinuxCounters.h"
#include "platform/linux/LinuxRas.h"

namespace {

using namespace nubo;
using namespace nubo::linux_platform;

constexpr const char* kLink = "lo";

std::string Counter(const char* name) {
    return std::string("/sys/class/net/") + kLink + "/statistics/" + name;
}

std::uint64_t ReadOpen(int fd) {
    char buf[32];
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    buf[n > 0 ? n : 0] = '\0';
    return std::strtoull(buf, nullptr, 10);
}

// The floor: both counters through files kept open, pread at offset 0.
void BM_BareReadKeptOpen(benchmark::State& state) {
    const int rx = open(Counter("rx_bytes").c_str(), O_RDONLY | O_CLOEXEC);
    const int tx = open(Counter("tx_bytes").c_str(), O_RDONLY | O_CLOEXEC);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadOpen(rx) + ReadOpen(tx));
    }
    close(rx);
    close(tx);
}
BENCHMARK(BM_BareReadKeptOpen)->Unit(benchmark::kMicrosecond);

// For comparison: opening the two files for every read.
void BM_BareReadReopened(benchmark::State& state) {
    for (auto _ : state) {
        const int rx = open(Counter("rx_bytes").c_str(), O_RDONLY | O_CLOEXEC);
        const int tx = open(Counter("tx_bytes").c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(ReadOpen(rx) + ReadOpen(tx));
        close(rx);
        close(tx);
    }
}
BENCHMARK(BM_BareReadReopened)->Unit(benchmark::kMicrosecond);

struct Ports {
    LinkWatch links{LinkScanner(LinuxRoots{}, {{kLink, std::nullopt}})};
    LinuxRas ras{links};
    LinuxPdhLoader loader{links, Language::English};
    std::unique_ptr<PdhLibrary> pdh = loader.Load("pdh.dll");
    PdhQuery queryReceived;
    PdhQuery querySent;
    PdhCounter received;
    PdhCounter sent;

    Ports() {
        pdh->OpenQuery(queryReceived);
        pdh->OpenQuery(querySent);
        pdh->AddCounter(queryReceived, "\\RAS Total\\Bytes Received", received);
        pdh->AddCounter(querySent, "\\RAS Total\\Bytes Transmitted", sent);
    }
    // What the statistics source does on each sampling tick: one collection and fetch per counter.
    double Sample() {
        double rx = 0;
        double tx = 0;
        pdh->CollectQueryData(queryReceived);
        pdh->GetFormattedCounterValue(received, PDH_FMT_DOUBLE, rx);
        pdh->CollectQueryData(querySent);
        pdh->GetFormattedCounterValue(sent, PDH_FMT_DOUBLE, tx);
        return rx + tx;
    }
    // The connection check: the list of links and the first one's state.
    std::uint32_t Check() {
        std::vector<RasConnection> list;
        ras.EnumConnections(10, list);
        RasConnStatus status;
        if (!list.empty()) ras.GetConnectStatus(list.front().handle, status);
        return status.state;
    }
};

// A sampling tick through the performance-data port.
void BM_SamplingTick(benchmark::State& state) {
    Ports ports;
    for (auto _ : state) benchmark::DoNotOptimize(ports.Sample());
}
BENCHMARK(BM_SamplingTick)->Unit(benchmark::kMicrosecond);

// The connection check alone: reading the link list from sysfs and /run.
void BM_ConnectionCheck(benchmark::State& state) {
    Ports ports;
    for (auto _ : state) benchmark::DoNotOptimize(ports.Check());
}
BENCHMARK(BM_ConnectionCheck)->Unit(benchmark::kMicrosecond);

// One full live tick: the connection check and a sample of both counters.
void BM_FullLiveTick(benchmark::State& state) {
    Ports ports;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ports.Check());
        benchmark::DoNotOptimize(ports.Sample());
    }
}
BENCHMARK(BM_FullLiveTick)->Unit(benchmark::kMicrosecond);

// For comparison: the whole-system counter table.
void BM_ProcNetDev(benchmark::State& state) {
    char buf[16384];
    for (auto _ : state) {
        const int fd = open("/proc/net/dev", O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(read(fd, buf, sizeof buf));
        close(fd);
    }
}
BENCHMARK(BM_ProcNetDev)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
