// The eight lines of the main window while a connection is up.
#include "app/MonitorDlg.h"
#include "monitor/Rates.h"
#include "ui/NumberFormat.h"
#include "ui/TextFormat.h"

namespace nubo {
namespace {

std::string Grouped(std::uint32_t value) {
    return FormatGrouped(static_cast<std::int32_t>(value));
}

}  // namespace

void CMonitorDlg::UpdateTexts() {
    RateLineValues& v = rateLines;
    v.bytesReceived = stats.bytesReceived;
    v.rateReceived = stats.rateReceived;
    v.bytesSent = stats.bytesSent;
    v.rateSent = stats.rateSent;
    v.connectSpeedBytes = stats.connectSpeedBytes;
    v.elapsed = platform_.clock.Now() - connectTime;
    v.entryName = entryName;
    for (int id : {1008, 1011, 1019, 1006, 1015, 1007, 1012}) waitingLines.Add(id);
    if (windowSeen) ShowWaitingLines();
}

void CMonitorDlg::ShowRateLines() {
    const RateLineValues& v = rateLines;
    const std::int32_t receivePercent = Percent(v.rateReceived, v.connectSpeedBytes);
    const std::int32_t sendPercent = Percent(v.rateSent, v.connectSpeedBytes);
    Controls& items = Items();
    bool changed = false;
    const auto bar = [&](int id, std::int32_t percent) {
        if (!waitingLines.Take(id)) return;
        items.SetBarPos(id, BarPosition(percent));
        changed = true;
    };
    const auto text = [&](int id, const auto& format) {
        if (!waitingLines.Take(id)) return;
        items.SetText(id, format());
        changed = true;
    };
    bar(1008, receivePercent);
    bar(1011, sendPercent);
    text(1019, [&] { return FormatString(Str(109), Grouped(v.bytesReceived)); });
    text(1006, [&] { return FormatString(Str(110), Grouped(v.rateReceived), receivePercent); });
    text(1015, [&] { return FormatString(Str(111), Grouped(v.bytesSent)); });
    text(1007, [&] { return FormatString(Str(110), Grouped(v.rateSent), sendPercent); });
    text(1012, [&] { return FormatString(Str(112), v.entryName, FormatSpanHms(v.elapsed)); });
    if (changed) items.Refresh();
}

void CMonitorDlg::ShowWaitingLines() {
    if (window_ == nullptr || !waitingLines.Any()) return;
    ShowRateLines();
    ShowAverageLines();
}

void CMonitorDlg::SetStatusLine(std::string_view text) {
    waitingLines.Take(1012);
    Items().SetText(1012, text);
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
