#pragma once
// Rectangles from a corner and a size, with sums kept inside the 32-bit range: skin files may
// hold any 32-bit number, and a sum past the range would be undefined behaviour.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Geometry.h"

namespace nubo {

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) {
    const std::int64_t difference = std::int64_t{a} - b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

constexpr Rect RectAt(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return Rect{left, top, SaturatingAdd(left, width), SaturatingAdd(top, height)};
}

// `r` with its left and top kept and the given outer size.
constexpr Rect ResizedAt(const Rect& r, std::int32_t width, std::int32_t height) {
    return RectAt(r.left, r.top, width, height);
}

}  // namespace nubo
