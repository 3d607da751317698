/*
 * Wraps POSIX and C library calls for appending to and reading files, telling the time, choosing a
 * language, describing the program and finding the local IPv4 address. Files opened for writing
 * pass through one helper that accepts regular files alone, and the descriptor then belongs to a
 * UniqueFd that closes it. Failures come back as an error text, an empty optional or an empty
 * string, depending on the method.
 */
#include "platform/linux/LinuxSystem.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <malloc.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/WinTypes.h"
#include "platform/linux/SysFiles.h"
#include "platform/linux/WorkingSet.h"

namespace nubo::linux_platform {
namespace {

// The error text for a FIFO, device or socket given as a file; the system has no word of its own.
constexpr const char* kNotRegularText = "Not a regular file";

class LinuxAppendFile : public AppendFile {
public:
    explicit LinuxAppendFile(UniqueFd fd) : fd_(std::move(fd)) {}
    // write may take fewer bytes than offered, so the loop goes on from `done`: of 10 bytes, 4 may
    // go first and 6 next. After an error the bytes already written stay in the file; a caller can
    // note Length beforehand and use CutBack to drop them.
    std::optional<FileError> Append(std::string_view bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_.Get(), bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                // A signal came before anything was written, so the same bytes are offered again.
                if (errno == EINTR) continue;
                return FileError{ErrorText(errno)};
            }
            // Zero bytes written would leave `done` where it is and the loop without an end, so it
            // counts as an I/O error.
            if (n == 0) return FileError{ErrorText(EIO)};
            done += static_cast<std::size_t>(n);
        }
        return std::nullopt;
    }
    std::optional<std::uint64_t> Length() override {
        struct stat st {};
        if (::fstat(fd_.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        return static_cast<std::uint64_t>(st.st_size);
    }
    // Since the file is open with O_APPEND, the next Append lands at the new end without a seek. A
    // length beyond the present end would grow the file with zero bytes.
    bool CutBack(std::uint64_t length) override {
        while (::ftruncate(fd_.Get(), static_cast<off_t>(length)) != 0) {
            if (errno != EINTR) return false;
        }
        return true;
    }

private:
    UniqueFd fd_;
};

// Opened for appending, created 0644 when missing. O_NONBLOCK keeps a FIFO with no reader from
// holding the open; only a regular file is kept, so no write can block either.
UniqueFd OpenRegularForWriting(std::string_view path, FileError& error) {
    // The path is copied because a string_view need not end in a null byte, which open requires.
    // The umask may take bits away from 0644.
    UniqueFd fd(::open(std::string(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644));
    if (!fd) {
        error = FileError{ErrorText(errno)};
        return fd;
    }
    struct stat st {};
    // Asks about the open descriptor and not the path, so the answer holds for this very file even
    // if the name is replaced meanwhile.
    if (::fstat(fd.Get(), &st) != 0) {
        error = FileError{ErrorText(errno)};
        return UniqueFd();
    }
    if (!S_ISREG(st.st_mode)) {
        error = FileError{kNotRegularText};
        return UniqueFd();
    }
    return fd;
}

}  // namespace

// The first value that is neither null nor empty decides, even if a later one differs: "C" in
// LC_ALL with "ru_RU.UTF-8" in LANG gives English, while an empty LC_ALL lets LANG give Russian.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || value[0] == '\0') continue;
        return std::string_view(value).starts_with("ru") ? Language::Russian : Language::English;
    }
    return Language::English;
}

Language LanguageFromEnvironment() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

LinuxSystemInfo::LinuxSystemInfo(std::string programPath, std::vector<std::string> arguments, bool consumerFamily)
    : programPath_(std::move(programPath)), arguments_(std::move(arguments)), consumer_(consumerFamily) {}

std::uint32_t LinuxSystemInfo::PlatformId() {
    return consumer_ ? VER_PLATFORM_WIN32_WINDOWS : VER_PLATFORM_WIN32_NT;
}

std::string LinuxSystemInfo::CommandLine() {
    // As the original platform hands it over: the quoted program path, one blank, the arguments.
    return "\"" + programPath_ + "\" " + Arguments();
}

// Arguments are joined with single blanks and no quoting, so "a b" and "c" become "a b c".
std::string LinuxSystemInfo::Arguments() {
    std::string out;
    for (const std::string& a : arguments_) {
        if (!out.empty()) out += ' ';
        out += a;
    }
    return out;
}

// "/opt/x/tool.bin" gives "tool". Without a slash, rfind's npos plus one wraps to 0 and the whole
// path is the name. A dot in first place is kept, so ".tool" is not cut to nothing.
std::string LinuxSystemInfo::ApplicationTitle() {
    std::string name = programPath_.substr(programPath_.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

Language LinuxSystemInfo::UserLanguage() {
    return LanguageFromEnvironment();
}

void LinuxSystemInfo::TrimWorkingSet() {
    TrimProcessWorkingSet();
}

std::int64_t LinuxClock::Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::tm LinuxClock::LocalTime(std::int64_t t) {
    const auto value = static_cast<std::time_t>(t);
    std::tm out{};
    ::localtime_r(&value, &out);
    return out;
}

std::unique_ptr<AppendFile> LinuxFiles::OpenForAppend(std::string_view path, FileError& error) {
    UniqueFd fd = OpenRegularForWriting(path, error);
    if (!fd) return nullptr;
    return std::make_unique<LinuxAppendFile>(std::move(fd));
}

// Shares the append helper, so a missing file is created empty and a FIFO or device is refused.
std::optional<FileError> LinuxFiles::Truncate(std::string_view path) {
    FileError error;
    const UniqueFd fd = OpenRegularForWriting(path, error);
    if (!fd) return error;
    if (::ftruncate(fd.Get(), 0) != 0) return FileError{ErrorText(errno)};
    return std::nullopt;
}

// Returns at most `bound` bytes, with no sign that more followed. A read error discards what was
// read so far, whereas an empty file gives an empty string and not nullopt.
std::optional<std::string> LinuxFiles::ReadText(std::string_view path, std::size_t bound) {
    const UniqueFd fd = OpenForReading(std::string(path));
    if (!fd) return std::nullopt;
    std::string out;
    char buf[4096];
    while (out.size() < bound) {
        // The request shrinks to what the bound still allows: with 5000, at most 4096 bytes and
        // then 904.
        const ssize_t n = ::read(fd.Get(), buf, std::min(sizeof buf, bound - out.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

std::string InterfaceAddress(const std::string& name) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    std::string out;
    for (const ifaddrs* entry = list; entry != nullptr && out.empty(); entry = entry->ifa_next) {
        // An interface may be listed without an address, so the null test must come before the
        // family is read.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || name != entry->ifa_name) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) out = text;
    }
    ::freeifaddrs(list);
    return out;
}

// Tries the watched link first and looks up the host name when there is no link, no interface name
// or no IPv4 address on it.
std::string LinuxHostInfo::LocalAddress() {
    if (const Link* link = links_.Watched(); link != nullptr && !link->interfaceName.empty()) {
        std::string own = InterfaceAddress(link->interfaceName);
        if (!own.empty()) return own;
    }
    char name[256] = {};
    // The last byte stays zero, because a name cut to fit may come back without a terminator.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) return {};
    std::string out;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) out = text;
    ::freeaddrinfo(found);
    return out;
}

}  // namespace nubo::linux_platform
