#pragma once
// Four-byte little-endian numbers, as registry values and the statistics branch keep them.
#include <array>
#include <cstdint>

namespace nubo {

constexpr std::array<std::uint8_t, 4> PackLe32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// The number in bytes[0..3].
constexpr std::uint32_t UnpackLe32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace nubo
