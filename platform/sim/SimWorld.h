#pragma once
// The shared state of the simulated platform: a virtual clock, the trace, switches that make
// platform calls fail, queued answers for modal loops, and the window timers fired in due order.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"

namespace nubo::sim {

class SimWindow;

// C-style escaping for trace strings: \n, \r, \t, \", \\ and \xNN for other control bytes.
std::string Quote(std::string_view text);

struct QueuedAnswer {
    int button = 0;            // IDOK, IDYES, IDNO, IDCANCEL
    std::uint64_t holdMs = 0;  // how long the box stays open, in virtual time
};

class SimWorld {
public:
    explicit SimWorld(std::ostream& trace);

    // --- Virtual time ---
    std::uint64_t NowMs() const { return nowMs_; }
    // Wall-clock seconds since 1970 at the current virtual time.
    std::int64_t WallSeconds() const { return wallBase_ + static_cast<std::int64_t>(nowMs_ / 1000); }
    // Makes the current virtual moment read as `seconds` on the wall clock.
    void SetWall(std::int64_t seconds) { wallBase_ = seconds - static_cast<std::int64_t>(nowMs_ / 1000); }
    // Advances the clock to `targetMs`, firing every timer that falls due on the way, in order.
    // Re-entrant: a modal loop inside a tick may advance it further.
    void RunUntil(std::uint64_t targetMs);
    // From now on the clock is the real one: RunUntil sleeps until each timer falls due, and the
    // trace shows real milliseconds since this call. Late timers do not pile up, and no time runs
    // past `limitMs`.
    void UseRealTime(std::uint64_t limitMs);
    // Called after each timer tick has been delivered, with the timer's id (an observer for
    // harnesses; nothing is called when it is empty).
    std::function<void(std::uint32_t)> afterTimer;
    bool RealTime() const { return realTime_; }

    // --- Timers of windows ---
    void SetTimer(SimWindow& window, std::uint32_t id, std::uint32_t intervalMs);
    void KillTimer(SimWindow& window, std::uint32_t id);
    void KillTimersOf(SimWindow& window);
    bool TimerRunning(const SimWindow& window, std::uint32_t id) const;

    // --- Trace ---
    void Trace(std::string_view line);

    // --- The screen ---
    Rect desktop{0, 0, 1024, 768};
    Point cursor{0, 0};

    // --- Failure switches ---
    void SetFailing(const std::string& what, bool failing);
    bool Failing(std::string_view what) const;

    // --- Answers for message boxes and menus ---
    std::deque<QueuedAnswer> answers;
    std::deque<std::uint32_t> menuPicks;
    // Answers of the common dialogs: a path, a colour number or a font face; empty means Cancel.
    std::deque<std::string> dialogAnswers;

    // --- The script drives modal loops: one step runs one command; false at the end. ---
    std::function<bool()> stepScript;

    // The top window receives input commands.
    std::vector<SimWindow*> windowStack;
    SimWindow* TopWindow() const { return windowStack.empty() ? nullptr : windowStack.back(); }

private:
    struct TimerEntry {
        SimWindow* window;
        std::uint32_t id;
        std::uint32_t intervalMs;
        std::uint64_t dueMs;
        std::uint64_t order;
    };
    std::ostream& trace_;
    std::uint64_t nowMs_ = 0;
    std::int64_t wallBase_;
    std::uint64_t nextOrder_ = 0;
    std::map<std::pair<SimWindow*, std::uint32_t>, TimerEntry> timers_;
    std::set<std::string, std::less<>> failing_;
    bool realTime_ = false;
    std::uint64_t realLimitMs_ = 0;
    std::chrono::steady_clock::time_point realStart_{};
    void CatchUp();
};

}  // namespace nubo::sim
