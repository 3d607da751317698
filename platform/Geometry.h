#pragma once
#include <cstdint>

namespace nubo {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle in the window system's sense: right and bottom lie just outside.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Red, green, blue in the low three bytes (0x00BBGGRR, as COLORREF).
using Rgb = std::uint32_t;
constexpr Rgb MakeRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<Rgb>(r) | (static_cast<Rgb>(g) << 8) | (static_cast<Rgb>(b) << 16);
}
constexpr std::uint8_t RedOf(Rgb c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(Rgb c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Rgb c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

}  // namespace nubo
