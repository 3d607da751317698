// A window's timers on the Qt event loop: a tick that opens a nested loop (as a message box or a
// menu does) still hears every timer's next ticks inside it, each window's on its own.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/QtWindowTimers.h"

namespace nubo::test {
namespace {

TEST(WindowTimers, ANestedLoopOpenedByATickHearsEveryWindowsTicks) {
    std::map<std::string, int> ticks;  // "window.id" -> ticks
    std::map<std::string, int> inside;
    QEventLoop nested;
    bool opened = false;
    bool ended = false;
    bool justReturned = false;  // the outer wake-up that opened the nested loop goes on
    int lateSix = 0;
    auto enough = [&] { return inside["a.5"] >= 3 && inside["a.6"] >= 3 && inside["b.9"] >= 3; };
    qt::WindowTimers first([&](std::uint32_t id) {
        const std::string key = "a." + std::to_string(id);
        ++ticks[key];
        if (opened && !ended) ++inside[key];
        if (justReturned && id == 6) ++lateSix;
        if (opened && !ended && enough()) nested.quit();
        if (id != 5 || opened) return;
        // The first tick of 5 opens the nested loop; 6 was due in the same wake-up.
        opened = true;
        QTimer::singleShot(3000, &nested, [&] { nested.quit(); });
        nested.exec();
        ended = true;
        justReturned = true;
        QTimer::singleShot(0, [&] { justReturned = false; });
    });
    qt::WindowTimers second([&](std::uint32_t id) {
        const std::string key = "b." + std::to_string(id);
        ++ticks[key];
        if (opened && !ended) ++inside[key];
        if (opened && !ended && enough()) nested.quit();
    });
    first.Set(5, 20);
    first.Set(6, 20);
    second.Set(9, 15);
    QEventLoop outer;
    QTimer::singleShot(4000, &outer, [&] { outer.quit(); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ended && !justReturned) outer.quit();
    });
    poll.start(5);
    outer.exec();
    first.KillAll();
    second.KillAll();
    EXPECT_TRUE(ended);
    EXPECT_GE(inside["a.5"], 3) << "the tick's own timer was held back in the nested loop";
    EXPECT_GE(inside["a.6"], 3) << "a timer due in the same wake-up was held back";
    EXPECT_GE(inside["b.9"], 3) << "another window's timer was held back";
    EXPECT_EQ(ticks["b.5"] + ticks["b.6"] + ticks["a.9"], 0) << "a tick went to the wrong window";
    // The 6 of the opening wake-up, overtaken by its ticks in the nested loop, is not delivered late.
    EXPECT_EQ(lateSix, 0);
}

// A regular timer keeps the Qt timer it started with: a new one only at a tick that came a whole
// period late (the machine was busy), and no tick before its time.
TEST(WindowTimers, ARegularTimerKeepsItsQtTimer) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPeriod = std::chrono::milliseconds(50);
    constexpr std::size_t kTicks = 8;
    std::vector<Clock::time_point> seen;
    std::vector<std::uint64_t> started;  // Qt timers started by each tick's wake-up
    QEventLoop loop;
    qt::WindowTimers* self = nullptr;
    qt::WindowTimers timers([&](std::uint32_t) {
        seen.push_back(Clock::now());
        started.push_back(self->QtTimersStarted());
        if (seen.size() == kTicks) loop.quit();
    });
    self = &timers;
    QTimer::singleShot(5000, &loop, [&] { loop.quit(); });
    const Clock::time_point start = Clock::now();
    timers.Set(1, static_cast<std::uint32_t>(kPeriod.count()));
    EXPECT_EQ(timers.QtTimersStarted(), 1u);
    loop.exec();
    timers.KillAll();
    ASSERT_EQ(seen.size(), kTicks);
    std::uint64_t before = 1;
    for (std::size_t k = 0; k < kTicks; ++k) {
        const Clock::time_point due = start + kPeriod * static_cast<int>(k + 1);
        EXPECT_GE(seen[k], due) << "tick " << k + 1 << " early";
        // The Qt timer for the next wake-up is chosen before the tick runs.
        if (started[k] != before) {
            EXPECT_GE(seen[k] - due, kPeriod - std::chrono::milliseconds(1))
                << "a new Qt timer at tick " << k + 1 << ", which was on time";
        }
        before = started[k];
    }
}

}  // namespace
}  // namespace nubo::test
