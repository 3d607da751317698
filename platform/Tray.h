#pragma once
#include <cstdint>
#include <string>

namespace nubo {

class Window;

enum class TrayOp { Add, Modify, Delete };

// The notification-area icon record as the program fills it.
struct TrayIconData {
    std::uint32_t id = 0;
    std::uint32_t callbackMessage = 0;
    int iconId = 0;   // icon resource, 0 for none
    std::string tip;  // at most 63 characters
};

// Notification-area icons. Mouse messages over an icon reach its owner window's OnTrayNotify.
class Tray {
public:
    virtual ~Tray() = default;
    // Returns nonzero on success; callers ignore it.
    virtual int NotifyIcon(TrayOp op, Window& owner, const TrayIconData& data) = 0;
};

}  // namespace nubo
