// The average rates over one averaging period (timer 7).
#include "app/MonitorDlg.h"
#include "monitor/Rates.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "settings/Intervals.h"
#include "ui/NumberFormat.h"
#include "ui/TextFormat.h"

namespace nubo {
namespace {

namespace mw = ctl::main_window;

}  // namespace

// Works on differences from the last step: bytes counted since the average baselines, divided by
// the period's whole seconds, remainder dropped. 12345 bytes in 10 seconds give 1234 per second.
// The subtraction is unsigned, so a total that wrapped past 2^32 still gives the true increase.
void CMonitorDlg::AverageStep() {
    const std::uint32_t seconds = EffectiveInterval(settings.timer_avg, kMinAverageMs) / 1000;
    avgReceived = (stats.bytesReceived - avgBaseReceived) / seconds;
    avgSent = (stats.bytesSent - avgBaseSent) / seconds;
    // ShowAverageLines reads this copy, so lines shown later still belong to one finished period.
    averageLines = AverageLineValues{avgReceived, avgSent, stats.connectSpeedBytes};
    for (int id : {mw::kSendAverageBar, mw::kReceiveAverageBar, mw::kSendAverage, mw::kReceiveAverage}) {
        waitingLines.Add(id);
    }
    if (windowSeen) ShowWaitingLines();
    // Moved only after both averages are computed, since the next period starts from these totals.
    avgBaseReceived = stats.bytesReceived;
    avgBaseSent = stats.bytesSent;
    graph.avgValid = true;
}

// Writes only the lines for which Take answers true. With a connect speed of 7000 bytes, an
// average of 17500 reads 250 % in the text while its gauge stops at 199.
void CMonitorDlg::ShowAverageLines() {
    const AverageLineValues& v = averageLines;
    const std::int32_t sendPercent = Percent(v.sent, v.connectSpeedBytes);
    const std::int32_t receivePercent = Percent(v.received, v.connectSpeedBytes);
    Controls& items = Items();
    if (waitingLines.Take(mw::kSendAverageBar)) items.SetBarPos(mw::kSendAverageBar, BarPosition(sendPercent));
    if (waitingLines.Take(mw::kReceiveAverageBar)) {
        items.SetBarPos(mw::kReceiveAverageBar, BarPosition(receivePercent));
    }
    if (waitingLines.Take(mw::kSendAverage)) {
        items.SetText(mw::kSendAverage,
                      FormatString(Str(str::kAverage), FormatGrouped(static_cast<std::int32_t>(v.sent)), sendPercent));
    }
    if (waitingLines.Take(mw::kReceiveAverage)) {
        items.SetText(
            mw::kReceiveAverage,
            FormatString(Str(str::kAverage), FormatGrouped(static_cast<std::int32_t>(v.received)), receivePercent));
    }
}

}  // namespace nubo
