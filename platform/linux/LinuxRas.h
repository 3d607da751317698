#pragma once
// Remote access over real links: the watched links as connections, their state, hang-up of a
// pppd- or NetworkManager-owned link, and the peers of /etc/ppp/peers then NetworkManager's saved
// connections as the phone book.
#include "platform/RasService.h"
#include "platform/linux/Links.h"

namespace nubo::linux_platform {

class LinuxRas : public RasService {
public:
    explicit LinuxRas(LinkWatch& links) : links_(links) {}

    bool LibraryPresent() override;
    std::uint32_t EnumConnections(std::size_t capacity, std::vector<RasConnection>& out) override;
    std::uint32_t GetConnectStatus(RasConn handle, RasConnStatus& out) override;
    std::uint32_t HangUp(RasConn handle) override;
    std::uint32_t EnumEntries(std::size_t capacity, std::vector<std::string>& names) override;

private:
    LinkWatch& links_;
};

}  // namespace nubo::linux_platform
