// A Platform joins a services half with a desktop half, and one service swaps in one line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Compose.h"
#include "platform/sim/SimPlatform.h"

namespace nubo {
namespace {

TEST(Compose, AJoinedPlatformSplitsIntoTheHalvesItCameFromAndOneServiceSwaps) {
    std::ostringstream trace;
    sim::SimPlatform sim(trace);
    sim::SimFiles otherFiles(sim.world);

    ServiceSet services = ServicesOf(sim.Ports());
    services.files = &otherFiles;
    const Platform swapped = JoinPlatform(services, DesktopOf(sim.Ports()));

    EXPECT_EQ(&swapped.files, &otherFiles);
    EXPECT_EQ(&sim.Ports().files, &sim.files);
    // Everything else is the simulated platform's own.
    EXPECT_EQ(&swapped.clock, &sim.clock);
    EXPECT_EQ(&swapped.registry, &sim.registry);
    EXPECT_EQ(&swapped.tapi, &sim.tapi);
    EXPECT_EQ(&swapped.dialogs, &sim.dialogs);
    EXPECT_EQ(&swapped.menus, &sim.menus);
    EXPECT_EQ(&swapped.surfaces, &sim.surfaces);
}

}  // namespace
}  // namespace nubo
