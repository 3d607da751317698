#pragma once
// The program's one main window and the owner of every long-lived object. Its operations live with
// their concern: the monitor in monitor/, texts, graph, tray, menu and placement in ui/, the log in
// log/, settings in settings/; this folder keeps the window's life, timers and visibility.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/CommandTarget.h"
#include "app/ErrorReporter.h"
#include "controls/XPButton.h"
#include "monitor/StatSource.h"
#include "platform/DialogEvents.h"
#include "platform/Geometry.h"
#include "platform/Menus.h"
#include "platform/Platform.h"
#include "resources/ControlIds.h"
#include "resources/Language.h"
#include "settings/Settings.h"
#include "ui/TrafficGraph.h"
#include "ui/WaitingLines.h"

namespace nubo {

// Timer ids of the main window.
enum TimerId : std::uint32_t {
    kTimerCheck = 1,
    kTimerText = 2,
    kTimerLed = 3,
    kTimerGraph = 4,
    kTimerTitle = 5,
    kTimerSample = 6,
    kTimerAverage = 7,
    kTimerClock = 88,
};

inline constexpr std::uint32_t kNoSamplingMs = 99'999'999;
inline constexpr std::uint32_t kClockMarkMs = 60'000;
inline constexpr int kTrimAfterChecks = 3;
inline constexpr int kMainDialogId = 102;
// The four gauges: current receive and send, average send and receive.
inline constexpr std::array<int, 4> kGaugeBars = {ctl::main_window::kReceiveBar, ctl::main_window::kSendBar,
                                                  ctl::main_window::kSendAverageBar,
                                                  ctl::main_window::kReceiveAverageBar};
inline constexpr std::uint32_t kTrayIconId = 1;
inline constexpr int kHotKeyId = 1;
inline constexpr std::uint32_t kSysCommandAbout = 16;

// Icon resources.
inline constexpr int kIconMain = 128;
inline constexpr int kIconOffline = 137;
inline constexpr int kIconConnecting = 138;
inline constexpr int kIconOnline = 139;
inline constexpr int kIconSuspended = 140;

// Commands.
inline constexpr std::uint32_t kCmdMinimize = ctl::main_window::kMinimize;
inline constexpr std::uint32_t kCmdCancel = 2;
inline constexpr std::uint32_t kCmdDisconnect = ctl::main_window::kDisconnect;
inline constexpr std::uint32_t kCmdPreferences = ctl::main_window::kPreferences;
inline constexpr std::uint32_t kCmdSuspend = 203;
inline constexpr std::uint32_t kCmdHelp = 205;
inline constexpr std::uint32_t kCmdAbout = 206;
inline constexpr std::uint32_t kCmdExit = 999;
// The quick-dial submenu: command kCmdQuickDialFirst + n dials phone-book entry n (1 to 99).
inline constexpr std::uint32_t kCmdQuickDialFirst = 100;
inline constexpr std::uint32_t kCmdQuickDialLast = 199;

// What the user is shown of the connection.
enum class ConnState { Offline, Connecting, Online, Suspended };

class CMonitorDlg : public DialogEvents, public ErrorReporter {
public:
    explicit CMonitorDlg(Platform& platform, Window* parent = nullptr);
    // Commands the window does not handle go on to `target` (the application), when set.
    void RouteUnhandledCommandsTo(CommandTarget* target) { unhandledCommands_ = target; }
    ~CMonitorDlg() override;
    CMonitorDlg(const CMonitorDlg&) = delete;
    CMonitorDlg& operator=(const CMonitorDlg&) = delete;

    // Runs the window modally until it ends.
    int DoModal();

    // Handed over by start-up before the modal run.
    std::string exePath;
    bool startHidden = false;

    // --- Window life (app/) ---
    bool OnInitDialog(Window& window) override;
    void DestroyWindow() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(std::uint32_t id) override;
    void SetTimers();
    void KillTimers();
    void LoadStrings();
    int ShowError(std::string_view text, ErrorKind kind) override;
    void ShowMain();
    void HideMain();
    void OnSize(std::uint32_t type) override;
    void OnWindowPosChanging(WindowPosChange& change) override;
    void OnShowWindow(bool shown) override;
    void OnContentsRead() override;
    // Whether anybody can see the window: visible and not minimised. Texts and the graph are drawn
    // only then; meanwhile they keep their newest values and are drawn when it shows.
    void FollowVisibility();
    // The working set trimmed again some checks after start-up or after the window hid: by then the
    // event loop has done what followed them (the tray's embedding, the first paint), and the pages
    // only that work used are not touched again.
    void TrimIfWanted();

    // --- Connection monitor (monitor/) ---
    bool CheckConnection();
    void OnConnectionCheck();
    // The connect or disconnect transition a check result calls for, if any.
    void FollowConnection(bool up);
    // Timer 1 with `timer_cl`; false when the check is off (the timer is left unset).
    bool StartCheckTimer();
    // The Suspend item carries its check mark.
    bool Suspended() const;
    void ConnectTransition();
    void DisconnectTransition();
    void ResetDisplay();
    void OnDisconnect();
    bool CheckRas();
    void OnSuspend();
    void PlaySoundFile(const std::string& file);

    // --- Rates and texts (monitor/, ui/) ---
    void AverageStep();
    void UpdateTexts();
    void SetConnectTexts();
    // The status line set by the monitor itself, which the text round's waiting value must not overwrite.
    void SetStatusLine(std::string_view text);
    // Formats and sets every line that waits for its values.
    void ShowWaitingLines();
    void ShowRateLines();
    void ShowAverageLines();
    void StepGraph();
    void DrawClockMark();

    // --- Tray (ui/) ---
    int AddTrayIcon(std::uint32_t id, int iconId, std::string_view tip);
    int ModifyTrayIcon(std::uint32_t id, int iconId, std::string_view tip);
    int DeleteTrayIcon(std::uint32_t id);
    void UpdateTray(int iconId);
    std::string GetLocalAddress();
    void OnTrayNotify(std::uint32_t iconId, std::uint32_t mouseMessage) override;

    // --- Menu and commands (ui/) ---
    void BuildPopupMenu();
    void DestroyMenus();
    void ShowPopupMenu();
    void OnCommand(std::uint32_t id, int code) override;
    bool OnCmdMsg(std::uint32_t id, int code);
    void ShowHelp();
    void OnSysCommand(std::uint32_t cmd) override;
    void OnRButtonUp(Point client) override;
    void OnRButtonDblClk(Point client) override;
    void OnLButtonDblClk(Point client) override;
    void OnHotKey(int id) override;
    void OnAbout();
    void OnPreferences();

    // --- Layout and placement (ui/) ---
    void ApplyWindowMode(std::int32_t mode);
    void RebuildGraphSurfaces();
    void RestoreWindowPos();
    void SaveWindowPos();
    void RollDown();
    void RollUp();
    // Lays the window out from `skin_file`; false when the file is unreadable or malformed.
    bool ApplySkinLayout();
    void OnMove() override;
    void OnNcLButtonDown(int hitTest, Point screen) override;
    void OnMoving(Rect& proposed) override;
    void OnMouseMove(Point client) override;

    // --- Log (log/) ---
    void WriteLogRecord();

    // --- Settings (settings/) ---
    void LoadSettings();
    void SaveSettings();

    // The string table entry `id` as loaded by LoadStrings; empty when it has no slot.
    const std::string& Str(int id) const;
    Window* window() const { return window_; }
    Controls& Items() const { return window_->Items(); }
    Platform& platform() const { return platform_; }

    // Members, in the order of construction.
    Settings settings;
    std::array<std::string, 30> texts;
    FontSpec uiFont;
    std::uint32_t isNT = 0;
    Point dragOffset;
    Rect desktopRect;
    std::int32_t layoutHeight = 0;
    bool rolledUp = false;
    // Set at program start and cleared by the first move message. The program has one main window,
    // so the flag lives here rather than in a global that in-process runs would share.
    bool firstMove = true;
    // The outer height before rolling up; rolling down uses it while no layout has set layoutHeight.
    std::int32_t unrolledHeight = 0;
    MenuHandle popupMenu;
    MenuHandle quickDialMenu;
    MenuHandle launchMenu;
    std::uint32_t avgReceived = 0;
    std::uint32_t avgSent = 0;
    std::uint32_t avgBaseReceived = 0;
    std::uint32_t avgBaseSent = 0;
    std::string deviceName;
    std::string entryName;
    CGraphCtrl graphWindow;
    CTrafficGraph graph;
    CStatSource stats;
    std::array<std::string, 100> quickDialEntries;
    std::uint32_t quickDialCount = 0;
    std::int64_t connectTime = 0;
    bool connected = false;
    bool hotKeyRegistered = false;
    Language language = Language::English;
    bool windowSeen = false;
    int trimInChecks = 0;
    // What the tray icon shows after the last change that it took.
    struct TrayState {
        int iconId = 0;
        std::string entryName;
    } trayState;
    RateLineValues rateLines;
    AverageLineValues averageLines;
    WaitingLines waitingLines;
    CXPButton buttonMinimize;
    CXPButton buttonDisconnect;
    CXPButton buttonPreferences;

private:
    Platform& platform_;
    CommandTarget* unhandledCommands_ = nullptr;
    Window* parent_ = nullptr;
    Window* window_ = nullptr;
};

}  // namespace nubo
