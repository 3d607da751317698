#pragma once
// The working-set trim: heap memory given back, the clean pages of the files the process maps
// read-only (program and library code and constants) dropped from its resident set, and the part of
// the main thread's stack that start-up went through and nothing uses now released. Pages still in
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

// The pages of the main thread's stack (the [stack] mapping of a /proc/PID/maps text) that lie below
// `stackPointer` by more than a few guard pages, whole pages only; empty when the pointer is not on
// that stack.
MappedRange UnusedStackBelow(std::string_view maps, std::uintptr_t stackPointer, std::uintptr_t pageSize);

// Trims the calling process; false when the kernel cannot drop pages on request.
bool TrimProcessWorkingSet();

}  // namespace nubo::linux_platform
