// The average rates over one averaging period (timer 7).
#include "app/MonitorDlg.h"
#include "monitor/Rates.h"
#include "settings/Intervals.h"
#include "ui/NumberFormat.h"
#include "ui/TextFormat.h"

namespace nubo {

void CMonitorDlg::AverageStep() {
    const std::uint32_t seconds = EffectiveInterval(settings.timer_avg, kMinAverageMs) / 1000;
    avgReceived = (stats.bytesReceived - avgBaseReceived) / seconds;
    avgSent = (stats.bytesSent - avgBaseSent) / seconds;
    averageLines = AverageLineValues{avgReceived, avgSent, stats.connectSpeedBytes};
    for (int id : {1013, 1017, 1016, 1018}) waitingLines.Add(id);
    if (windowSeen) ShowWaitingLines();
    avgBaseReceived = stats.bytesReceived;
    avgBaseSent = stats.bytesSent;
    graph.avgValid = true;
}

void CMonitorDlg::ShowAverageLines() {
    const AverageLineValues& v = averageLines;
    const std::int32_t sendPercent = Percent(v.sent, v.connectSpeedBytes);
    const std::int32_t receivePercent = Percent(v.received, v.connectSpeedBytes);
    Controls& items = Items();
    if (waitingLines.Take(1013)) items.SetBarPos(1013, BarPosition(sendPercent));
    if (waitingLines.Take(1017)) items.SetBarPos(1017, BarPosition(receivePercent));
    if (waitingLines.Take(1016)) {
        items.SetText(1016, FormatString(Str(105), FormatGrouped(static_cast<std::int32_t>(v.sent)), sendPercent));
    }
    if (waitingLines.Take(1018)) {
        items.SetText(1018,
                      FormatString(Str(105), FormatGrouped(static_cast<std::int32_t>(v.received)), receivePercent));
    }
}

}  // namespace nubo
