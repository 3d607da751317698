#pragma once
// Whether the kernel's interface list may have changed since the last look: the connection check
// reads the list again only then.
#include "platform/linux/SysFiles.h"

namespace nubo::linux_platform {

class LinkChanges {
public:
    virtual ~LinkChanges() = default;
    // True when interfaces may have come, gone or changed state since the last call (and at the
    // first call, and whenever the kernel's word is lost).
    virtual bool Changed() = 0;
};

// The kernel's link notifications (rtnetlink, RTMGRP_LINK) on a socket kept open; without the
// socket every look counts as a change.
class NetlinkLinkChanges : public LinkChanges {
public:
    NetlinkLinkChanges();
    bool Changed() override;
    bool Listening() const { return static_cast<bool>(socket_); }

private:
    UniqueFd socket_;
    bool first_ = true;
};

}  // namespace nubo::linux_platform
