#include "platform/linux/LinkChanges.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cerrno>

namespace nubo::linux_platform {

NetlinkLinkChanges::NetlinkLinkChanges()
    : socket_(::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE)) {
    if (!socket_) return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK;
    if (::bind(socket_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) socket_.Reset();
}

bool NetlinkLinkChanges::Changed() {
    if (!socket_) return true;
    bool changed = first_;
    first_ = false;
    // The messages say only that something changed; they are read to empty the queue.
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(socket_.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            changed = true;
            continue;
        }
        if (n == 0) return changed;
        if (n < 0 && errno == EINTR) continue;
        // ENOBUFS: the queue overflowed and messages were lost.
        if (n < 0 && errno == ENOBUFS) {
            changed = true;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return changed;
        // The socket no longer works: every look counts as a change from now on.
        socket_.Reset();
        return true;
    }
}

}  // namespace nubo::linux_platform
