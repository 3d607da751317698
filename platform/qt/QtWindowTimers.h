#pragma once
// One window's timers on one Qt timer: it is armed for the next wake-up of the schedule, and each
// wake-up delivers every timer then due, so timers that meet cost one event loop pass together.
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

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static TimerSchedule::Time Now();
    // Arms the Qt timer for the schedule's next wake-up; `fresh` asks for a new one even when the
    // armed one already points there.
    void Arm(TimerSchedule::Time now, bool fresh);
    void Disarm();

    std::function<void(std::uint32_t)> tick_;
    TimerSchedule schedule_;
    int qtTimer_ = 0;
    TimerSchedule::Time armedFor_{};
    // The due timers of each running delivery, by nesting depth, kept so a wake-up allocates nothing.
    std::deque<std::vector<TimerSchedule::Due>> rounds_;
    std::size_t depth_ = 0;
    // Tells a running delivery that this object is gone.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace nubo::qt
