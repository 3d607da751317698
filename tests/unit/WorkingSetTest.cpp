// The working-set trim: which mappings it drops pages of, and that their pages leave the resident set.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/linux/WorkingSet.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {
namespace {

TEST(WorkingSet, OnlyReadOnlyFileMappingsAreTrimmed) {
    const std::string maps =
        "55d0c0000000-55d0c0002000 r--p 00000000 fd:01 1234 /usr/bin/nubo\n"
        "55d0c0002000-55d0c0010000 r-xp 00002000 fd:01 1234 /usr/bin/nubo\n"
        "55d0c0010000-55d0c0011000 rw-p 00010000 fd:01 1234 /usr/bin/nubo\n"
        "55d0c1000000-55d0c1100000 rw-p 00000000 00:00 0 [heap]\n"
        "7f0000000000-7f0000001000 r--p 00000000 00:00 0 \n"
        "7f0000001000-7f0000002000 r--s 00000000 00:05 77 /dev/shm/segment (deleted)\n"
        "7ffd00000000-7ffd00002000 r-xp 00000000 00:00 0 [vdso]\n"
        "garbage line\n"
        "7f1000000000-7f1000000000 r--p 00000000 fd:01 99 /empty\n";
    const std::vector<MappedRange> ranges = ReadOnlyFileMappings(maps);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].start, 0x55d0c0000000u);
    EXPECT_EQ(ranges[0].end, 0x55d0c0002000u);
    EXPECT_EQ(ranges[1].start, 0x55d0c0002000u);
    EXPECT_EQ(ranges[2].start, 0x7f0000001000u);
}

// The resident kilobytes of the mapping that starts at `start`, from /proc/self/smaps.
long ResidentKb(const void* start) {
    std::ifstream smaps("/proc/self/smaps");
    std::ostringstream prefix;
    prefix << std::hex << reinterpret_cast<std::uintptr_t>(start) << "-";
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        if (line.find('-') != std::string::npos && line.find(' ') > line.find('-') && !line.starts_with("Rss")) {
            inside = line.starts_with(prefix.str());
        }
        if (inside && line.starts_with("Rss:")) return std::stol(line.substr(4));
    }
    return -1;
}

TEST(WorkingSet, TouchedPagesOfAFileOnlyThisProcessMapsLeaveTheResidentSet) {
    test::TempTree tree;
    constexpr std::size_t kSize = 1 << 20;
    tree.Write("data", std::string(kSize, 'x'));
    const int fd = ::open(tree.Path("data").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Pages not yet written back are not clean: the trim leaves them.
    ASSERT_EQ(::fsync(fd), 0);
    void* map = ::mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    ASSERT_NE(map, MAP_FAILED);
    volatile char sum = 0;
    for (std::size_t i = 0; i < kSize; i += 4096) sum = static_cast<char>(sum + static_cast<const char*>(map)[i]);
    EXPECT_GE(ResidentKb(map), 1000);
    if (!TrimProcessWorkingSet()) GTEST_SKIP() << "the kernel cannot drop pages on request here";
    EXPECT_LT(ResidentKb(map), 100) << "the touched pages stayed resident";
    ::munmap(map, kSize);
}

}  // namespace
}  // namespace nubo::linux_platform
