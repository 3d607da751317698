// The remembered window position and rolling the window up and down under the mouse.
#include "app/MonitorDlg.h"
#include "settings/RegistryKey.h"
#include "settings/RegistryValues.h"
#include "settings/SettingsKey.h"

namespace nubo {

void CMonitorDlg::RestoreWindowPos() {
    RegistryKey key = RegistryKey::Create(platform_.registry, HKEY_CURRENT_USER, kSettingsKeyPath);
    if (!key) return;
    const Rect current = window_->GetWindowRect();
    Rect moved = current;
    if (auto x = QueryNumber(platform_.registry, key.Get(), "window_x_pos")) moved.left = *x;
    if (auto y = QueryNumber(platform_.registry, key.Get(), "window_y_pos")) moved.top = *y;
    moved.right = moved.left + current.Width();
    moved.bottom = moved.top + current.Height();
    window_->MoveWindow(moved, true);
}

void CMonitorDlg::SaveWindowPos() {
    RegistryKey key = RegistryKey::Create(platform_.registry, HKEY_CURRENT_USER, kSettingsKeyPath);
    if (!key) return;
    const Rect r = window_->GetWindowRect();
    SetNumber(platform_.registry, key.Get(), "window_x_pos", r.left);
    SetNumber(platform_.registry, key.Get(), "window_y_pos", r.top);
}

void CMonitorDlg::RollDown() {
    const Rect r = window_->GetWindowRect();
    window_->MoveWindow(Rect{r.left, r.top, r.right, r.top + layoutHeight}, true);
    rolledUp = 0;
}

}  // namespace nubo
