// What each command of the menu and the window does, and the window's mouse and key shortcuts.
#include "app/HelpFile.h"
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "ui/LaunchTools.h"

namespace nubo {
namespace {

LaunchRequest Request(std::string commandLine, std::vector<std::string> argv, int show) {
    return LaunchRequest{std::move(commandLine), std::move(argv), show};
}

}  // namespace

void CMonitorDlg::OnCommand(std::uint32_t id, int code) {
    const bool handled = OnCmdMsg(id, code);
    if (code != 0) return;
    // The dialog's own routing: buttons and the message map.
    switch (id) {
        case kCmdMinimize:
            OnOK();
            break;
        case kCmdCancel:
            OnCancel();
            break;
        case kCmdDisconnect:
            OnDisconnect();
            break;
        case kCmdPreferences:
            OnPreferences();
            break;
        default:
            if (!handled && unhandledCommands_ != nullptr) unhandledCommands_->OnCmdMsg(id, code);
            break;
    }
}

bool CMonitorDlg::OnCmdMsg(std::uint32_t id, int code) {
    if (code != 0) return false;
    Launcher& launcher = platform_.launcher;
    if (id > kCmdQuickDialFirst && id <= kCmdQuickDialLast) {
        // Only listed entries dial; a slot past the phone book holds no name to hand on.
        const std::uint32_t slot = id - kCmdQuickDialFirst;
        if (slot > quickDialCount) return true;
        const std::string& entry = quickDialEntries[slot];
        if (isNT != 0) {
            launcher.Start(Request("rasphone -d " + entry, {"rasphone", "-d", entry}, SW_SHOWNORMAL));
        } else {
            launcher.Start(
                Request("rundll rnaui.dll,RnaDial " + entry, {"rundll", "rnaui.dll,RnaDial", entry}, SW_SHOWNORMAL));
        }
        return true;
    }
    switch (id) {
        case kCmdSuspend:
            OnSuspend();
            return true;
        case kCmdHelp:
            ShowHelp();
            return true;
        case kCmdAbout:
            OnAbout();
            return true;
        case kCmdExit:
            DestroyWindow();
            return true;
        default:
            break;
    }
    if (const LaunchTool* tool = FindLaunchTool(id)) {
        launcher.Start(RequestFor(*tool));
        return true;
    }
    return false;
}

void CMonitorDlg::ShowHelp() {
    platform_.help.DisplayTopic(kHelpFile);
}

void CMonitorDlg::OnSysCommand(std::uint32_t cmd) {
    if ((cmd & 0xFFF0u) == kSysCommandAbout) OnAbout();
}

void CMonitorDlg::OnRButtonUp(Point /*client*/) {
    ShowPopupMenu();
}

void CMonitorDlg::OnRButtonDblClk(Point /*client*/) {
    DestroyWindow();
}

void CMonitorDlg::OnLButtonDblClk(Point /*client*/) {
    HideMain();
}

void CMonitorDlg::OnHotKey(int /*id*/) {
    if (window_ == nullptr) return;
    if (window_->GetWindowPlacement().showCmd == SW_SHOWNORMAL) {
        HideMain();
    } else {
        ShowMain();
    }
    if (rolledUp) RollDown();
}

// The about box and the preferences arrive with their dialogs.

}  // namespace nubo
