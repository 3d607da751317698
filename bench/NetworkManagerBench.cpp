// One read of NetworkManager's watched connections (what every connection check asks), against the
// NetworkManager on the system bus that DBUS_SYSTEM_BUS_ADDRESS names. bench/networkmanager_check.py
// runs it against python3-dbusmock's mocks with one activated gsm connection on a modem.
#include <benchmark/benchmark.h>

#include "platform/linux/NetworkManager.h"

namespace {

using namespace nubo::linux_platform;

void BM_ActiveConnections(benchmark::State& state) {
    NetworkManager nm(WatchedNmTypes(""), nubo::Language::English);
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<NmActive> active = nm.Active();
        found = active.size();
        benchmark::DoNotOptimize(active.data());
    }
    state.counters["connections"] = static_cast<double>(found);
}
BENCHMARK(BM_ActiveConnections)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
