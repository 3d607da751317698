#pragma once
// One window's timers on one Qt timer: it is armed for the next wake-up of the schedule, and each
// wake-up delivers every timer then due, so timers that meet cost one event loop pass together.
// While the wake-ups keep to the grid the Qt timer repeats on, it is left running.
#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/TimerSchedule.h"

namespace nubo::qt {

class WindowTimers final : public QObject {
public:
    // `tick` hears each due timer's id.
    explicit WindowTimers(std::function<void(std::uint32_t id)> tick);
    ~WindowTimers() override;
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    // Starts timer `id`, or restarts it from now.
    void Set(std::uint32_t id, std::uint32_t intervalMs);
    void Kill(std::uint32_t id);
    void KillAll();
    // Qt timers started so far: each one is a cost the steady state avoids.
    std::uint64_t QtTimersStarted() const { return started_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static TimerSchedule::Time Now();
    // Arms the Qt timer for the schedule's next wake-up, unless the armed one serves it already.
    void Arm(TimerSchedule::Time now);
    // A new Qt timer for the next wake-up, whatever the armed one would do.
    void Rearm(TimerSchedule::Time now);
    void Disarm();
    // A nested event loop is about to wait.
    void OnLoopWaits();

    std::function<void(std::uint32_t)> tick_;
    TimerSchedule schedule_;
    int qtTimer_ = 0;
    TimerSchedule::Alarm alarm_{};
    // The armed Qt timer's own event is running: Qt holds it back from any loop nested in it.
    bool heldBack_ = false;
    std::uint64_t started_ = 0;
    // The due timers of each running delivery, by nesting depth, kept so a wake-up allocates nothing.
    std::deque<std::vector<TimerSchedule::Due>> rounds_;
    std::size_t depth_ = 0;
    // Tells a running delivery that this object is gone.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace nubo::qt
