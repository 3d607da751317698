// The notification-area icon: its picture and tip follow the connection state.
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"

namespace nubo {
namespace {

constexpr std::size_t kTipChars = 63;

TrayIconData MakeRecord(std::uint32_t id, int iconId, std::string_view tip) {
    TrayIconData data;
    data.id = id;
    data.callbackMessage = WM_TRAYNOTIFY;
    data.iconId = iconId;
    data.tip = std::string(tip.substr(0, kTipChars));
    return data;
}

}  // namespace

int CMonitorDlg::AddTrayIcon(std::uint32_t id, int iconId, std::string_view tip) {
    return platform_.tray.NotifyIcon(TrayOp::Add, *window_, MakeRecord(id, iconId, tip));
}

int CMonitorDlg::ModifyTrayIcon(std::uint32_t id, int iconId, std::string_view tip) {
    return platform_.tray.NotifyIcon(TrayOp::Modify, *window_, MakeRecord(id, iconId, tip));
}

int CMonitorDlg::DeleteTrayIcon(std::uint32_t id) {
    TrayIconData data;
    data.id = id;
    return platform_.tray.NotifyIcon(TrayOp::Delete, *window_, data);
}

void CMonitorDlg::UpdateTray(int iconId) {
    std::string tip = "Nubo 1.5 ";
    switch (iconId) {
        case kIconOffline:
            tip += Str(119);
            break;
        case kIconConnecting:
            tip += Str(120) + entryName;
            break;
        case kIconOnline:
            tip += Str(121) + entryName + " :: " + GetLocalAddress();
            break;
        case kIconSuspended:
            tip += Str(118);
            break;
        default:
            break;
    }
    ModifyTrayIcon(kTrayIconId, iconId, tip);
}

std::string CMonitorDlg::GetLocalAddress() { return platform_.host.LocalAddress(); }

void CMonitorDlg::OnTrayNotify(std::uint32_t /*iconId*/, std::uint32_t mouseMessage) {
    if (window_ == nullptr) return;
    switch (mouseMessage) {
        case WM_LBUTTONDOWN:
            // The test is on the placement: a window hidden without being minimised counts as normal.
            if (window_->GetWindowPlacement().showCmd == SW_SHOWNORMAL) {
                HideMain();
            } else {
                ShowMain();
            }
            break;
        case WM_RBUTTONDOWN:
            window_->SetForegroundWindow();
            ShowPopupMenu();
            break;
        case WM_MBUTTONDOWN:
            HideMain();
            break;
        default:
            break;
    }
}

}  // namespace nubo
