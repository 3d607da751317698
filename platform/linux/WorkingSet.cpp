#include "platform/linux/WorkingSet.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace nubo::linux_platform {
namespace {

std::string_view NextField(std::string_view& line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return field;
}

bool ParseHex(std::string_view text, std::uintptr_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc{} && end == text.data() + text.size();
}

// One line of a maps text: start-end perms offset dev inode path.
struct MapsLine {
    MappedRange range;
    std::string_view perms;
    std::string_view inode;
    std::string_view path;
};

// Takes the next line off `maps`; false for a line that names no valid range.
bool NextLine(std::string_view& maps, MapsLine& out) {
    const std::size_t newline = maps.find('\n');
    std::string_view line = maps.substr(0, newline);
    maps.remove_prefix(newline == std::string_view::npos ? maps.size() : newline + 1);
    const std::string_view span = NextField(line);
    out.perms = NextField(line);
    NextField(line);
    NextField(line);
    out.inode = NextField(line);
    out.path = NextField(line);
    const std::size_t dash = span.find('-');
    return dash != std::string_view::npos && ParseHex(span.substr(0, dash), out.range.start) &&
           ParseHex(span.substr(dash + 1), out.range.end) && out.range.start < out.range.end;
}

// Below the stack pointer lie the frames of calls that have returned; a few pages stay for the calls
// the trim itself still makes.
constexpr std::uintptr_t kStackGuardPages = 4;

}  // namespace

std::vector<MappedRange> ReadOnlyFileMappings(std::string_view maps) {
    std::vector<MappedRange> ranges;
    while (!maps.empty()) {
        MapsLine line;
        if (!NextLine(maps, line)) continue;
        // Writable mappings hold the process's own changes; an inode of 0 is anonymous memory.
        if (line.perms.size() < 4 || line.perms[0] != 'r' || line.perms[1] == 'w' || line.inode.empty() ||
            line.inode == "0" || !line.path.starts_with("/")) {
            continue;
        }
        ranges.push_back(line.range);
    }
    return ranges;
}

MappedRange UnusedStackBelow(std::string_view maps, std::uintptr_t stackPointer, std::uintptr_t pageSize) {
    while (!maps.empty()) {
        MapsLine line;
        if (!NextLine(maps, line) || line.path != "[stack]") continue;
        if (stackPointer < line.range.start || stackPointer >= line.range.end) return {};
        const std::uintptr_t guard = kStackGuardPages * pageSize;
        if (stackPointer - line.range.start <= guard) return {};
        const std::uintptr_t top = (stackPointer - guard) / pageSize * pageSize;
        if (top <= line.range.start) return {};
        return {line.range.start, top};
    }
    return {};
}

bool TrimProcessWorkingSet() {
    ::malloc_trim(0);
    std::ifstream file("/proc/self/maps");
    std::stringstream text;
    text << file.rdbuf();
    const std::string maps = text.str();
    bool dropped = true;
    for (const MappedRange& r : ReadOnlyFileMappings(maps)) {
        void* start = reinterpret_cast<void*>(r.start);
        const std::size_t length = r.end - r.start;
        // Without read-around a page touched later comes back alone, not with the neighbours that
        // fault-around maps from a freshly read block. Code mappings keep their read-ahead on kernels
        // that ignore this advice for them.
        ::madvise(start, length, MADV_RANDOM);
        // Only pages no other process maps leave the page cache with it; the others stay shared.
        if (::madvise(start, length, MADV_PAGEOUT) != 0) dropped = false;
    }
    // Start-up's deepest calls dirtied stack pages that nothing reads again; released, they come back
    // as zero pages if a call goes that deep once more.
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const MappedRange unused =
        UnusedStackBelow(maps, here, pageSize > 0 ? static_cast<std::uintptr_t>(pageSize) : 4096);
    if (unused.end > unused.start) {
        ::madvise(reinterpret_cast<void*>(unused.start), unused.end - unused.start, MADV_DONTNEED);
    }
    return dropped;
}

}  // namespace nubo::linux_platform
