#pragma once
// The performance-data library and the telephony service of the simulated system. Both are present
// unless a scenario takes them away; they report the link of SimTraffic.
#include <memory>

#include "platform/PerfData.h"
#include "platform/Telephony.h"

namespace nubo::sim {

class SimSystemInfo;
class SimTraffic;
class SimWorld;

class SimPdhLoader : public PdhLoader {
public:
    SimPdhLoader(SimWorld& world, SimTraffic& traffic, SimSystemInfo& system)
        : world_(world), traffic_(traffic), system_(system) {}
    std::unique_ptr<PdhLibrary> Load(std::string_view fileName) override;

private:
    SimWorld& world_;
    SimTraffic& traffic_;
    SimSystemInfo& system_;
};

class SimTapiLoader : public TapiLoader {
public:
    SimTapiLoader(SimWorld& world, SimTraffic& traffic) : world_(world), traffic_(traffic) {}
    std::unique_ptr<TapiLibrary> Load(std::string_view fileName) override;

private:
    SimWorld& world_;
    SimTraffic& traffic_;
};

}  // namespace nubo::sim
