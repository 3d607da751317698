#pragma once
#include <cstdint>

namespace nubo {

class Window;

// System-wide hot keys. A pressed hot key reaches its window's OnHotKey.
class HotKeys {
public:
    virtual ~HotKeys() = default;
    // False when the combination cannot be had (another program holds it).
    virtual bool Register(Window& owner, int id, std::uint32_t modifiers, std::uint32_t virtualKey) = 0;
    virtual void Unregister(Window& owner, int id) = 0;
};

}  // namespace nubo
