/*
 * Keeps a RegStore in memory and in a file that several running copies may share. Current compares
 * the file's stamp with the one remembered at the last load and goes through Reload when they
 * differ or nothing is loaded yet. Update takes the lock, reloads, changes a copy and replaces the
 * file by rename, so a read without the lock meets either the old text or the new one. The
 * constructor clears leftovers of interrupted writes, and a file that does not parse is renamed
 * out of the way.
 */
#include "platform/linux/UserStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {
namespace {

// Holds an exclusive flock on the store's lock file for its lifetime.
class StoreLock {
public:
    // The lock has a file of its own because each write replaces the store file's inode, and a
    // lock on that one would stay with the old inode.
    explicit StoreLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (!fd_) return;
        while (::flock(fd_.Get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                fd_.Reset();
                return;
            }
        }
    }
    ~StoreLock() {
        if (fd_) ::flock(fd_.Get(), LOCK_UN);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return static_cast<bool>(fd_); }

private:
    UniqueFd fd_;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // write may take less than it is offered: of 5000 bytes it may take 4096, and the next round
    // offers the other 904.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Without this a write that takes nothing would loop for ever; errno is set because write
        // left none for the caller.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
        return std::string(pw->pw_dir) + "/.config";
    }
    return {};
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string folder = FolderOf(path);
    // rename cannot cross file systems, so the temporary file lies beside its target;
    // RemoveStaleTemporaries knows it by this form of name.
    std::string temp = path + ".XXXXXX";
    const int raw = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (raw < 0) return false;
    UniqueFd fd(raw);
    // The data must be on the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool written = ::fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
    // Closing and unlinking may change errno, so the first failure's value is carried past both.
    const int error = errno;
    fd.Reset();
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameError = written ? errno : error;
        ::unlink(temp.c_str());
        errno = renameError;
        return false;
    }
    // The rename itself is made durable through the folder.
    if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) ::fsync(dir.Get());
    return true;
}

UserStore::UserStore(std::string folder, std::ostream& warnings)
    : folder_(folder, warnings),
      file_(folder.empty() ? std::string() : folder + "/registry.reg"),
      lockFile_(folder.empty() ? std::string() : folder + "/registry.lock"),
      warnings_(warnings) {
    RemoveStaleTemporaries();
}

// No value stands for no file, and two such stamps are equal, so a file that stays missing is not
// loaded again on each Current.
std::optional<UserStore::Stamp> UserStore::StampOfFile() const {
    struct stat st {};
    if (file_.empty() || ::stat(file_.c_str(), &st) != 0) return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

void UserStore::SetAside(const std::string& reason) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    const std::string aside = file_ + ".corrupt-" + stamp;
    if (::rename(file_.c_str(), aside.c_str()) == 0) {
        warnings_ << "nubo: the settings file " << file_ << " cannot be read (" << reason << "); it is kept as "
                  << aside << " and the defaults are used\n";
    } else {
        warnings_ << "nubo: the settings file " << file_ << " cannot be read (" << reason << ") nor set aside ("
                  << ErrorText(errno) << "); the defaults are used\n";
    }
}

// Only the temporaries of this store's own writes: registry.reg. and the six characters mkostemp
// puts in, owned by the user, made before the lock was taken (no write of ours is running then).
void UserStore::RemoveStaleTemporaries() {
    if (!folder_.Usable()) return;
    struct stat folder {};
    if (::stat(folder_.Path().c_str(), &folder) != 0) return;
    const StoreLock lock(lockFile_);
    if (!lock.Held()) return;
    std::timespec taken{};
    ::clock_gettime(CLOCK_REALTIME, &taken);
    const std::string prefix = "registry.reg.";
    for (const std::string& name : ListDirectory(folder_.Path())) {
        // The prefix has 13 characters, so only names of 19 go on; registry.reg itself, the lock
        // file and the files set aside do not match.
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        const bool ours = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        if (!ours) continue;
        const std::string path = folder_.Path() + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const bool older = st.st_mtim.tv_sec < taken.tv_sec ||
                           (st.st_mtim.tv_sec == taken.tv_sec && st.st_mtim.tv_nsec < taken.tv_nsec);
        if (older) ::unlink(path.c_str());
    }
}

// A text that was read but does not parse leaves `problem` without a read failure and puts the
// reason in `error`; Reload tells the cases apart by this.
std::optional<RegStore> UserStore::ReadStore(FileProblem& problem, std::string& error) {
    const auto text = ReadBoundedFile(file_, kStoreBound, &problem, Owner::User);
    if (!text) {
        if (problem == FileProblem::TooLarge) error = "larger than " + std::to_string(kStoreBound) + " bytes";
        return std::nullopt;
    }
    return ParseRegFile(*text, error);
}

// `locked` says that the caller holds the lock. flock counts each open of the lock file as a
// holder of its own, so taking a second StoreLock here would wait for ever on the caller's.
void UserStore::Reload(bool locked) {
    loaded_ = true;
    store_ = RegStore();
    if (!folder_.Usable()) {
        stamp_ = StampOfFile();
        return;
    }
    FileProblem problem = FileProblem::None;
    std::string error;
    auto parsed = ReadStore(problem, error);
    stamp_ = StampOfFile();
    if (parsed) {
        store_ = std::move(*parsed);
        return;
    }
    if (problem == FileProblem::NotRegular || problem == FileProblem::NotOwn) {
        folder_.Refuse("the settings file " + file_ + " is not used because " +
                       (problem == FileProblem::NotRegular ? "it is not a regular file"
                                                           : "it is not the user's own or others may write to it") +
                       "; the defaults are used");
        return;
    }
    // A missing or unreadable file is an empty store; a corrupt or oversized one is set aside.
    if (problem != FileProblem::None && problem != FileProblem::TooLarge) return;
    if (!locked) {
        // Another copy may be rewriting the file right now: look again under the lock.
        StoreLock lock(lockFile_);
        parsed = ReadStore(problem, error);
        if (parsed) {
            store_ = std::move(*parsed);
            stamp_ = StampOfFile();
            return;
        }
        if (problem == FileProblem::None || problem == FileProblem::TooLarge) SetAside(error);
    } else {
        SetAside(error);
    }
    stamp_ = StampOfFile();
}

const RegStore& UserStore::Current() {
    if (!loaded_ || StampOfFile() != stamp_) Reload(false);
    return store_;
}

// `change` runs with the lock held, so it must not call Update on the same store, which would wait
// for itself.
bool UserStore::Update(const std::function<bool(RegStore&)>& change) {
    // The lock file lies in the folder, so the folder has to exist first.
    if (!folder_.Make()) return false;
    StoreLock lock(lockFile_);
    if (!lock.Held()) return false;
    Reload(true);
    // The change works on a copy, so a refused change or a failed write leaves store_ as it was
    // read.
    RegStore next = store_;
    if (!change(next)) return true;
    if (!WriteFileAtomically(file_, FormatRegFile(next))) return false;
    store_ = std::move(next);
    stamp_ = StampOfFile();
    return true;
}

}  // namespace nubo::linux_platform
