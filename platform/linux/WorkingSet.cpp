#include "platform/linux/WorkingSet.h"

#include <malloc.h>
#include <sys/mman.h>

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

}  // namespace

std::vector<MappedRange> ReadOnlyFileMappings(std::string_view maps) {
    std::vector<MappedRange> ranges;
    while (!maps.empty()) {
        const std::size_t newline = maps.find('\n');
        std::string_view line = maps.substr(0, newline);
        maps.remove_prefix(newline == std::string_view::npos ? maps.size() : newline + 1);
        // start-end perms offset dev inode path
        const std::string_view span = NextField(line);
        const std::string_view perms = NextField(line);
        NextField(line);
        NextField(line);
        const std::string_view inode = NextField(line);
        const std::string_view path = NextField(line);
        const std::size_t dash = span.find('-');
        MappedRange range;
        if (dash == std::string_view::npos || !ParseHex(span.substr(0, dash), range.start) ||
            !ParseHex(span.substr(dash + 1), range.end) || range.end <= range.start) {
            continue;
        }
        // Writable mappings hold the process's own changes; an inode of 0 is anonymous memory.
        if (perms.size() < 4 || perms[0] != 'r' || perms[1] == 'w' || inode.empty() || inode == "0" ||
            !path.starts_with("/")) {
            continue;
        }
        ranges.push_back(range);
    }
    return ranges;
}

bool TrimProcessWorkingSet() {
    ::malloc_trim(0);
    std::ifstream file("/proc/self/maps");
    std::stringstream text;
    text << file.rdbuf();
    bool dropped = true;
    for (const MappedRange& r : ReadOnlyFileMappings(text.str())) {
        // Only pages no other process maps leave the page cache with it; the others stay shared.
        if (::madvise(reinterpret_cast<void*>(r.start), r.end - r.start, MADV_PAGEOUT) != 0) dropped = false;
    }
    return dropped;
}

}  // namespace nubo::linux_platform
