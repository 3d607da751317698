#pragma once
// Small file helpers of the Linux services: whole small files, directory listings, and a file
// descriptor that closes itself.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nubo::linux_platform {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~UniqueFd() { Reset(); }
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void Reset();

private:
    int fd_ = -1;
};

// The text of a small file (sysfs, procfs, pid files); nothing when it cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& path);
// A sysfs or procfs value: the kernel hands over the whole value in the first read.
std::optional<std::string> ReadAttribute(const std::string& path);
// The names in a directory, sorted; empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);
bool CanReadDirectory(const std::string& path);
// The file opened for reading with close-on-exec.
UniqueFd OpenForReading(const std::string& path);
// Reads a sysfs attribute from offset 0 again, which yields its current value.
std::optional<std::string> ReadAgain(int fd);
// The system's error text for errno `error`.
std::string ErrorText(int error);
// Where a symbolic link points; empty when it is none.
std::string ReadLinkTarget(const std::string& path);
bool IsRegularFile(const std::string& path);
// mkdir -p with `mode` for each folder made.
bool MakeFolders(const std::string& path, unsigned mode);

}  // namespace nubo::linux_platform
