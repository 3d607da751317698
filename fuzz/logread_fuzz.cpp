// libFuzzer target for the connection-log reader: any bytes are read without undefined behaviour,
// whole or in small pieces, to the same records and problems; every record's fields stay in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "logread/LogReader.h"

namespace {

struct Outcome : nubo::logread::LogSink {
    std::vector<std::uint64_t> records;   // their first lines
    std::vector<std::uint64_t> problems;  // their lines, with the fault in the low bits
    void OnConnection(const nubo::logread::Connection& c) override {
        if (c.entryName.size() > nubo::logread::kMaxLineLength) std::abort();
        if (c.connected.date.month < 1 || c.connected.date.month > 12 || c.disconnected.hour > 23) std::abort();
        if (c.start + c.seconds - c.start != c.seconds) std::abort();
        records.push_back(c.line);
    }
    void OnProblem(const nubo::logread::Problem& p) override {
        problems.push_back(p.line * 16 + static_cast<std::uint64_t>(p.fault));
    }
};

// In one piece the reader takes whole records at once; in small pieces it reads line by line.
Outcome Read(std::string_view text, std::size_t piece) {
    const nubo::logread::FixedZone zone(3600);
    Outcome outcome;
    nubo::logread::LogReader reader(outcome, zone);
    for (std::size_t at = 0; at < text.size(); at += piece) reader.Feed(text.substr(at, piece));
    reader.Finish();
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome whole = Read(text, size == 0 ? 1 : size);
    const std::size_t piece = size == 0 ? 1 : static_cast<std::size_t>(data[0] % 16) + 1;
    const Outcome pieces = Read(text, piece);
    if (whole.records != pieces.records || whole.problems != pieces.problems) std::abort();
    // A record needs 18 lines.
    for (std::size_t i = 1; i < whole.records.size(); ++i) {
        if (whole.records[i] < whole.records[i - 1] + 18) std::abort();
    }
    return 0;
}
