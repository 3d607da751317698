#include "platform/sim/SimTelephonyData.h"

#include "platform/sim/SimWorld.h"

namespace nubo::sim {

std::unique_ptr<PdhLibrary> SimPdhLoader::Load(std::string_view /*fileName*/) { return nullptr; }

std::unique_ptr<TapiLibrary> SimTapiLoader::Load(std::string_view /*fileName*/) { return nullptr; }

}  // namespace nubo::sim
