// The eight lines of the main window while a connection is up.
#include "app/MonitorDlg.h"
#include "monitor/Rates.h"
#include "ui/NumberFormat.h"
#include "ui/TextFormat.h"

namespace nubo {

void CMonitorDlg::UpdateTexts() {
    const std::int32_t receivePercent = Percent(stats.rateReceived, stats.connectSpeedBytes);
    const std::int32_t sendPercent = Percent(stats.rateSent, stats.connectSpeedBytes);
    Controls& items = Items();
    items.SetBarPos(1008, BarPosition(receivePercent));
    items.SetBarPos(1011, BarPosition(sendPercent));
    const auto grouped = [](std::uint32_t v) { return FormatGrouped(static_cast<std::int32_t>(v)); };
    items.SetText(1019, FormatString(Str(109), grouped(stats.bytesReceived)));
    items.SetText(1006, FormatString(Str(110), grouped(stats.rateReceived), receivePercent));
    items.SetText(1015, FormatString(Str(111), grouped(stats.bytesSent)));
    items.SetText(1007, FormatString(Str(110), grouped(stats.rateSent), sendPercent));
    const std::string elapsed = FormatSpanHms(platform_.clock.Now() - connectTime);
    items.SetText(1012, FormatString(Str(112), entryName, elapsed));
    items.Refresh();
}

void CMonitorDlg::SetConnectTexts() {
    Items().SetText(1005, FormatString(Str(103), FormatGrouped(static_cast<std::int32_t>(stats.connectSpeedBps)),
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
