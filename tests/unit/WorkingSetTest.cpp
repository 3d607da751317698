// The working-set trim: which mappings it drops pages of, and that their pages leave the resident set.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

TEST(WorkingSet, OnlyTheStackBelowTheCallerLessAGuardIsUnused) {
    const std::string maps =
        "55d0c1000000-55d0c1100000 rw-p 00000000 00:00 0 [heap]\n"
        "7ffd00000000-7ffd00100000 rw-p 00000000 00:00 0 [stack]\n"
        "7ffd00200000-7ffd00202000 r-xp 00000000 00:00 0 [vdso]\n";
    struct Case {
        std::uintptr_t stackPointer;
        MappedRange unused;
    };
    const Case cases[] = {
        {0x7ffd000ff123, {0x7ffd00000000, 0x7ffd000fb000}},  // four guard pages, then whole pages down
        {0x7ffd00005000, {0x7ffd00000000, 0x7ffd00001000}},
        {0x7ffd00004fff, {0, 0}},  // the guard reaches the bottom
        {0x7ffd00100000, {0, 0}},  // above the stack: another thread's
        {0x55d0c1000800, {0, 0}},  // not a stack at all
    };
    for (const Case& c : cases) {
        const MappedRange unused = UnusedStackBelow(maps, c.stackPointer, 4096);
        EXPECT_EQ(unused.start, c.unused.start) << std::hex << c.stackPointer;
        EXPECT_EQ(unused.end, c.unused.end) << std::hex << c.stackPointer;
    }
    EXPECT_EQ(UnusedStackBelow("55d0c1000000-55d0c1100000 rw-p 00000000 00:00 0 [heap]\n", 0x55d0c1000800, 4096).end,
              0u);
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

// The resident kilobytes of the main thread's stack.
long StackResidentKb() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        if (line.find('-') != std::string::npos && line.find(' ') > line.find('-') && !line.starts_with("Rss")) {
            inside = line.ends_with("[stack]");
        }
        if (inside && line.starts_with("Rss:")) return std::stol(line.substr(4));
    }
    return -1;
}

// Dirties `bytes` of stack below the caller's frame, as a deep call chain at start-up does.
[[gnu::noinline]] void GoDeep(std::size_t bytes) {
    auto* block = static_cast<volatile char*>(__builtin_alloca(bytes));
    for (std::size_t i = 0; i < bytes; i += 4096) block[i] = 1;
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

// Read-around would bring a block of the file back with the one page, and fault-around would map
// its neighbours; after the trim a touched page comes back alone.
TEST(WorkingSet, APageTouchedAfterTheTrimComesBackWithoutItsNeighbours) {
    test::TempTree tree;
    constexpr std::size_t kPage = 4096;
    constexpr std::size_t kAround = 16 * kPage;
    constexpr std::size_t kSize = 1 << 20;
    // Written a page at a time the file sits in the page cache in single pages: one large folio the
    // kernel fails to drop would stay cached whole, and fault-around maps from it whatever the advice.
    const std::string path = tree.Path("data");
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(out, 0);
    const std::string page(kPage, 'y');
    for (std::size_t i = 0; i < kSize; i += kPage) ASSERT_EQ(::write(out, page.data(), kPage), ssize_t{kPage});
    ASSERT_EQ(::fsync(out), 0);
    ::close(out);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    void* map = ::mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    ASSERT_NE(map, MAP_FAILED);
    const auto* bytes = static_cast<const volatile char*>(map);
    volatile char sum = 0;
    for (std::size_t i = 0; i < kSize; i += kPage) sum = static_cast<char>(sum + bytes[i]);
    if (!TrimProcessWorkingSet()) GTEST_SKIP() << "the kernel cannot drop pages on request here";
    // The touch goes where the whole 64 kB around it left the page cache.
    std::vector<unsigned char> cached(kSize / kPage);
    ASSERT_EQ(::mincore(map, kSize, cached.data()), 0);
    const auto base = reinterpret_cast<std::uintptr_t>(map);
    std::size_t touch = kSize;
    for (std::uintptr_t window = (base + kAround - 1) / kAround * kAround; window + kAround <= base + kSize;
         window += kAround) {
        const std::size_t first = (window - base) / kPage;
        bool gone = true;
        for (std::size_t i = first; i < first + kAround / kPage; ++i) gone = gone && (cached[i] & 1) == 0;
        if (gone) {
            touch = (first + 5) * kPage;
            break;
        }
    }
    if (touch == kSize) GTEST_SKIP() << "no 64 kB of the file left the page cache";
    const long trimmed = ResidentKb(map);
    sum = static_cast<char>(sum + bytes[touch]);
    EXPECT_LE(ResidentKb(map) - trimmed, 8) << "the touch brought neighbouring pages back";
    ::munmap(map, kSize);
}

TEST(WorkingSet, StackPagesADeepCallDirtiedLeaveTheResidentSet) {
    constexpr std::size_t kDepth = 512 * 1024;
    GoDeep(kDepth);
    const long deep = StackResidentKb();
    ASSERT_GE(deep, 512);
    TrimProcessWorkingSet();
    EXPECT_LT(StackResidentKb(), deep - 400) << "the stack kept what the deep call dirtied";
}

}  // namespace
}  // namespace nubo::linux_platform
