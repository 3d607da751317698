// The preferences command: copies the settings into the dialog's pages, runs it, and after OK
// applies every change to the running program in a fixed order and stores the settings.
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "settings/Intervals.h"
#include "settings/PrefsDlg.h"
#include "settings/RegistryKey.h"
#include "settings/RegistryValues.h"
#include "settings/SettingsKey.h"

namespace nubo {
namespace {

// Gives the pages copies to edit, so Cancel leaves the settings alone. Every field that
// OnPreferences takes back must be copied here: a page that was never opened returns what it was
// given, and a forgotten field would overwrite the setting with the page's default.
void CopyIn(const Settings& s, CPrefsDlg& dlg) {
    dlg.page2.always_on_top = s.always_on_top;
    dlg.page2.hide_under_mouse = s.hide_under_mouse;
    dlg.page2.window_mode = s.window_mode;
    dlg.page2.skin_file = s.skin_file;

    dlg.page1.minimize_to_tray = s.minimize_to_tray;
    dlg.page1.advanced_menu = s.advanced_menu;
    dlg.page1.auto_open = s.auto_open;
    dlg.page1.run_on_startup = s.run_on_startup;
    dlg.page1.sound_on_connect = s.sound_on_connect;
    dlg.page1.sound_on_disconnect = s.sound_on_disconnect;
    dlg.page1.sound_on_connect_file = s.sound_on_connect_file;
    dlg.page1.sound_on_disconnect_file = s.sound_on_disconnect_file;

    dlg.page3.timer_graph = s.timer_graph;
    dlg.page3.timer_led = s.timer_led;
    dlg.page3.timer_avg = s.timer_avg;
    dlg.page3.timer_text = s.timer_text;
    dlg.page3.timer_cl = s.timer_cl;
    dlg.page3.timer_title = s.timer_title;

    dlg.page4.advanced_log = s.advanced_log;
    dlg.page4.log_file = s.log_file;
}

}  // namespace

// Runs the dialog on copies, then takes the fields back one group at a time. Where a change needs
// extra work, the old and new values are compared before the setting is overwritten.
void CMonitorDlg::OnPreferences() {
    CPrefsDlg dlg(platform_, *this, [this] { ShowHelp(); });
    CopyIn(settings, dlg);
    dlg.page3.UpdateLabels();
    if (dlg.DoModal() != IDOK) return;

    const CPrefsPage1& general = dlg.page1;
    const CPrefsPage2& appearance = dlg.page2;
    const CPrefsPage3& timings = dlg.page3;
    const CPrefsPage4& logging = dlg.page4;
    Settings& s = settings;

    s.always_on_top = appearance.always_on_top;
    s.hide_under_mouse = appearance.hide_under_mouse;
    s.minimize_to_tray = general.minimize_to_tray;

    // The new flag is stored before the menus are rebuilt, so code run by the rebuild finds it in
    // the settings.
    if (general.advanced_menu != s.advanced_menu) {
        s.advanced_menu = general.advanced_menu;
        DestroyMenus();
        BuildPopupMenu();
    }

    s.auto_open = general.auto_open;

    // The connection check has its own timer, restarted here whether or not there is a connection;
    // that is why timer_cl is missing from timingsChanged below.
    if (timings.timer_cl != s.timer_cl) {
        s.timer_cl = timings.timer_cl;
        if (window_ != nullptr) {
            window_->KillTimer(kTimerCheck);
            StartCheckTimer();
        }
    }

    // Must be worked out before the assignments that follow. If timer_graph goes from 500 to 300
    // this is true; after the copy both sides would be 300 and the change would be lost.
    const bool timingsChanged = timings.timer_graph != s.timer_graph || timings.timer_avg != s.timer_avg ||
                                timings.timer_led != s.timer_led || timings.timer_text != s.timer_text ||
                                timings.timer_title != s.timer_title;

    s.timer_title = timings.timer_title;
    s.timer_graph = timings.timer_graph;
    s.timer_text = timings.timer_text;
    s.timer_avg = timings.timer_avg;
    s.timer_led = timings.timer_led;
    s.advanced_log = logging.advanced_log;
    s.sound_on_connect = general.sound_on_connect;
    s.sound_on_disconnect = general.sound_on_disconnect;
    s.sound_on_connect_file = general.sound_on_connect_file;
    s.sound_on_disconnect_file = general.sound_on_disconnect_file;
    s.skin_file = appearance.skin_file;
    s.log_file = logging.log_file;

    // The registry is touched only when the flag changes: switching on writes the command line
    // with /hide, switching off deletes the value.
    if (general.run_on_startup != s.run_on_startup) {
        s.run_on_startup = general.run_on_startup;
        Registry& registry = platform_.registry;
        // A key that cannot be opened is passed over: the flag in memory keeps the new state.
        if (RegistryKey key = RegistryKey::Create(registry, HKEY_CURRENT_USER, kAutostartKeyPath)) {
            if (s.run_on_startup != 0) {
                SetText(registry, key.Get(), kAutostartValueName, exePath + " /hide");
            } else {
                registry.DeleteValue(key.Get(), kAutostartValueName);
            }
        }
    }

    // -1 means no mode was read from the page, so the current one stays. Any other choice is
    // applied even if it equals the old mode.
    if (appearance.windowModeChoice != -1) {
        s.window_mode = appearance.windowModeChoice;
        ApplyWindowMode(s.window_mode);
    }

    // Without a connection the new intervals are only stored; running timers are restarted only
    // while connected.
    if (connected && timingsChanged) {
        KillTimers();
        SetTimers();
    }

    // Comes after the last assignment to the settings, so the window mode is stored too.
    SaveSettings();

    if (window_ != nullptr) {
        const ZOrder band = s.always_on_top != 0 ? ZOrder::TopMost : ZOrder::NoTopMost;
        // The zeros are ignored because of SWP_NOSIZE and SWP_NOMOVE; only the z-order changes,
        // and SWP_SHOWWINDOW also shows a hidden window.
        window_->SetWindowPos(band, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    }

    // With the check off, OK is one of the moments the monitor looks at the link.
    if (!IntervalIsOn(s.timer_cl) && !Suspended()) OnConnectionCheck();
}

}  // namespace nubo
