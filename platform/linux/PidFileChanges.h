#pragma once
// Whether the pppd runs that the pid files tell may have changed since the last look: the
// connection check reads the pid files again only then.
#include <poll.h>

#include <string>
#include <vector>

#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {

class PidFileChanges {
public:
    virtual ~PidFileChanges() = default;
    // True when a pid file of the folder may have come, gone or been written, or one of the
    // watched processes ended, since the last call (and at the first call, and whenever either
    // can no longer be watched).
    virtual bool Changed() = 0;
    // The processes whose end counts as a change from now on, in place of the earlier ones.
    virtual void Watch(const std::vector<int>& pids) = 0;
};

// The folder through inotify and the processes through pidfds, all kept open; what cannot be
// watched makes every look a change.
class InotifyPidFileChanges : public PidFileChanges {
public:
    explicit InotifyPidFileChanges(const std::string& folder);
    bool Changed() override;
    void Watch(const std::vector<int>& pids) override;
    bool Listening() const { return static_cast<bool>(inotify_); }

private:
    // Empties the queue of events; true when one of them is about a pid file or the folder itself.
    bool FolderChanged();
    bool ProcessEnded();

    UniqueFd inotify_;
    std::vector<UniqueFd> processes_;
    std::vector<pollfd> polls_;
    bool first_ = true;
    bool blind_ = false;  // a process could not be watched
};

}  // namespace nubo::linux_platform
