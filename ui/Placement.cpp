// The remembered window position, snapping to the screen edges while dragging, and rolling the
// window up and down under the mouse.
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "settings/RegistryKey.h"
#include "settings/RegistryValues.h"
#include "settings/SettingsKey.h"
#include "ui/RectMath.h"
#include "ui/Snapping.h"

namespace nubo {
namespace {

constexpr int kHitCaption = 2;  // HTCAPTION
constexpr std::int32_t kRolledUpHeight = 30;
constexpr std::int32_t kRollDownBand = 10;  // the top of the client area that rolls the window down

}  // namespace

void CMonitorDlg::RestoreWindowPos() {
    RegistryKey key = RegistryKey::Create(platform_.registry, HKEY_CURRENT_USER, kSettingsKeyPath);
    if (!key) return;
    const Rect current = window_->GetWindowRect();
    Rect moved = current;
    if (auto x = QueryNumber(platform_.registry, key.Get(), "window_x_pos")) moved.left = *x;
    if (auto y = QueryNumber(platform_.registry, key.Get(), "window_y_pos")) moved.top = *y;
    window_->MoveWindow(RectAt(moved.left, moved.top, current.Width(), current.Height()));
}

void CMonitorDlg::SaveWindowPos() {
    RegistryKey key = RegistryKey::Create(platform_.registry, HKEY_CURRENT_USER, kSettingsKeyPath);
    if (!key) return;
    const Rect r = window_->GetWindowRect();
    SetNumber(platform_.registry, key.Get(), "window_x_pos", r.left);
    SetNumber(platform_.registry, key.Get(), "window_y_pos", r.top);
}

void CMonitorDlg::RollUp() {
    const Rect r = window_->GetWindowRect();
    if (!rolledUp) unrolledHeight = r.Height();
    window_->MoveWindow(ResizedAt(r, r.Width(), kRolledUpHeight));
    rolledUp = true;
}

void CMonitorDlg::RollDown() {
    const Rect r = window_->GetWindowRect();
    // layoutHeight is 0 only while no layout has been applied (an unknown window_mode, a skin that
    // ended early at start): the window then gets its own height back instead of collapsing.
    const std::int32_t height = layoutHeight != 0 ? layoutHeight : unrolledHeight;
    window_->MoveWindow(ResizedAt(r, r.Width(), height));
    rolledUp = false;
}

void CMonitorDlg::OnMove() {
    if (window_ == nullptr) return;
    // The placement is read first, as it was when the move happened.
    const WindowPlacement placement = window_->GetWindowPlacement();
    if (firstMove) {
        firstMove = false;
        return;
    }
    if (placement.showCmd == SW_SHOWNORMAL) SaveWindowPos();
}

void CMonitorDlg::OnNcLButtonDown(int hitTest, Point screen) {
    if (window_ == nullptr || hitTest != kHitCaption) return;
    const Rect r = window_->GetWindowRect();
    dragOffset = Point{SaturatingSub(screen.x, r.left), SaturatingSub(screen.y, r.top)};
}

void CMonitorDlg::OnMoving(Rect& proposed) {
    if (window_ == nullptr) return;
    proposed = SnapToEdges(proposed, window_->GetCursorPos(), dragOffset, desktopRect);
}

void CMonitorDlg::OnMouseMove(Point client) {
    if (window_ == nullptr || settings.hide_under_mouse == 0) return;
    if (client.y >= kRollDownBand && !rolledUp) {
        RollUp();
    } else if (client.y < kRollDownBand && rolledUp) {
        RollDown();
    }
}

}  // namespace nubo
