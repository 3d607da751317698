#pragma once
// Scriptable dial-up links with every remote-access state, and the phone book.
#include <string>
#include <vector>

#include "platform/RasService.h"

namespace nubo::sim {

class SimWorld;

struct SimLink {
    RasConn handle;
    std::string name;
    std::string device;
    std::uint32_t state = 0;
};

class SimRas : public RasService {
public:
    explicit SimRas(SimWorld& world) : world_(world) {}

    bool LibraryPresent() override;
    std::uint32_t EnumConnections(std::size_t capacity, std::vector<RasConnection>& out) override;
    std::uint32_t GetConnectStatus(RasConn handle, RasConnStatus& out) override;
    std::uint32_t HangUp(RasConn handle) override;
    std::uint32_t EnumEntries(std::size_t capacity, std::vector<std::string>& names) override;

    // For the scenario.
    void AddLink(const std::string& name, const std::string& device, std::uint32_t state);
    // False when there is no such link.
    bool SetState(const std::string& name, std::uint32_t state);
    bool Remove(const std::string& name);
    std::vector<std::string> phoneBook;
    const std::vector<SimLink>& Links() const { return links_; }

private:
    SimWorld& world_;
    std::vector<SimLink> links_;
    std::uint32_t nextHandle_ = 0x1000;
};

}  // namespace nubo::sim
