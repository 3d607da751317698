#pragma once
#include <map>
#include <memory>

#include "platform/Tray.h"

class QSystemTrayIcon;

namespace nubo::qt {

// Notification-area icons on QSystemTrayIcon. Left, right and middle button reach the owner window's
// OnTrayNotify as WM_LBUTTONDOWN, WM_RBUTTONDOWN and WM_MBUTTONDOWN.
class QtTray : public Tray {
public:
    QtTray();
    ~QtTray() override;
    int NotifyIcon(TrayOp op, Window& owner, const TrayIconData& data) override;
    // The icon with identifier `id`, or none.
    QSystemTrayIcon* Icon(std::uint32_t id) const;

private:
    struct Entry;
    std::map<std::uint32_t, std::unique_ptr<Entry>> icons_;
};

}  // namespace nubo::qt
