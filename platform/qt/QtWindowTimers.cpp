#include "platform/qt/QtWindowTimers.h"

#include <QAbstractEventDispatcher>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>

namespace nubo::qt {

WindowTimers::WindowTimers(std::function<void(std::uint32_t id)> tick) : tick_(std::move(tick)) {
    // Every pass of every loop announces its wait; only one nested in a tick finds work here.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(); dispatcher != nullptr) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { OnLoopWaits(); });
    }
}

WindowTimers::~WindowTimers() {
    Disarm();
}

TimerSchedule::Time WindowTimers::Now() {
    return std::chrono::duration_cast<TimerSchedule::Time>(std::chrono::steady_clock::now().time_since_epoch());
}

void WindowTimers::Set(std::uint32_t id, std::uint32_t intervalMs) {
    const TimerSchedule::Time now = Now();
    schedule_.Set(id, intervalMs, now);
    Arm(now);
}

void WindowTimers::Kill(std::uint32_t id) {
    if (!schedule_.Has(id)) return;
    schedule_.Kill(id);
    Arm(Now());
}

void WindowTimers::KillAll() {
    schedule_.Clear();
    Disarm();
}

void WindowTimers::Disarm() {
    if (qtTimer_ != 0) killTimer(qtTimer_);
    qtTimer_ = 0;
    heldBack_ = false;
}

void WindowTimers::Arm(TimerSchedule::Time now) {
    if (qtTimer_ != 0 && schedule_.Serves(alarm_)) return;
    Rearm(now);
}

void WindowTimers::Rearm(TimerSchedule::Time now) {
    Disarm();
    const std::optional<TimerSchedule::Alarm> plan = schedule_.Plan(now);
    if (!plan) return;
    // The clock read before the start: Qt reads its own (the same monotonic clock) after it, so the
    // alarm's times are the earliest the Qt timer can fire and a kept one never fires early.
    const auto ms = std::min<std::int64_t>(std::chrono::ceil<std::chrono::milliseconds>(plan->period).count(), INT_MAX);
    qtTimer_ = startTimer(static_cast<int>(ms), Qt::PreciseTimer);
    ++started_;
    alarm_ = TimerSchedule::Alarm{now + std::chrono::milliseconds(ms), std::chrono::milliseconds(ms)};
}

void WindowTimers::OnLoopWaits() {
    // A tick opened a loop (a message box, a menu) while the Qt timer that woke it is held back:
    // the next wake-ups come from a new one, so the loop still hears every timer.
    if (heldBack_) Rearm(Now());
}

void WindowTimers::timerEvent(QTimerEvent* event) {
    if (event->timerId() != qtTimer_) return;
    const TimerSchedule::Time now = Now();
    alarm_.next += alarm_.period;  // as Qt moves its timer on
    if (rounds_.size() <= depth_) rounds_.emplace_back();
    std::vector<TimerSchedule::Due>& due = rounds_[depth_];
    schedule_.TakeDue(now, due);
    Arm(now);
    heldBack_ = qtTimer_ == event->timerId();
    const std::weak_ptr<char> life = life_;
    ++depth_;
    for (const TimerSchedule::Due& d : due) {
        // A tick before may have killed or restarted this timer, or a nested loop delivered it again.
        if (!schedule_.Current(d)) continue;
        tick_(d.id);
        if (life.expired()) return;
    }
    --depth_;
    // The Qt timer armed now, whichever it is, is free again: its event has ended or it is new.
    heldBack_ = false;
}

}  // namespace nubo::qt
