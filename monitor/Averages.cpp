// The average rates over one averaging period (timer 7).
#include "app/MonitorDlg.h"
#include "monitor/Rates.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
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
    items.SetBarPos(ctl::main_window::kSendAverageBar, BarPosition(sendPercent));
    items.SetBarPos(ctl::main_window::kReceiveAverageBar, BarPosition(receivePercent));
    items.SetText(ctl::main_window::kSendAverage,
                  FormatString(Str(str::kAverage), FormatGrouped(static_cast<std::int32_t>(avgSent)), sendPercent));
    items.SetText(
        ctl::main_window::kReceiveAverage,
        FormatString(Str(str::kAverage), FormatGrouped(static_cast<std::int32_t>(avgReceived)), receivePercent));
    avgBaseReceived = stats.bytesReceived;
    avgBaseSent = stats.bytesSent;
    graph.avgValid = true;
}

}  // namespace nubo
