#pragma once
// Performance-data and telephony libraries of the simulated system. Without a scenario that
// installs them, both libraries are missing.
#include <memory>

#include "platform/PerfData.h"
#include "platform/Telephony.h"

namespace nubo::sim {

class SimWorld;

class SimPdhLoader : public PdhLoader {
public:
    explicit SimPdhLoader(SimWorld& world) : world_(world) {}
    std::unique_ptr<PdhLibrary> Load(std::string_view fileName) override;

private:
    SimWorld& world_;
};

class SimTapiLoader : public TapiLoader {
public:
    explicit SimTapiLoader(SimWorld& world) : world_(world) {}
    std::unique_ptr<TapiLibrary> Load(std::string_view fileName) override;

private:
    SimWorld& world_;
};

}  // namespace nubo::sim
