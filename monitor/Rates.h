#pragma once
// A rate as a share of the connect speed, and a share as the position of a 0 to 200 gauge.
#include <cstdint>

namespace nubo {

// rate / connectSpeedBytes * 100, truncated toward zero. A connect speed of 0 gives 0 %: no speed
// was read, so there is nothing to measure against, and the gauges stay empty. A share too large for
// 32 bits gives the largest signed value.
std::int32_t Percent(std::uint32_t rate, std::uint32_t connectSpeedBytes);

// A full gauge is 199; smaller (and negative) shares pass unchanged.
constexpr std::int32_t BarPosition(std::int32_t percent) {
    return percent > 199 ? 199 : percent;
}

}  // namespace nubo
