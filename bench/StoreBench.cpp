// Reading the per-user store file and the tools file at growing sizes: the time per megabyte stays
// the same when the readers are linear. Run: build/bench/nubo_bench_store
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/linux/RegFile.h"
#include "platform/linux/ToolTable.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// Keys of ten values each, as the settings key holds them: numbers, texts and a wrapped binary.
std::string StoreOfKeys(std::size_t bytes) {
    std::string text = "REGEDIT4\n";
    char line[160];
    for (int key = 0; text.size() < bytes; ++key) {
        std::snprintf(line, sizeof line, "\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo\\Key%d]\n", key);
        text += line;
        for (int value = 0; value < 4; ++value) {
            std::snprintf(line, sizeof line, "\"timer_%d\"=dword:%08x\n", value, key * 7 + value);
            text += line;
        }
        for (int value = 0; value < 4; ++value) {
            std::snprintf(line, sizeof line, "\"text_%d\"=\"C:\\\\Program Files\\\\Nubo\\\\file %d.log\"\n", value,
                          key);
            text += line;
        }
        text +=
            "\"window\"=hex:2c,00,00,00,00,00,00,00,01,00,00,00,ff,ff,ff,ff,ff,ff,ff,ff,ff,ff,\\\n"
            "  ff,ff,ff,ff,ff,ff,64,00,00,00,64,00,00,00,90,01,00,00,90,01,00,00\n";
        text += "\"colour\"=hex(4):ff,00,00,00\n";
    }
    return text;
}

// One key that holds every value, each a number.
std::string StoreOfOneKey(std::size_t bytes) {
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n";
    char line[80];
    for (int value = 0; text.size() < bytes; ++value) {
        std::snprintf(line, sizeof line, "\"value_%d\"=dword:%08x\n", value, value);
        text += line;
    }
    return text;
}

// One key whose one binary value fills the file, in lines of 25 bytes.
std::string StoreOfOneHexValue(std::size_t bytes) {
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n\"blob\"=hex:00";
    while (text.size() < bytes) {
        text += ",\\\n  ";
        for (int i = 0; i < 24; ++i) text += "5a,";
        text += "5a";
    }
    text += "\n";
    return text;
}

void Parse(benchmark::State& state, const std::string& text) {
    std::string error;
    for (auto _ : state) {
        auto store = nubo::linux_platform::ParseRegFile(text, error);
        if (!store) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(store);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void StoreParseKeys(benchmark::State& state) {
    Parse(state, StoreOfKeys(static_cast<std::size_t>(state.range(0)) * kMegabyte));
}

void StoreParseOneKey(benchmark::State& state) {
    Parse(state, StoreOfOneKey(static_cast<std::size_t>(state.range(0)) * kMegabyte));
}

void StoreParseOneHexValue(benchmark::State& state) {
    Parse(state, StoreOfOneHexValue(static_cast<std::size_t>(state.range(0)) * kMegabyte));
}

// Writing a store back and reading the text again, as every change does.
void StoreFormat(benchmark::State& state) {
    std::string error;
    const auto store =
        nubo::linux_platform::ParseRegFile(StoreOfKeys(static_cast<std::size_t>(state.range(0)) * kMegabyte), error);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = nubo::linux_platform::FormatRegFile(*store);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetComplexityN(static_cast<std::int64_t>(bytes));
}

// A tools file of `rows` distinct rows.
void ToolsParse(benchmark::State& state) {
    std::string text;
    for (std::int64_t row = 0; row < state.range(0); ++row) {
        text += "tool" + std::to_string(row) + " -x = program" + std::to_string(row) + " --flag \"a b\"\n";
    }
    for (auto _ : state) {
        nubo::linux_platform::ToolTable table;
        table.AddRows(text);
        benchmark::DoNotOptimize(table.Rows().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(StoreParseKeys)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(StoreParseOneKey)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(StoreParseOneHexValue)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(StoreFormat)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(ToolsParse)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
