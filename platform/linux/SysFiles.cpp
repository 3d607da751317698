/*
 * Wraps the POSIX calls for reading files, listing directories and making folders, and reports
 * failure through empty results instead of exceptions of its own. OpenForReading does the checks
 * on type and owner; ReadBoundedFile and ReadAttribute both go through it and differ in how much
 * they read. UniqueFd closes the descriptor on each way out, while reads interrupted by a signal
 * are repeated.
 */
#include "platform/linux/SysFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/linux/OwnFiles.h"

namespace nubo::linux_platform {

void UniqueFd::Reset() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the descriptor as gone, so a second Reset or the destructor does not close a number
    // the system may have given out again.
    fd_ = -1;
}

UniqueFd OpenForReading(const std::string& path, FileProblem* problem, Owner owner) {
    const auto fail = [&](FileProblem what) {
        if (problem != nullptr) *problem = what;
        return UniqueFd();
    };
    // O_NONBLOCK lets the open of a FIFO without a writer return at once; the type check below
    // then turns it away.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return fail(FileProblem::CannotOpen);
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd.Get(), &st) != 0) return fail(FileProblem::CannotOpen);
    if (!S_ISREG(st.st_mode)) return fail(FileProblem::NotRegular);
    if (owner == Owner::User && NotOwnReason(st)) return fail(FileProblem::NotOwn);
    if (problem != nullptr) *problem = FileProblem::None;
    return fd;
}

std::optional<std::string> ReadBoundedFile(const std::string& path, std::size_t bound, FileProblem* problem,
                                           Owner owner) {
    const UniqueFd fd = OpenForReading(path, problem, owner);
    if (!fd) return std::nullopt;
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (problem != nullptr) *problem = FileProblem::ReadFailed;
            return std::nullopt;
        }
        if (n == 0) break;
        // `out` never grows past `bound`, so the subtraction cannot wrap. A file of exactly
        // `bound` bytes is accepted, one byte more is refused.
        if (static_cast<std::size_t>(n) > bound - out.size()) {
            if (problem != nullptr) *problem = FileProblem::TooLarge;
            return std::nullopt;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
    return ReadBoundedFile(path, kSmallFileBound);
}

std::optional<std::string> ReadAttribute(const std::string& path) {
    const UniqueFd fd = OpenForReading(path);
    if (!fd) return std::nullopt;
    char buf[4096];
    ssize_t n;
    do {
        n = ::read(fd.Get(), buf, sizeof buf);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return std::nullopt;
    return std::string(buf, static_cast<std::size_t>(n));
}

std::optional<std::string> ReadAgain(int fd) {
    char buf[64];
    ssize_t n;
    do {
        n = ::pread(fd, buf, sizeof buf, 0);
    } while (n < 0 && errno == EINTR);
    // An empty read counts as failure here, whereas ReadAttribute returns an empty string for it.
    // Values longer than the buffer are cut to 64 bytes.
    if (n <= 0) return std::nullopt;
    return std::string(buf, static_cast<std::size_t>(n));
}

std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> out;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return out;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") out.push_back(name);
    }
    ::closedir(dir);
    // readdir gives no particular order.
    std::sort(out.begin(), out.end());
    return out;
}

bool CanReadDirectory(const std::string& path) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return false;
    ::closedir(dir);
    return true;
}

std::string ErrorText(int error) {
    char buf[256];
    // The GNU strerror_r returns the text, which may or may not live in `buf`.
    return ::strerror_r(error, buf, sizeof buf);
}

std::string ReadLinkTarget(const std::string& path) {
    char buf[4096];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    // readlink cuts long targets without an error, so a full buffer may hold only part of one and
    // is treated as failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeFolders(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    // Starts past a leading slash, so "/a/b" makes "/a" and then "/a/b", not an empty name first.
    std::size_t pos = 1;
    for (;;) {
        pos = path.find('/', pos);
        const std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
        ++pos;
    }
    struct stat st {};
    // EEXIST is also what mkdir reports when a plain file has the name, so the last step confirms
    // that a folder is there.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace nubo::linux_platform
