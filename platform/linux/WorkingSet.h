#pragma once
// The working-set trim: heap memory given back, and the clean pages of the files the process maps
// read-only (program and library code and constants) dropped from its resident set. Pages still in
// use come back from the page cache on the next touch; those only start-up needed stay out.
#include <cstdint>
#include <string_view>
#include <vector>

namespace nubo::linux_platform {

struct MappedRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

// The read-only file mappings listed in a /proc/PID/maps text.
std::vector<MappedRange> ReadOnlyFileMappings(std::string_view maps);

// Trims the calling process; false when the kernel cannot drop pages on request.
bool TrimProcessWorkingSet();

}  // namespace nubo::linux_platform
