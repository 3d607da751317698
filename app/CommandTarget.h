#pragma once
#include <cstdint>

namespace nubo {

class Window;

// Where a window hands the commands it does not handle itself: the application's command map.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when the command was handled; `mainWindow` is the window the command arrived at.
    virtual bool OnCmdMsg(std::uint32_t id, int code, Window* mainWindow) = 0;
};

}  // namespace nubo
