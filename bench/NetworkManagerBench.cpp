// One read of NetworkManager's watched connections (what every connection check asks), against the
// NetworkManager on the system bus that DBUS_SYSTEM_BUS_ADDRESS names. bench/networkmanager_check.py
// runs it against python3-dbusmock's mocks with one activated gsm connection on a modem.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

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

// `--checks=N`: N reads and no benchmark, for counting the calls they send.
int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--checks=", 9) == 0) {
        NetworkManager nm(WatchedNmTypes(""), nubo::Language::English);
        for (int i = std::stoi(argv[1] + 9); i > 0; --i) benchmark::DoNotOptimize(nm.Active().size());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
