#include "platform/linux/AccessTechnology.h"

#include <algorithm>
#include <array>

namespace nubo::linux_platform {
namespace {

struct Technology {
    std::uint32_t bit;  // MM_MODEM_ACCESS_TECHNOLOGY_*
    std::uint64_t downlinkBps;
};

// The nominal peak downlink rates of the 3GPP and 3GPP2 releases that define each technology
// (what one user device may receive at best, not what a cell delivers), and V.92 for an
// analogue line.
constexpr std::array<Technology, 18> kTechnologies = {{
    {1u << 0, 56'000},           // POTS: ITU-T V.90/V.92 downstream
    {1u << 1, 9'600},            // GSM: circuit-switched data, one time slot
    {1u << 2, 9'600},            // GSM Compact: as GSM
    {1u << 3, 171'200},          // GPRS: eight time slots at CS-4 (21.4 kbit/s each)
    {1u << 4, 473'600},          // EDGE: eight time slots at MCS-9 (59.2 kbit/s each)
    {1u << 5, 384'000},          // UMTS: Release 99 dedicated channel
    {1u << 6, 14'400'000},       // HSDPA: Release 5, category 10
    {1u << 7, 384'000},          // HSUPA: an uplink upgrade, the downlink stays Release 99
    {1u << 8, 14'400'000},       // HSPA: HSDPA and HSUPA together
    {1u << 9, 21'100'000},       // HSPA+: Release 7, 64QAM, category 14
    {1u << 10, 153'600},         // CDMA2000 1xRTT: IS-2000 Release 0
    {1u << 11, 2'457'600},       // EV-DO Rev. 0: IS-856
    {1u << 12, 3'100'000},       // EV-DO Rev. A: IS-856-A
    {1u << 13, 14'700'000},      // EV-DO Rev. B: IS-856-B, three carriers
    {1u << 14, 150'000'000},     // LTE: Release 8, UE category 4 (20 MHz, 2x2 MIMO)
    {1u << 15, 20'000'000'000},  // 5G NR: the IMT-2020 peak downlink (ITU-R M.2410)
    {1u << 16, 1'000'000},       // LTE Cat-M1: Release 13
    {1u << 17, 26'000},          // NB-IoT: Release 13, category NB1
}};

// MM_MODEM_ACCESS_TECHNOLOGY_ANY: a mask for choosing technologies, never one in use.
constexpr std::uint32_t kAny = 0xFFFFFFFFu;

}  // namespace

std::optional<std::uint64_t> AccessTechnologySpeedBps(std::uint32_t technologies) {
    if (technologies == kAny) return std::nullopt;
    std::optional<std::uint64_t> fastest;
    for (const Technology& t : kTechnologies) {
        if ((technologies & t.bit) != 0) fastest = std::max(fastest.value_or(0), t.downlinkBps);
    }
    return fastest;
}

}  // namespace nubo::linux_platform
