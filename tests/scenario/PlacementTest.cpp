// The window's remembered position, edge snapping while dragged, and rolling up under the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using test::InOrder;
using test::RunScript;
using test::ScenarioResult;

// The lines that start with `prefix` (a time and a kind).
std::vector<std::string> Starting(const ScenarioResult& r, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : r.lines) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
}

TEST(WindowPosition, RestoredAndSavedWithTheFirstMoveSkipped) {
    // The restoring move is the first one: it is not written back.
    const auto stored =
        RunScript("reg window_x_pos dword 300\nreg window_y_pos dword 200\nstart\nat 1000\nwindow move 400 250\n");
    EXPECT_TRUE(InOrder(stored, {"0 window move 300 200", "1000 window move 400 250",
                                 "1000 reg set window_x_pos dword 400", "1000 reg set window_y_pos dword 250"}));
    EXPECT_EQ(stored.With("reg set window_").size(), 2u) << stored.Text();

    // With nothing stored the window stays where the platform put it, and the user's first move is
    // the one not saved.
    const auto fresh = RunScript("start\nat 1000\nwindow move 400 250\nat 2000\nwindow move 410 260\n");
    EXPECT_TRUE(Starting(fresh, "0 window move").empty()) << fresh.Text();
    EXPECT_TRUE(Starting(fresh, "1000 reg set").empty()) << fresh.Text();
    EXPECT_TRUE(InOrder(fresh, {"2000 reg set window_x_pos dword 410", "2000 reg set window_y_pos dword 260"}));
}

TEST(WindowPosition, AStoredPositionOffTheScreenIsTakenAsItIs) {
    const auto r = RunScript(
        "screen 800 600\nreg window_x_pos dword 5000\nreg window_y_pos dword -3000\nstart\n"
        "dump\n");
    EXPECT_TRUE(InOrder(r, {"0 window move 5000 -3000"}));
    EXPECT_EQ(r.With("dump window").size(), 1u);
    EXPECT_NE(r.With("dump window")[0].find("rect=5000 -3000 "), std::string::npos) << r.Text();
}

TEST(WindowPosition, AMinimisedOrHiddenWindowDoesNotSaveItsMoves) {
    for (const char* tray : {"0", "1"}) {
        const auto r = RunScript(std::string("reg minimize_to_tray dword ") + tray +
                                 "\nreg window_x_pos dword 300\nstart\nwindow minimize\nat 1000\nwindow move 40 50\n"
                                 "window restore\nat 2000\nwindow move 60 70\n");
        EXPECT_TRUE(
            InOrder(r, {"1000 window move 40 50", "2000 window move 60 70", "2000 reg set window_x_pos dword 60"}))
            << tray;
        EXPECT_TRUE(r.With("reg set window_x_pos dword 40").empty()) << tray;
    }
}

TEST(WindowSnapping, ADraggedWindowSnapsToTheEdgesOfTheScreenTakenAtStart) {
    // The window starts at 100, 100 with the full view's 276 x 278; the caption is pressed 30, 8 in.
    const std::string press = "start\nwindow press-caption 130 108\n";
    const struct {
        const char* name;
        std::string steps;
        std::string expected;
    } cases[] = {
        {"left at 9", "window drag 39 300\n", "0 window move 0 292"},
        {"left at 10", "window drag 40 300\n", "0 window move 10 292"},
        {"top at 9", "window drag 300 17\n", "0 window move 270 0"},
        {"top at 10", "window drag 300 18\n", "0 window move 270 10"},
        {"right at 9", "window drag 769 300\n", "0 window move 748 292"},
        {"right at 10", "window drag 768 300\n", "0 window move 738 292"},
        {"bottom at 9", "window drag 300 489\n", "0 window move 270 490"},
        {"bottom at 10", "window drag 300 488\n", "0 window move 270 480"},
        // A smaller screen later does not move the edges: the right edge is still at 1024.
        {"old right edge", "screen 800 600\nwindow drag 769 300\n", "0 window move 748 292"},
        {"new right edge", "screen 800 600\nwindow drag 545 300\n", "0 window move 515 292"},
        // Each step follows the cursor from the press.
        {"two steps", "window drag 500 500\nwindow drag 35 12\n", "0 window move 0 0"},
    };
    for (const auto& c : cases) {
        const auto r = RunScript(press + c.steps);
        EXPECT_TRUE(InOrder(r, {c.expected})) << c.name << "\n" << r.Text();
    }
}

TEST(WindowSnapping, OnlyACaptionPressTakesTheDragOffset) {
    // A press on the border (hit-test code 3) leaves the offset of the caption press before it.
    const auto r = RunScript("start\nwindow press-caption 130 108\nwindow press-nc 3 100 200\nwindow drag 300 300\n");
    EXPECT_TRUE(InOrder(r, {"0 window move 270 292"})) << r.Text();
}

TEST(RollUp, StripOfThirtyPixelsAndBackToTheLayoutHeight) {
    const struct {
        const char* name;
        std::string setup;
        int width, height;
    } cases[] = {
        {"full view", "reg window_mode dword 0\n", 276, 278},
        {"general view", "reg window_mode dword 1\n", 276, 213},
        {"skin",
         "reg window_mode dword 2\nfile main.skn \""
         "0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0\\n"
         "0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0 0,0,0,0\\n"
         "5,5,200,100\"\n",
         300, 163},
    };
    for (const auto& c : cases) {
        const std::string w = std::to_string(c.width);
        const auto r = RunScript(c.setup +
                                 "reg hide_under_mouse dword 1\nstart\nat 1000\nwindow mousemove 50 10\n"
                                 "window mousemove 60 80\nat 2000\nwindow mousemove 50 9\nwindow mousemove 50 0\n");
        EXPECT_TRUE(InOrder(r, {"0 window size " + w + " " + std::to_string(c.height), "1000 window size " + w + " 30",
                                "2000 window size " + w + " " + std::to_string(c.height)}))
            << c.name;
        EXPECT_EQ(r.With("window size").size(), 3u) << c.name << "\n" << r.Text();
    }
}

TEST(RollUp, WithoutALayoutTheWindowGetsItsOwnHeightBack) {
    // The template's window is 273 x 255; an unknown mode or a short skin lays nothing out at start.
    for (const char* setup : {"reg window_mode dword 5\n", "reg window_mode dword 2\nfile main.skn \"1,2,3,4\"\n"}) {
        const auto r = RunScript(std::string(setup) +
                                 "reg hide_under_mouse dword 1\nstart\nat 1000\nwindow mousemove 50 50\n"
                                 "at 2000\nwindow mousemove 50 2\n");
        EXPECT_TRUE(InOrder(r, {"1000 window size 273 30", "2000 window size 273 255"})) << setup << r.Text();
    }
}

TEST(RollUp, OnlyWithHideUnderMouseAndAltZRollsDown) {
    const auto off = RunScript("start\nat 1000\nwindow mousemove 50 50\n");
    EXPECT_TRUE(Starting(off, "1000 window size").empty()) << off.Text();

    const auto key =
        RunScript("reg hide_under_mouse dword 1\nstart\nat 1000\nwindow mousemove 50 50\nat 2000\nhotkey\n");
    EXPECT_TRUE(InOrder(key, {"1000 window size 276 30", "2000 window size 276 278"}));
}

}  // namespace
}  // namespace nubo
