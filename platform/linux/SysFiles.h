#pragma once
// Small file helpers of the Linux services: whole small files, directory listings, and a file
// descriptor that closes itself.
#include <cstddef>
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

// Why a file's text was not read.
enum class FileProblem {
    None,
    CannotOpen,  // missing, no permission, or a FIFO or device that would block
    NotRegular,  // a FIFO, a device, a socket or a folder
    NotOwn,      // a per-user file that another user owns or may write to
    TooLarge,    // longer than the bound its format allows
    ReadFailed,
};

// Who may own a file that is read: anyone (sysfs, procfs, /run), or only the user, writable by
// nobody else (the per-user settings files).
enum class Owner { Anyone, User };

// Bounds on files the program reads, each far above what a valid one holds.
inline constexpr std::size_t kSmallFileBound = 64 * 1024;  // pid files, peers, command lines

// The whole text of a regular file of at most `bound` bytes. Sysfs and procfs values are regular
// files whose size says nothing, so the bound is found by reading, never from the size.
std::optional<std::string> ReadBoundedFile(const std::string& path, std::size_t bound, FileProblem* problem = nullptr,
                                           Owner owner = Owner::Anyone);
// The text of a small file (procfs, pid files, peers); nothing when it cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& path);
// A sysfs or procfs value: the kernel hands over the whole value in the first read.
std::optional<std::string> ReadAttribute(const std::string& path);
// The names in a directory, sorted; empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);
bool CanReadDirectory(const std::string& path);
// The file opened for reading with close-on-exec, only when it is a regular file. The open never
// blocks (a FIFO with no writer, a device).
UniqueFd OpenForReading(const std::string& path, FileProblem* problem = nullptr, Owner owner = Owner::Anyone);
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
