#include "platform/qt/QtWindowTimers.h"

#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <climits>

namespace nubo::qt {

WindowTimers::WindowTimers(std::function<void(std::uint32_t id)> tick) : tick_(std::move(tick)) {}

WindowTimers::~WindowTimers() {
    Disarm();
}

TimerSchedule::Time WindowTimers::Now() {
    return std::chrono::duration_cast<TimerSchedule::Time>(std::chrono::steady_clock::now().time_since_epoch());
}

void WindowTimers::Set(std::uint32_t id, std::uint32_t intervalMs) {
    const TimerSchedule::Time now = Now();
    schedule_.Set(id, intervalMs, now);
    Arm(now, false);
}

void WindowTimers::Kill(std::uint32_t id) {
    if (!schedule_.Has(id)) return;
    schedule_.Kill(id);
    Arm(Now(), false);
}

void WindowTimers::KillAll() {
    schedule_.Clear();
    Disarm();
}

void WindowTimers::Disarm() {
    if (qtTimer_ != 0) killTimer(qtTimer_);
    qtTimer_ = 0;
}

void WindowTimers::Arm(TimerSchedule::Time now, bool fresh) {
    const std::optional<TimerSchedule::Time> next = schedule_.NextWakeUp();
    if (!next) {
        Disarm();
        return;
    }
    if (qtTimer_ != 0 && !fresh && *next == armedFor_) return;
    Disarm();
    // Whole milliseconds, rounded up: the wake-up never comes before the timers are due. A precise
    // Qt timer, as a coarse one may come early.
    const auto wait = std::max(*next - now, TimerSchedule::Time{0});
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    qtTimer_ = startTimer(static_cast<int>(std::min<decltype(ms)>(ms, INT_MAX)), Qt::PreciseTimer);
    armedFor_ = *next;
}

void WindowTimers::timerEvent(QTimerEvent* event) {
    if (event->timerId() != qtTimer_) return;
    const TimerSchedule::Time now = Now();
    if (rounds_.size() <= depth_) rounds_.emplace_back();
    std::vector<TimerSchedule::Due>& due = rounds_[depth_];
    schedule_.TakeDue(now, due);
    // The next wake-up is armed before the ticks run, on a Qt timer of its own: Qt holds back a timer
    // while its event runs, and a tick that opens a modal loop (a message box, a menu) must still
    // hear the next ticks inside that loop, as with window timers.
    Arm(now, true);
    const std::weak_ptr<char> life = life_;
    ++depth_;
    for (const TimerSchedule::Due& d : due) {
        // A tick before may have killed or restarted this timer, or a nested loop delivered it again.
        if (!schedule_.Current(d)) continue;
        tick_(d.id);
        if (life.expired()) return;
    }
    --depth_;
}

}  // namespace nubo::qt
