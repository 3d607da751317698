#include "platform/linux/PidFileChanges.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
// This C library's header lacks the C++ linkage markers.
extern "C" {
#include <sys/pidfd.h>
}

#include <cerrno>
#include <cstring>
#include <string_view>

namespace nubo::linux_platform {
namespace {

constexpr std::uint32_t kFileEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE;
constexpr std::uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED | IN_Q_OVERFLOW;

}  // namespace

InotifyPidFileChanges::InotifyPidFileChanges(const std::string& folder)
    : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (inotify_ && ::inotify_add_watch(inotify_.Get(), folder.c_str(), kFileEvents | IN_ONLYDIR) < 0) {
        inotify_.Reset();
    }
}

bool InotifyPidFileChanges::Changed() {
    // The events are read at every look, so that none is left to count twice.
    const bool folder = FolderChanged();
    bool changed = first_ || folder || blind_ || !inotify_;
    first_ = false;
    if (!changed && ProcessEnded()) changed = true;
    return changed;
}

void InotifyPidFileChanges::Watch(const std::vector<int>& pids) {
    processes_.clear();
    polls_.clear();
    blind_ = false;
    for (int pid : pids) {
        UniqueFd process(::pidfd_open(pid, 0));
        // Ended already, or no pidfds here: the next look reads the files again.
        if (!process) blind_ = true;
        if (process) polls_.push_back(pollfd{process.Get(), POLLIN, 0});
        processes_.push_back(std::move(process));
    }
}

bool InotifyPidFileChanges::FolderChanged() {
    if (!inotify_) return true;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(inotify_.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return changed;
        if (n <= 0) {
            // The descriptor no longer works: every look counts as a change from now on.
            inotify_.Reset();
            return true;
        }
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const std::string_view name(buffer + at + sizeof event, event.len);
            if ((event.mask & kFolderEvents) != 0) {
                // Events were lost, or the folder itself went: the watch says nothing any more.
                if ((event.mask & IN_Q_OVERFLOW) == 0) inotify_.Reset();
                changed = true;
            } else if (name.substr(0, name.find('\0')).ends_with(".pid")) {
                changed = true;
            }
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
        if (!inotify_) return true;
    }
}

bool InotifyPidFileChanges::ProcessEnded() {
    if (polls_.empty()) return false;
    int ready;
    do {
        ready = ::poll(polls_.data(), polls_.size(), 0);
    } while (ready < 0 && errno == EINTR);
    // A process that ended makes its pidfd readable.
    return ready != 0;
}

}  // namespace nubo::linux_platform
