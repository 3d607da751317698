// The notification-area icon: its picture and tip follow the connection state.
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "resources/Strings.h"

namespace nubo {
namespace {

constexpr std::size_t kTipChars = 63;

// The first `chars` characters of a UTF-8 text; a character is never split.
std::string_view FirstChars(std::string_view text, std::size_t chars) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u;
        if (!continuation && count++ == chars) return text.substr(0, i);
    }
    return text;
}

TrayIconData MakeRecord(std::uint32_t id, int iconId, std::string_view tip) {
    TrayIconData data;
    data.id = id;
    data.callbackMessage = WM_TRAYNOTIFY;
    data.iconId = iconId;
    data.tip = std::string(FirstChars(tip, kTipChars));
    return data;
}

}  // namespace

int CMonitorDlg::AddTrayIcon(std::uint32_t id, int iconId, std::string_view tip) {
    if (window_ == nullptr) return 0;
    trayState = TrayState{};
    return platform_.tray.NotifyIcon(TrayOp::Add, *window_, MakeRecord(id, iconId, tip));
}

int CMonitorDlg::ModifyTrayIcon(std::uint32_t id, int iconId, std::string_view tip) {
    if (window_ == nullptr) return 0;
    return platform_.tray.NotifyIcon(TrayOp::Modify, *window_, MakeRecord(id, iconId, tip));
}

int CMonitorDlg::DeleteTrayIcon(std::uint32_t id) {
    if (window_ == nullptr) return 0;
    trayState = TrayState{};
    TrayIconData data;
    data.id = id;
    return platform_.tray.NotifyIcon(TrayOp::Delete, *window_, data);
}

void CMonitorDlg::UpdateTray(int iconId) {
    // The icon and tip the tray already shows are not made again at every check; the on-line tip
    // asks for the address, so it is made each time it is asked for.
    if (iconId != kIconOnline && iconId == trayState.iconId && entryName == trayState.entryName) return;
    std::string tip = "Nubo 1.5 ";
    switch (iconId) {
        case kIconOffline:
            tip += Str(str::kTipOffline);
            break;
        case kIconConnecting:
            tip += Str(str::kTipConnecting) + entryName;
            break;
        case kIconOnline:
            tip += Str(str::kTipOnline) + entryName + " :: " + GetLocalAddress();
            break;
        case kIconSuspended:
            tip += Str(str::kTipSuspended);
            break;
        default:
            break;
    }
    if (ModifyTrayIcon(kTrayIconId, iconId, tip) != 0) {
        trayState.iconId = iconId;
        trayState.entryName = entryName;
    } else {
        trayState = TrayState{};
    }
}

std::string CMonitorDlg::GetLocalAddress() {
    return platform_.host.LocalAddress();
}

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
