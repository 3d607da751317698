// The eight lines of the main window while a connection is up.
#include "app/MonitorDlg.h"
#include "monitor/Rates.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "ui/NumberFormat.h"
#include "ui/TextFormat.h"

namespace nubo {

void CMonitorDlg::UpdateTexts() {
    const std::int32_t receivePercent = Percent(stats.rateReceived, stats.connectSpeedBytes);
    const std::int32_t sendPercent = Percent(stats.rateSent, stats.connectSpeedBytes);
    Controls& items = Items();
    items.SetBarPos(ctl::main_window::kReceiveBar, BarPosition(receivePercent));
    items.SetBarPos(ctl::main_window::kSendBar, BarPosition(sendPercent));
    const auto grouped = [](std::uint32_t v) { return FormatGrouped(static_cast<std::int32_t>(v)); };
    items.SetText(ctl::main_window::kReceivedTotal,
                  FormatString(Str(str::kReceivedTotal), grouped(stats.bytesReceived)));
    items.SetText(ctl::main_window::kReceiveRate,
                  FormatString(Str(str::kCurrentRate), grouped(stats.rateReceived), receivePercent));
    items.SetText(ctl::main_window::kSentTotal, FormatString(Str(str::kSentTotal), grouped(stats.bytesSent)));
    items.SetText(ctl::main_window::kSendRate,
                  FormatString(Str(str::kCurrentRate), grouped(stats.rateSent), sendPercent));
    const std::string elapsed = FormatSpanHms(platform_.clock.Now() - connectTime);
    items.SetText(ctl::main_window::kStatus, FormatString(Str(str::kStatusConnectedFor), entryName, elapsed));
    items.Refresh();
}

void CMonitorDlg::SetConnectTexts() {
    Items().SetText(
        ctl::main_window::kConnectSpeed,
        FormatString(Str(str::kConnectSpeed), FormatGrouped(static_cast<std::int32_t>(stats.connectSpeedBps)),
                     FormatGrouped(static_cast<std::int32_t>(stats.connectSpeedBytes))));
}

void CMonitorDlg::StepGraph() {
    graph.avgIntervalMs = settings.timer_avg;
    graph.Step();
}

void CMonitorDlg::DrawClockMark() {
    graph.DrawTimeMark(FormatSpanHm(platform_.clock.Now() - connectTime));
}

}  // namespace nubo
