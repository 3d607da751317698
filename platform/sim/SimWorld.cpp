/*
 * Keeps one millisecond counter and moves it from timer to timer, so simulated windows get their
 * ticks in due order without real waiting, unless the real-time mode ties the counter to the
 * steady clock. RunUntil picks the earliest entry of the timer table, reschedules it and delivers
 * it to its window, whose handler may change timers or call RunUntil again. Trace lines carry the
 * same counter, which never runs backwards.
 */
#include "platform/sim/SimWorld.h"

#include <cstdio>
#include <thread>

#include "platform/sim/SimWindow.h"

namespace nubo::sim {

// 17 December 2002, 14:05:09 UTC, a Tuesday.
constexpr std::int64_t kDefaultWall = 1040133909;

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                // The loop variable is unsigned, so bytes from 0x80 up, such as those of UTF-8
                // text, pass through unchanged.
                if (c < 0x20 || c == 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

SimWorld::SimWorld(std::ostream& trace) : trace_(trace), wallBase_(kDefaultWall) {}

void SimWorld::UseRealTime(std::uint64_t limitMs) {
    realTime_ = true;
    realLimitMs_ = limitMs;
    // The start is set back by the time already counted, so the counter goes on without a jump:
    // from 500 ms, a CatchUp 20 ms later gives 520.
    realStart_ = std::chrono::steady_clock::now() - std::chrono::milliseconds(nowMs_);
}

void SimWorld::CatchUp() {
    if (!realTime_) return;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - realStart_);
    const auto ms = static_cast<std::uint64_t>(elapsed.count());
    if (ms > nowMs_) nowMs_ = ms;
}

void SimWorld::Trace(std::string_view line) {
    CatchUp();
    trace_ << nowMs_ << ' ' << line << '\n';
}

void SimWorld::SetFailing(const std::string& what, bool failing) {
    if (failing) {
        failing_.insert(what);
    } else {
        failing_.erase(what);
    }
}

bool SimWorld::Failing(std::string_view what) const {
    return failing_.find(what) != failing_.end();
}

void SimWorld::SetTimer(SimWindow& window, std::uint32_t id, std::uint32_t intervalMs) {
    // The window system has a floor of 10 ms; nothing here ever spins at 0.
    const std::uint32_t interval = intervalMs < 10 ? 10 : intervalMs;
    CatchUp();
    // A window and id share one entry, so setting a running timer again restarts its wait.
    timers_[{&window, id}] = TimerEntry{&window, id, interval, nowMs_ + interval, nextOrder_++};
    Trace("timer " + std::to_string(id) + " " + std::to_string(intervalMs));
}

void SimWorld::KillTimer(SimWindow& window, std::uint32_t id) {
    if (timers_.erase({&window, id}) != 0) Trace("timer " + std::to_string(id) + " off");
}

void SimWorld::KillTimersOf(SimWindow& window) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        it = it->second.window == &window ? timers_.erase(it) : std::next(it);
    }
}

bool SimWorld::TimerRunning(const SimWindow& window, std::uint32_t id) const {
    return timers_.count({const_cast<SimWindow*>(&window), id}) != 0;
}

void SimWorld::RunUntil(std::uint64_t targetMs) {
    if (realTime_ && targetMs > realLimitMs_) targetMs = realLimitMs_;
    for (;;) {
        const TimerEntry* next = nullptr;
        for (const auto& [key, entry] : timers_) {
            if (entry.dueMs > targetMs) continue;
            // Equal due times go to the lower order number, which is renewed at each firing, so
            // such timers keep a fixed sequence.
            if (next == nullptr || entry.dueMs < next->dueMs ||
                (entry.dueMs == next->dueMs && entry.order < next->order)) {
                next = &entry;
            }
        }
        if (next == nullptr) break;
        if (realTime_) std::this_thread::sleep_until(realStart_ + std::chrono::milliseconds(next->dueMs));
        if (next->dueMs > nowMs_) nowMs_ = next->dueMs;
        CatchUp();
        // Window and id are copied and the entry is rescheduled before delivery, because the
        // handler may kill the timer, which frees the entry, or call RunUntil, which would find
        // the old due time again.
        SimWindow* window = next->window;
        const std::uint32_t id = next->id;
        auto& entry = timers_.at({window, id});
        entry.dueMs += entry.intervalMs;
        // Missed ticks are dropped: with a 1000 ms interval, a tick due at 3000 but handled at
        // 5200 is next due at 6200, not 4000.
        if (realTime_ && entry.dueMs <= nowMs_) entry.dueMs = nowMs_ + entry.intervalMs;
        entry.order = nextOrder_++;
        window->DeliverTimer(id);
        if (afterTimer) afterTimer(id);
    }
    if (realTime_ && targetMs > nowMs_) std::this_thread::sleep_until(realStart_ + std::chrono::milliseconds(targetMs));
    if (targetMs > nowMs_) nowMs_ = targetMs;
    CatchUp();
}

}  // namespace nubo::sim
