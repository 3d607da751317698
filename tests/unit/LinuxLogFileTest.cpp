// The connection log's append on the machine's own file system: a write the disk stops half-way
// leaves no fragment, so the record after it starts on a line of its own.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "log/LogFile.h"
#include "platform/linux/LinuxSystem.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {
namespace {

// Lets files of this process grow to `bytes` at most, as a disk with that much room would; the
// write that reaches the limit is cut short and the next one fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

const std::string kOld = "BEGIN LOGGING...\r\nold\r\nEND LOGGING...\r\n";
const std::string kNext = "BEGIN LOGGING...\r\nnext\r\nEND LOGGING...\r\n";

TEST(LinuxLogFile, AWriteTheDiskStopsHalfWayIsCutBackAndTheNextRecordIsWhole) {
    test::TempTree tree;
    ASSERT_FALSE(tree.Root().empty());
    tree.Write("Nubo15.log", kOld);
    const std::string path = tree.Path("Nubo15.log");
    LinuxFiles files;
    {
        FileSizeLimit limit(kOld.size() + 10);
        ASSERT_TRUE(limit.ok());
        const std::optional<FileError> failure = AppendRecord(files, path, kNext);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->text, "File too large");
    }
    EXPECT_EQ(tree.Read("Nubo15.log"), kOld);
    EXPECT_FALSE(AppendRecord(files, path, kNext).has_value());
    EXPECT_EQ(tree.Read("Nubo15.log"), kOld + kNext);
}

TEST(LinuxLogFile, AWriteThatFailsBeforeItsFirstByteLeavesTheFileAsItWas) {
    test::TempTree tree;
    ASSERT_FALSE(tree.Root().empty());
    tree.Write("Nubo15.log", kOld);
    const std::string path = tree.Path("Nubo15.log");
    LinuxFiles files;
    {
        FileSizeLimit limit(kOld.size());
        ASSERT_TRUE(limit.ok());
        EXPECT_TRUE(AppendRecord(files, path, kNext).has_value());
    }
    EXPECT_EQ(tree.Read("Nubo15.log"), kOld);
}

}  // namespace
}  // namespace nubo::linux_platform
