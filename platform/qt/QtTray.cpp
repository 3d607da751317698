/*
 * Keeps one system tray icon per identifier and carries out add, modify and delete requests on
 * them, answering 1 for success and 0 for failure. Clicks travel the other way, from the icon's
 * activated signal to the OnTrayNotify of the window that added it.
 */
#include "platform/qt/QtTray.h"

#include <QSystemTrayIcon>

#include "platform/WinTypes.h"
#include "platform/qt/Icons.h"
#include "platform/qt/QtWindow.h"

namespace nubo::qt {

// The icon number and tip last applied are kept beside the icon, so Modify can compare them with
// the new data.
struct QtTray::Entry {
    QSystemTrayIcon icon;
    int iconId = 0;
    std::string tip;
};

QtTray::QtTray() = default;
QtTray::~QtTray() = default;

QSystemTrayIcon* QtTray::Icon(std::uint32_t id) const {
    auto it = icons_.find(id);
    return it == icons_.end() ? nullptr : &it->second->icon;
}

int QtTray::NotifyIcon(TrayOp op, Window& owner, const TrayIconData& data) {
    auto* window = dynamic_cast<QtWindow*>(&owner);
    if (window == nullptr) return 0;
    auto it = icons_.find(data.id);
    switch (op) {
        case TrayOp::Add: {
            // An identifier is added once; a second Add fails and leaves the existing icon as it
            // was.
            if (it != icons_.end()) return 0;
            auto entry = std::make_unique<Entry>();
            const std::uint32_t id = data.id;
            // The handler keeps a plain pointer to the window, so the window object must outlive
            // the entry. Modify does not replace it: clicks go on reaching the owner given at Add.
            QObject::connect(&entry->icon, &QSystemTrayIcon::activated,
                             [window, id](QSystemTrayIcon::ActivationReason reason) {
                                 std::uint32_t message = 0;
                                 if (reason == QSystemTrayIcon::Trigger) message = WM_LBUTTONDOWN;
                                 if (reason == QSystemTrayIcon::Context) message = WM_RBUTTONDOWN;
                                 if (reason == QSystemTrayIcon::MiddleClick) message = WM_MBUTTONDOWN;
                                 // Other reasons, such as a double click, leave message at 0 and
                                 // are dropped, as are clicks after the window's Destroy.
                                 if (message != 0 && !window->Destroyed()) window->Events().OnTrayNotify(id, message);
                             });
            entry->iconId = data.iconId;
            entry->tip = data.tip;
            entry->icon.setIcon(PictureIcon(data.iconId));
            entry->icon.setToolTip(QString::fromStdString(data.tip));
            entry->icon.show();
            icons_[id] = std::move(entry);
            return 1;
        }
        case TrayOp::Modify: {
            if (it == icons_.end()) return 0;
            Entry& entry = *it->second;
            // The tray host repaints only for a real change.
            if (entry.iconId != data.iconId) {
                entry.iconId = data.iconId;
                entry.icon.setIcon(PictureIcon(data.iconId));
            }
            if (entry.tip != data.tip) {
                entry.tip = data.tip;
                entry.icon.setToolTip(QString::fromStdString(data.tip));
            }
            return 1;
        }
        case TrayOp::Delete:
            if (it == icons_.end()) return 0;
            // Erasing the entry destroys its QSystemTrayIcon, which takes the icon out of the tray
            // and ends the click connection.
            icons_.erase(it);
            return 1;
    }
    return 0;
}

}  // namespace nubo::qt
