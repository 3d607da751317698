// Shown, minimised or hidden in the tray, the guard that keeps a "/hide" start invisible, and
// what the window draws while nobody sees it.
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"

namespace nubo {

void CMonitorDlg::ShowMain() {
    startHidden = false;
    if (window_ == nullptr) return;
    window_->ShowWindow(SW_SHOW);
    window_->ShowWindow(SW_RESTORE);
}

void CMonitorDlg::HideMain() {
    if (window_ == nullptr) return;
    window_->ShowWindow(SW_MINIMIZE);
    if (settings.minimize_to_tray != 0) window_->ShowWindow(SW_HIDE);
}

void CMonitorDlg::OnSize(std::uint32_t type) {
    if (type == SIZE_MINIMIZED && settings.minimize_to_tray != 0 && window_ != nullptr) window_->ShowWindow(SW_HIDE);
    FollowVisibility();
}

void CMonitorDlg::OnShowWindow(bool /*shown*/) {
    FollowVisibility();
}

void CMonitorDlg::FollowVisibility() {
    const bool wasSeen = windowSeen;
    windowSeen = window_ != nullptr && window_->IsVisible() && !window_->IsIconic();
    // Hiding leaves the shown window's pages of no use, and showing touches code the steady ticks do
    // not: either way a trim some checks later gives those pages back.
    if (wasSeen != windowSeen) trimInChecks = kTrimAfterChecks;
    if (windowSeen) {
        if (!wasSeen) graph.LoadTimeMarkFont();
        ShowWaitingLines();
        graph.Thaw();
    } else {
        graph.Freeze();
    }
}

void CMonitorDlg::TrimIfWanted() {
    if (trimInChecks == 0 || --trimInChecks != 0) return;
    platform_.system.TrimWorkingSet();
}

void CMonitorDlg::OnContentsRead() {
    ShowWaitingLines();
    graph.CatchUp();
}

void CMonitorDlg::OnWindowPosChanging(WindowPosChange& change) {
    if (startHidden) change.flags &= ~SWP_SHOWWINDOW;
}

}  // namespace nubo
