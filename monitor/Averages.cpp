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
    const std::int32_t sendPercent = Percent(avgSent, stats.connectSpeedBytes);
    const std::int32_t receivePercent = Percent(avgReceived, stats.connectSpeedBytes);
    Controls& items = Items();
    items.SetBarPos(1013, BarPosition(sendPercent));
    items.SetBarPos(1017, BarPosition(receivePercent));
    items.SetText(1016, FormatString(Str(105), FormatGrouped(static_cast<std::int32_t>(avgSent)), sendPercent));
    items.SetText(1018, FormatString(Str(105), FormatGrouped(static_cast<std::int32_t>(avgReceived)), receivePercent));
    avgBaseReceived = stats.bytesReceived;
    avgBaseSent = stats.bytesSent;
    graph.avgValid = true;
}

}  // namespace nubo
