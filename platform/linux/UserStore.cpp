#include "platform/linux/UserStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {
namespace {

// Holds an exclusive flock on the store's lock file for its lifetime.
class StoreLock {
public:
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
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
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
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return std::string(pw->pw_dir) + "/.config";
    }
    return "/tmp";
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string folder = FolderOf(path);
    std::string temp = path + ".XXXXXX";
    const int raw = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (raw < 0) return false;
    UniqueFd fd(raw);
    const bool written = ::fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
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
    : folder_(std::move(folder)),
      file_(folder_ + "/registry.reg"),
      lockFile_(folder_ + "/registry.lock"),
      warnings_(warnings) {}

std::optional<UserStore::Stamp> UserStore::StampOfFile() const {
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) return std::nullopt;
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

void UserStore::Reload(bool locked) {
    const auto text = ReadSmallFile(file_);
    stamp_ = StampOfFile();
    loaded_ = true;
    if (!text) {
        store_ = RegStore();
        return;
    }
    std::string error;
    if (auto parsed = ParseRegFile(*text, error)) {
        store_ = std::move(*parsed);
        return;
    }
    store_ = RegStore();
    if (!locked) {
        // Another copy may be rewriting the file right now: look again under the lock.
        StoreLock lock(lockFile_);
        const auto again = ReadSmallFile(file_);
        if (again) {
            if (auto parsed = ParseRegFile(*again, error)) {
                store_ = std::move(*parsed);
                stamp_ = StampOfFile();
                return;
            }
            SetAside(error);
        }
    } else {
        SetAside(error);
    }
    stamp_ = StampOfFile();
}

const RegStore& UserStore::Current() {
    if (!loaded_ || StampOfFile() != stamp_) Reload(false);
    return store_;
}

bool UserStore::Update(const std::function<bool(RegStore&)>& change) {
    if (!MakeFolders(folder_, 0700)) return false;
    StoreLock lock(lockFile_);
    if (!lock.Held()) return false;
    Reload(true);
    RegStore next = store_;
    if (!change(next)) return true;
    if (!WriteFileAtomically(file_, FormatRegFile(next))) return false;
    store_ = std::move(next);
    stamp_ = StampOfFile();
    return true;
}

}  // namespace nubo::linux_platform
