/*
 * Carries the main window from construction to destruction. DoModal starts the run, during which
 * OnInitDialog builds everything that needs a window: buttons, texts, settings, statistics, check
 * timer, tray icon, menu and hotkey. DestroyWindow releases the tray icon, menus and hotkey while
 * the window pointer is still set. That pointer is null outside the window's life, so methods that
 * can be called then test it first.
 */
#include "app/MonitorDlg.h"

#include <utility>

#include "platform/WinTypes.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "settings/Intervals.h"

namespace nubo {

CMonitorDlg::CMonitorDlg(Platform& platform, Window* parent)
    : stats(platform, *this), language(platform.system.UserLanguage()), platform_(platform), parent_(parent) {
    // The data half of ResetDisplay: no window exists yet.
    avgReceived = avgSent = avgBaseReceived = avgBaseSent = 0;
    stats.bytesSent = stats.bytesReceived = 0;
}

CMonitorDlg::~CMonitorDlg() {
    DestroyMenus();
}

int CMonitorDlg::DoModal() {
    const int result = platform_.dialogs.DoModal(kMainDialogId, parent_, *this);
    window_ = nullptr;  // the window is gone with the modal run
    return result;
}

bool CMonitorDlg::OnInitDialog(Window& window) {
    window_ = &window;
    buttonMinimize.Attach(window.Items(), kCmdMinimize, platform_.surfaces);
    buttonDisconnect.Attach(window.Items(), kCmdDisconnect, platform_.surfaces);
    buttonPreferences.Attach(window.Items(), kCmdPreferences, platform_.surfaces);

    // Read straight from the resources: LoadStrings has not run yet, and its table has no slot for
    // this id. The About item is added only if its separator was.
    const std::string_view about = LoadResourceString(str::kAboutMenu, language);
    if (!about.empty() && window.AppendSystemMenu(MF_SEPARATOR, 0, {})) {
        window.AppendSystemMenu(MF_STRING, kSysCommandAbout, about);
    }
    window.SetIcon(kIconMain);
    // Must come before the font is chosen, because Str returns an empty face name until the table
    // is filled.
    LoadStrings();
    uiFont = FontSpec{Str(str::kUiFontFace), 85};

    // True is returned here as well, but with no check timer, tray icon or hotkey set up.
    // hotKeyRegistered stays false, so DestroyWindow skips the unregistering.
    if (!CheckRas()) return true;

    isNT = platform_.system.PlatformId() == VER_PLATFORM_WIN32_NT ? 1 : 0;
    stats.isNT = isNT;
    if (isNT != 0) stats.LoadPdh();

    Controls& items = window.Items();
    items.SetBarColor(ctl::main_window::kReceiveBar, MakeRgb(64, 64, 128));
    items.SetBarColor(ctl::main_window::kSendBar, MakeRgb(128, 64, 64));
    items.SetBarColor(ctl::main_window::kSendAverageBar, MakeRgb(128, 96, 96));
    items.SetBarColor(ctl::main_window::kReceiveAverageBar, MakeRgb(96, 96, 128));
    for (int bar : kGaugeBars) items.SetBarBkColor(bar, MakeRgb(160, 160, 160));

    RestoreWindowPos();
    // Needed before ApplyWindowMode and StartCheckTimer, which both take their values from
    // settings.
    LoadSettings();

    desktopRect = window.GetDesktopRect();
    dragOffset = Point{0, 0};

    graph.traffic = &stats;
    ApplyWindowMode(settings.window_mode);

    constexpr std::string_view reasons =
        ".\nSome connection information would be unavailable.\n\nSome of the possible reasons:\n"
        "1. RAS hasn't been installed properly\n2. Nubo doesn't support your Windows version";
    // A failure here or in the first sample is only reported; start-up goes on.
    if (stats.Init() == 0) ShowError(SorryMessage("initialize registry", reasons), ErrorKind::Notice);
    if (stats.Sample() == 0) ShowError(SorryMessage("get data from registry", reasons), ErrorKind::Notice);

    const bool checkTimed = StartCheckTimer();
    for (int bar : kGaugeBars) items.SetBarRange(bar, 0, 200);

    AddTrayIcon(kTrayIconId, kIconOffline, "Nubo 1.5");
    BuildPopupMenu();

    graph.avgReceivedSource = &avgReceived;
    graph.avgSentSource = &avgSent;

    if (platform_.hotKeys.Register(window, kHotKeyId, MOD_ALT, VK_Z)) {
        hotKeyRegistered = true;
    } else {
        ShowError(SorryMessage("register ALT+Z system-wide hotkey",
                               "!\n\nPossible reasons:\n"
                               "1. Another Nubo instance is running\n2. Another application uses this hotkey"),
                  ErrorKind::Notice);
    }

    // A monitor whose check is off still shows the state the link has when it starts.
    if (!checkTimed) OnConnectionCheck();

    FollowVisibility();
    platform_.system.TrimWorkingSet();
    // Each check tick counts this down, 3 to 2 to 1 to 0, and the third one trims again. With the
    // check timer off, nothing counts it down.
    trimInChecks = kTrimAfterChecks;
    return true;
}

void CMonitorDlg::DestroyWindow() {
    if (window_ == nullptr) return;
    DeleteTrayIcon(kTrayIconId);
    DestroyMenus();
    if (hotKeyRegistered) platform_.hotKeys.Unregister(*window_, kHotKeyId);
    hotKeyRegistered = false;
    uiFont = FontSpec{};
    // window_ is cleared before Destroy, so events raised by the destruction find it null, and a
    // second DestroyWindow call returns at the top.
    Window* window = std::exchange(window_, nullptr);
    window->Destroy();
}

// OK hides the window and leaves the modal run going; OnCancel is what ends it.
void CMonitorDlg::OnOK() {
    HideMain();
}

void CMonitorDlg::OnCancel() {
    if (window_ != nullptr) window_->EndDialog(IDCANCEL);
}

}  // namespace nubo
