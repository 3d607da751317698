// The timer set of the main window and the dispatch of its ticks.
#include <algorithm>

#include "app/MonitorDlg.h"
#include "settings/Intervals.h"

namespace nubo {

void CMonitorDlg::OnTimer(std::uint32_t id) {
    switch (id) {
        case kTimerCheck:
            OnConnectionCheck();
            // The trim countdown is measured in checks, so it moves only on this timer's ticks.
            TrimIfWanted();
            break;
        case kTimerText:
            UpdateTexts();
            break;
        case kTimerGraph:
            StepGraph();
            break;
        case kTimerSample:
            stats.Sample();
            break;
        case kTimerAverage:
            AverageStep();
            break;
        case kTimerClock:
            DrawClockMark();
            break;
        default:  // timers 3 and 5 only count towards the sampling interval
            break;
    }
}

void CMonitorDlg::SetTimers() {
    if (window_ == nullptr) return;
    const Settings& s = settings;
    // Sampling runs as often as the fastest consumer needs: with effective intervals of 1000 and
    // 300 ms it becomes 300. If all four are off, the starting value stays, about 27.8 hours, and
    // the sample timer is still set.
    std::uint32_t sampling = kNoSamplingMs;
    for (std::int32_t interval : {s.timer_text, s.timer_led, s.timer_graph, s.timer_title}) {
        if (IntervalIsOn(interval)) sampling = std::min(sampling, EffectiveInterval(interval, kMinTimerMs));
    }

    window_->SetTimer(kTimerSample, sampling);
    if (IntervalIsOn(s.timer_text)) {
        window_->SetTimer(kTimerText, EffectiveInterval(s.timer_text, kMinTimerMs));
        // The average bases restart from the current totals, before the average timer is set. That
        // timer depends on the text timer: with texts off it is not set, whatever timer_avg says.
        avgBaseReceived = stats.bytesReceived;
        avgBaseSent = stats.bytesSent;
        if (IntervalIsOn(s.timer_avg)) window_->SetTimer(kTimerAverage, EffectiveInterval(s.timer_avg, kMinAverageMs));
    }
    if (IntervalIsOn(s.timer_led)) window_->SetTimer(kTimerLed, EffectiveInterval(s.timer_led, kMinTimerMs));
    if (IntervalIsOn(s.timer_graph)) window_->SetTimer(kTimerGraph, EffectiveInterval(s.timer_graph, kMinTimerMs));
    if (IntervalIsOn(s.timer_title)) window_->SetTimer(kTimerTitle, EffectiveInterval(s.timer_title, kMinTimerMs));
    window_->SetTimer(kTimerClock, kClockMarkMs);
    // Kept equal to the sample timer's period, so the statistics source knows the spacing of its
    // samples.
    stats.sampleIntervalMs = sampling;
}

bool CMonitorDlg::StartCheckTimer() {
    // False covers a missing window as well as a switched-off check.
    if (window_ == nullptr || !IntervalIsOn(settings.timer_cl)) return false;
    window_->SetTimer(kTimerCheck, EffectiveInterval(settings.timer_cl, kMinTimerMs));
    return true;
}

void CMonitorDlg::KillTimers() {
    if (window_ == nullptr) return;
    // kTimerCheck is left out, so connection checks go on after the display timers stop.
    for (std::uint32_t id :
         {kTimerText, kTimerLed, kTimerGraph, kTimerTitle, kTimerSample, kTimerAverage, kTimerClock}) {
        window_->KillTimer(id);
    }
}

}  // namespace nubo
