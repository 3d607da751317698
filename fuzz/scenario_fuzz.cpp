// libFuzzer target for whole scenarios on the simulated platform: any script runs the program to
// its end without undefined behaviour, a crash or a leak. Commands that reach the host (files
// read from or written to disk) are left out, and numbers are kept small so that one input
// stays a fraction of a second: virtual time up to two minutes, other numbers up to 999.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "programs/harness/Harness.h"

namespace {

bool Kept(std::string_view line) {
    const std::string_view word = line.substr(0, line.find(' '));
    if (word == "file-from" || word == "snapshot") return false;
    const bool time = word == "at" || word == "wait";
    std::size_t digits = 0;
    std::uint64_t value = 0;
    for (const char c : line) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            digits = 0;
            value = 0;
            continue;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (++digits > (time ? 6u : 3u) || (time && value > 120000)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string script;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (Kept(line)) {
            script += line;
            script += '\n';
        }
    }
    std::ostringstream trace;
    std::ostringstream errors;
    nubo::RunScenario(script, trace, errors);
    return 0;
}
