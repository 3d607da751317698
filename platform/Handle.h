#pragma once
// A handle the platform gives out: a number that only means something to the service that gave
// it. Each kind is its own type, so a menu can never be passed where a registry key belongs.
#include <compare>
#include <cstdint>

namespace nubo {

template <typename Kind>
class Handle {
public:
    constexpr Handle() = default;
    constexpr explicit Handle(std::uint32_t value) : value_(value) {}

    constexpr std::uint32_t value() const { return value_; }
    // 0 is no handle.
    constexpr explicit operator bool() const { return value_ != 0; }
    friend constexpr auto operator<=>(Handle, Handle) = default;

private:
    std::uint32_t value_ = 0;
};

}  // namespace nubo
