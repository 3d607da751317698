// The connection check's cost against the number of links: the system's own links, as nubo reads
// them, with the kernel's change notifications and the pid files' (the list and the pid files are
// read again only on a change) and, for comparison, the pid files listed at every check and both
// read at every check. bench/link_check.sh runs it with 1 and 50 links.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/linux/LinkChanges.h"
#include "platform/linux/Links.h"
#include "platform/linux/PidFileChanges.h"

namespace {

using namespace nubo::linux_platform;

// One connection check and one sample of the watched link's two counters.
std::uint64_t Tick(LinkWatch& watch) {
    const std::vector<Link>& links = watch.Refresh();
    return links.size() + watch.WatchedReceived().value_or(0) + watch.WatchedTransmitted().value_or(0);
}

void BM_CheckNotified(benchmark::State& state) {
    LinkWatch watch(LinkScanner(LinuxRoots{}, {}), std::make_unique<NetlinkLinkChanges>(), nullptr,
                    std::make_unique<InotifyPidFileChanges>(LinuxRoots{}.run));
    for (auto _ : state) benchmark::DoNotOptimize(Tick(watch));
    state.counters["links"] = static_cast<double>(watch.Current().size());
}
BENCHMARK(BM_CheckNotified)->Unit(benchmark::kMicrosecond);

// For comparison: the kernel's notifications alone, the pid files listed at every check.
void BM_CheckNotifiedPidFilesListed(benchmark::State& state) {
    LinkWatch watch(LinkScanner(LinuxRoots{}, {}), std::make_unique<NetlinkLinkChanges>());
    for (auto _ : state) benchmark::DoNotOptimize(Tick(watch));
    state.counters["links"] = static_cast<double>(watch.Current().size());
}
BENCHMARK(BM_CheckNotifiedPidFilesListed)->Unit(benchmark::kMicrosecond);

void BM_CheckRereadEveryTime(benchmark::State& state) {
    LinkWatch watch(LinkScanner(LinuxRoots{}, {}), nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(Tick(watch));
    state.counters["links"] = static_cast<double>(watch.Current().size());
}
BENCHMARK(BM_CheckRereadEveryTime)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
