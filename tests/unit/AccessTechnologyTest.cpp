// ModemManager's access technologies as a connect speed: the fastest technology set wins.
#include <gtest/gtest.h>

#include "platform/linux/AccessTechnology.h"

namespace nubo::linux_platform {
namespace {

TEST(AccessTechnology, FastestTechnologySetGivesTheNominalDownlinkRate) {
    constexpr std::uint32_t kGsm = 1u << 1, kGprs = 1u << 3, kEdge = 1u << 4, kUmts = 1u << 5, kHsdpa = 1u << 6,
                            kHsupa = 1u << 7, kHspaPlus = 1u << 9, k1xRtt = 1u << 10, kEvdoA = 1u << 12,
                            kLte = 1u << 14, k5gNr = 1u << 15, kNbIot = 1u << 17;
    struct Case {
        std::uint32_t technologies;
        std::optional<std::uint64_t> speed;
    };
    const Case cases[] = {
        {0, std::nullopt},            // unknown
        {0xFFFFFFFFu, std::nullopt},  // "any" is a mask, not a technology in use
        {1u << 20, std::nullopt},     // a bit this table does not know
        {kGsm, 9'600},
        {kGsm | kGprs | kEdge, 473'600},
        {kUmts | kHsupa, 384'000},  // HSUPA speeds up the uplink only
        {kUmts | kHsdpa | kHsupa, 14'400'000},
        {kHspaPlus, 21'100'000},
        {k1xRtt | kEvdoA, 3'100'000},
        {kLte, 150'000'000},
        {kLte | kNbIot | (1u << 20), 150'000'000},
        {kLte | k5gNr, 20'000'000'000},  // above what the speed fields show; held there later
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessTechnologySpeedBps(c.technologies), c.speed) << std::hex << c.technologies;
    }
}

}  // namespace
}  // namespace nubo::linux_platform
