// The eight lines of the main window while a connection is up.
#include "app/MonitorDlg.h"
#include "monitor/Rates.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "ui/NumberFormat.h"
#include "ui/TextFormat.h"

namespace nubo {
namespace {

namespace mw = ctl::main_window;

std::string Grouped(std::uint32_t value) {
    return FormatGrouped(static_cast<std::int32_t>(value));
}

}  // namespace

// Copies the figures and marks their lines as waiting, but draws only when the window is seen.
// Updates made while it is hidden overwrite one another, so the lines later show the values of the
// latest update and not the stats of the moment they are drawn.
void CMonitorDlg::UpdateTexts() {
    RateLineValues& v = rateLines;
    v.bytesReceived = stats.bytesReceived;
    v.rateReceived = stats.rateReceived;
    v.bytesSent = stats.bytesSent;
    v.rateSent = stats.rateSent;
    v.connectSpeedBytes = stats.connectSpeedBytes;
    v.elapsed = platform_.clock.Now() - connectTime;
    v.entryName = entryName;
    // The connect speed is not among these lines: SetConnectTexts writes it directly.
    for (int id : {mw::kReceiveBar, mw::kSendBar, mw::kReceivedTotal, mw::kReceiveRate, mw::kSentTotal, mw::kSendRate,
                   mw::kStatus}) {
        waitingLines.Add(id);
    }
    if (windowSeen) ShowWaitingLines();
}

void CMonitorDlg::ShowRateLines() {
    const RateLineValues& v = rateLines;
    // Worked out once, since the bar and the rate text of a direction share the percentage but may
    // be waiting independently.
    const std::int32_t receivePercent = Percent(v.rateReceived, v.connectSpeedBytes);
    const std::int32_t sendPercent = Percent(v.rateSent, v.connectSpeedBytes);
    Controls& items = Items();
    bool changed = false;
    const auto bar = [&](int id, std::int32_t percent) {
        // Taking the id both asks whether the line is waiting and clears it, so a line is written
        // once per update.
        if (!waitingLines.Take(id)) return;
        items.SetBarPos(id, BarPosition(percent));
        changed = true;
    };
    // The text comes as a callable so that the formatting is done only for a line that is really
    // waiting.
    const auto text = [&](int id, const auto& format) {
        if (!waitingLines.Take(id)) return;
        items.SetText(id, format());
        changed = true;
    };
    bar(mw::kReceiveBar, receivePercent);
    bar(mw::kSendBar, sendPercent);
    text(mw::kReceivedTotal, [&] { return FormatString(Str(str::kReceivedTotal), Grouped(v.bytesReceived)); });
    text(mw::kReceiveRate,
         [&] { return FormatString(Str(str::kCurrentRate), Grouped(v.rateReceived), receivePercent); });
    text(mw::kSentTotal, [&] { return FormatString(Str(str::kSentTotal), Grouped(v.bytesSent)); });
    text(mw::kSendRate, [&] { return FormatString(Str(str::kCurrentRate), Grouped(v.rateSent), sendPercent); });
    text(mw::kStatus,
         [&] { return FormatString(Str(str::kStatusConnectedFor), v.entryName, FormatSpanHms(v.elapsed)); });
    // One refresh covers all the changed lines, and none happens when nothing was waiting.
    if (changed) items.Refresh();
}

void CMonitorDlg::ShowWaitingLines() {
    // Without a window the marks are kept, so the lines can still be shown by a later call.
    if (window_ == nullptr || !waitingLines.Any()) return;
    ShowRateLines();
    ShowAverageLines();
}

void CMonitorDlg::SetStatusLine(std::string_view text) {
    // Drops a waiting connection time first; otherwise the next ShowRateLines would write it over
    // this text.
    waitingLines.Take(mw::kStatus);
    Items().SetText(mw::kStatus, text);
}

void CMonitorDlg::SetConnectTexts() {
    Items().SetText(mw::kConnectSpeed, FormatString(Str(str::kConnectSpeed),
                                                    FormatGrouped(static_cast<std::int32_t>(stats.connectSpeedBps)),
                                                    FormatGrouped(static_cast<std::int32_t>(stats.connectSpeedBytes))));
}

void CMonitorDlg::StepGraph() {
    // Set before each step, so a changed setting counts from the very next one.
    graph.avgIntervalMs = settings.timer_avg;
    graph.Step();
}

void CMonitorDlg::DrawClockMark() {
    graph.DrawTimeMark(FormatSpanHm(platform_.clock.Now() - connectTime));
}

}  // namespace nubo
