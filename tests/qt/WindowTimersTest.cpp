// A window's timers on the Qt event loop: a tick that opens a nested loop (as a message box or a
// menu does) still hears every timer's next ticks inside it, each window's on its own.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <cstdint>
#include <map>
#include <string>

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

}  // namespace
}  // namespace nubo::test
