#pragma once
#include <cstdint>

namespace nubo {

// Where a window hands the commands it does not handle itself: the application's command map.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when the command was handled.
    virtual bool OnCmdMsg(std::uint32_t id, int code) = 0;
};

}  // namespace nubo
