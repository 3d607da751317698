// Finding out once per check whether the watched connection is up, and the connect and
// disconnect transitions with their effects in their fixed order.
#include <vector>

#include "app/MonitorDlg.h"
#include "platform/TextCut.h"
#include "platform/WinTypes.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "settings/Intervals.h"
#include "ui/TextFormat.h"

namespace nubo {
namespace {

constexpr std::size_t kCheckCapacity = 10;
constexpr std::size_t kHangUpCapacity = 2;
constexpr std::size_t kEntryNameChars = 256;
constexpr std::size_t kDeviceNameChars = 128;

std::string Bounded(const std::string& text, std::size_t bytes) {
    return std::string(CutAtCharBoundary(text, bytes));
}

}  // namespace

// True only when the first listed connection is fully connected. A failed query also gives false
// but leaves status line and icon as they were; FollowConnection then treats it like a link that
// is down.
bool CMonitorDlg::CheckConnection() {
    std::vector<RasConnection> connections;
    if (platform_.ras.EnumConnections(kCheckCapacity, connections) != 0) return false;
    if (connections.empty()) {
        SetStatusLine(Str(str::kStatusDisconnected));
        UpdateTray(kIconOffline);
        graph.avgValid = false;
        return false;
    }
    // The watched connection is always the first one listed.
    const RasConnection& watched = connections.front();
    // Stored before the state is known, because the "trying" text below needs the name. When the
    // list is empty both names keep their old values, so the log record of a connection that just
    // vanished can still use them.
    entryName = Bounded(watched.entryName, kEntryNameChars);

    RasConnStatus status;
    if (platform_.ras.GetConnectStatus(watched.handle, status) != 0) return false;
    deviceName = Bounded(status.deviceName, kDeviceNameChars);

    if (status.state == RASCS_Connected) return true;
    // Dialling and other intermediate states count as down too, but only a state other than
    // disconnected gets the connecting icon and text.
    graph.avgValid = false;
    if (status.state == RASCS_Disconnected) return false;
    UpdateTray(kIconConnecting);
    SetStatusLine(FormatString(Str(str::kStatusTrying), entryName));
    return false;
}

void CMonitorDlg::OnConnectionCheck() {
    FollowConnection(CheckConnection());
}

void CMonitorDlg::FollowConnection(bool up) {
    if (up != connected) {
        // A transition runs once what no tick runs (texts, the log, a sound library at its first
        // sound): a trim some checks later gives those pages back.
        trimInChecks = kTrimAfterChecks;
    }
    if (up && !connected) {
        ConnectTransition();
    } else if (!up && connected) {
        DisconnectTransition();
    } else if (!up) {
        graph.avgValid = false;
    }
}

void CMonitorDlg::ConnectTransition() {
    if (settings.auto_open != 0) ShowMain();
    UpdateTray(kIconOnline);
    // Set before anything here can open a message box, so ticks meanwhile find the link known.
    connected = true;
    // Comes before the texts and timers so that they start with this connection's speed in
    // `stats`. On the NT family a failed telephony search reports an error here and falls back to
    // 56000 bps.
    stats.ReadConnectSpeed();
    SetConnectTexts();
    SetTimers();
    SetStatusLine(FormatString(Str(str::kStatusConnectedSeconds), entryName, 0));
    connectTime = platform_.clock.Now();
    if (settings.sound_on_connect != 0) PlaySoundFile(settings.sound_on_connect_file);
    graph.DrawGrid();
}

// Undoes ConnectTransition. The flag drops and the timers stop first, then the record is written,
// and only then are peaks, totals and names cleared.
void CMonitorDlg::DisconnectTransition() {
    UpdateTray(kIconOffline);
    graph.avgValid = false;
    connected = false;
    KillTimers();
    if (settings.auto_open != 0) HideMain();
    // Before the baseline and the display reset, so the record holds the ending connection.
    if (settings.advanced_log != 0) WriteLogRecord();
    stats.ResetBaseline();
    ResetDisplay();
    graph.Clear();
    if (settings.sound_on_disconnect != 0) PlaySoundFile(settings.sound_on_disconnect_file);
}

// The numbers and names are cleared even without a window; only the control updates need one.
// Averages and their baselines go to 0 together with the totals, so the next period again measures
// from a matching start.
void CMonitorDlg::ResetDisplay() {
    avgReceived = avgSent = avgBaseReceived = avgBaseSent = 0;
    stats.bytesSent = stats.bytesReceived = 0;
    entryName.clear();
    deviceName.clear();
    if (window_ == nullptr) return;
    // Every line the rounds set is set here anew.
    waitingLines.Clear();
    Controls& items = Items();
    items.SetText(ctl::main_window::kConnectSpeed, Str(str::kConnectSpeedReset));
    items.SetText(ctl::main_window::kReceivedTotal, Str(str::kReceivedTotalReset));
    items.SetText(ctl::main_window::kSentTotal, Str(str::kSentTotalReset));
    items.SetText(ctl::main_window::kReceiveRate, Str(str::kCurrentRateReset));
    items.SetText(ctl::main_window::kSendRate, Str(str::kCurrentRateReset));
    items.SetText(ctl::main_window::kSendAverage, Str(str::kAverageReset));
    items.SetText(ctl::main_window::kReceiveAverage, Str(str::kAverageReset));
    for (int bar : kGaugeBars) items.SetBarPos(bar, 0);
    items.SetText(ctl::main_window::kStatus, Str(str::kStatusDisconnected));
}

// Asks for at most two connections and hangs up each one returned. `connected` stays as it is: the
// disconnect transition runs when a later check finds the link down.
void CMonitorDlg::OnDisconnect() {
    std::vector<RasConnection> connections;
    if (platform_.ras.EnumConnections(kHangUpCapacity, connections) != 0) return;
    for (const RasConnection& c : connections) platform_.ras.HangUp(c.handle);
}

// On false the window has already been told to close, so a caller has to stop there.
bool CMonitorDlg::CheckRas() {
    if (platform_.ras.LibraryPresent()) return true;
    ShowError(SorryMessage("find RAS (rasapi32.dll) on your computer",
                           "!\nNubo doesn't work without RAS.\nInstall Remote Access and then try again..."),
              ErrorKind::Notice);
    DestroyWindow();
    return false;
}

// The menu's check mark is the only record of the suspension. GetMenuState answers -1 for an
// absent item, and -1 has every bit set, so without the sign test it would pass as checked.
bool CMonitorDlg::Suspended() const {
    const int state = popupMenu ? platform_.menus.GetMenuState(popupMenu, kCmdSuspend) : -1;
    return state >= 0 && (static_cast<std::uint32_t>(state) & MF_CHECKED) != 0;
}

// Toggles the suspension. Suspending stops the check and the other timers but keeps `connected`,
// which lets resuming compare the link with its state before the pause.
void CMonitorDlg::OnSuspend() {
    const bool suspended = Suspended();
    ResetDisplay();
    if (!suspended) {
        window_->KillTimer(kTimerCheck);
        KillTimers();
        UpdateTray(kIconSuspended);
        if (popupMenu) platform_.menus.CheckMenuItem(popupMenu, kCmdSuspend, MF_BYCOMMAND | MF_CHECKED);
    } else {
        const bool timed = StartCheckTimer();
        const bool up = CheckConnection();
        // An untimed resume that finds a new link skips this, because FollowConnection below runs
        // ConnectTransition, which sets the timers itself.
        if (up && (timed || connected)) SetTimers();
        platform_.menus.CheckMenuItem(popupMenu, kCmdSuspend, MF_BYCOMMAND | MF_UNCHECKED);
        UpdateTray(kIconOffline);
        // With the check off no tick follows to turn a change during the suspension into its transition.
        if (!timed && up != connected) FollowConnection(up);
    }
}

void CMonitorDlg::PlaySoundFile(const std::string& file) {
    platform_.sound.PlayFile(file);
}

}  // namespace nubo
