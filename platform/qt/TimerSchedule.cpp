#include "platform/qt/TimerSchedule.h"

#include <algorithm>

namespace nubo::qt {
namespace {

// How late a timer may come to ride on another's tick: a third of its interval.
constexpr int kLatenessShare = 3;

}  // namespace

const TimerSchedule::Entry* TimerSchedule::Find(std::uint32_t id) const {
    for (const Entry& e : timers_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

bool TimerSchedule::Has(std::uint32_t id) const {
    return Find(id) != nullptr;
}

void TimerSchedule::Set(std::uint32_t id, std::uint32_t intervalMs, Time now) {
    const Time interval = std::chrono::milliseconds(std::max(intervalMs, kMinIntervalMs));
    Entry entry{id, interval, now + interval, nextSerial_++};
    for (Entry& e : timers_) {
        if (e.id == id) {
            e = entry;
            return;
        }
    }
    timers_.push_back(entry);
}

void TimerSchedule::Kill(std::uint32_t id) {
    std::erase_if(timers_, [id](const Entry& e) { return e.id == id; });
}

std::optional<TimerSchedule::Time> TimerSchedule::NextWakeUp() const {
    std::optional<Time> next;
    for (const Entry& t : timers_) {
        const Time latest = t.due + t.interval / kLatenessShare;
        // A timer waits when another, at least as frequent, is due after it within its allowance; the
        // wake-up then comes at that one's due time at the latest, and never after this one's bound.
        bool waits = false;
        for (const Entry& carrier : timers_) {
            if (&carrier != &t && carrier.interval <= t.interval && carrier.due > t.due && carrier.due <= latest) {
                waits = true;
                break;
            }
        }
        const Time at = waits ? latest : t.due;
        if (!next || at < *next) next = at;
    }
    return next;
}

void TimerSchedule::TakeDue(Time now, std::vector<Due>& out) {
    out.clear();
    for (const Entry& e : timers_) {
        if (e.due <= now) out.push_back(Due{e.id, e.serial, e.due});
    }
    std::sort(out.begin(), out.end(),
              [](const Due& a, const Due& b) { return a.next != b.next ? a.next < b.next : a.serial < b.serial; });
    for (Due& d : out) {
        for (Entry& e : timers_) {
            if (e.id != d.id) continue;
            // Periods missed while the program was busy are dropped, as queued timer messages merge.
            e.due += e.interval * ((now - e.due) / e.interval + 1);
            d.next = e.due;
        }
    }
}

bool TimerSchedule::Current(const Due& due) const {
    const Entry* e = Find(due.id);
    return e != nullptr && e->serial == due.serial && e->due == due.next;
}

std::optional<TimerSchedule::Alarm> TimerSchedule::Plan(Time now) const {
    const std::optional<Time> next = NextWakeUp();
    if (!next) return std::nullopt;
    const Time wait = std::max(*next - now, Time{0});
    const Time period = std::chrono::ceil<std::chrono::milliseconds>(wait);
    return Alarm{now + period, period};
}

bool TimerSchedule::Serves(const Alarm& alarm) const {
    const std::optional<Time> next = NextWakeUp();
    return next && alarm.period > Time{0} && alarm.next >= *next && alarm.next <= *next + kAlarmSlack;
}

}  // namespace nubo::qt
