// Start-up: the command line, the fixed order of the main window's initialisation, its failures.
#include <gtest/gtest.h>

#include "resources/Messages.h"
#include "tests/support/ScenarioRun.h"

namespace nubo::test {
namespace {

// The address every message and the about box name, as the build sets it.
std::string Support() {
    // Returned as a std::string so that the expected messages below can be joined to it with plus
    // signs.
    return std::string(SupportAddress());
}

TEST(Startup, AVisibleStartShowsTheWindowTopmostWithTheTrayIconAndTheCheckTimer) {
    const ScenarioResult r = RunScript("start\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    // InOrder accepts other lines between the listed ones, so the list fixes only the sequence.
    // The script ends right after start, which is why the exit line also carries time 0.
    EXPECT_TRUE(InOrder(r, {"0 dialog 102 open", "0 sysmenu separator", "0 sysmenu 16 \"&About Nubo 1.5\"",
                            "0 window topmost", "0 window show", "0 window size 276 278", "0 timer 1 1000",
                            "0 tray 137 \"Nubo 1.5\"", "0 trim", "0 exit 0"}));
    EXPECT_TRUE(r.With("msgbox").empty()) << r.Text();
}

// The argument text is compared as a whole and without regard to case. A second argument, a
// trailing blank inside quotes or a dash instead of the slash makes it a visible start, while
// extra blanks between the program and its argument do not matter.
TEST(Startup, OnlyTheExactHideSwitchStartsHidden) {
    struct Case {
        // One script line placed before start, since the command line must be set before the
        // program reads it.
        const char* setup;
        bool hidden;
    };
    const Case cases[] = {
        {"args /hide", true},
        {"args /HIDE", true},
        {"args /Hide", true},
        {"args /hide x", false},
        {"args \"/hide \"", false},
        {"args -hide", false},
        // Started from an autostart entry without quotes: the arguments are still exactly "/hide".
        {"cmdline \"/usr/bin/nubo /hide\"", true},
        {"cmdline \"/usr/bin/nubo  /hide\"", true},
        {"cmdline \"/usr/bin/nubo /hide /hide\"", false},
    };
    for (const Case& c : cases) {
        // Running on to 3000 ms gives a window shown late, by one of the first check ticks, the
        // chance to appear in the trace.
        const ScenarioResult r = RunScript(std::string(c.setup) + "\nstart\nat 3000\n");
        EXPECT_EQ(r.status, 0) << c.setup << r.errors;
        EXPECT_EQ(r.With("window show").empty(), c.hidden) << c.setup << "\n" << r.Text();
        // The tray icon and the monitor work either way.
        EXPECT_TRUE(r.Has("0 tray 137 \"Nubo 1.5\"")) << c.setup;
        EXPECT_TRUE(r.Has("0 timer 1 1000")) << c.setup;
    }
}

// The first click takes the window for a normal one although it is invisible, so it takes a second
// click to bring it up.
TEST(Startup, AHiddenStartStaysInvisibleUntilTheTrayShowsIt) {
    const ScenarioResult r = RunScript(
        "args /hide\n"
        "start\n"
        "at 1000\n"
        "tray left\n"  // the placement is normal: this minimises, still without showing
        "at 2000\n"
        "tray left\n");
    EXPECT_TRUE(InOrder(r, {"0 window topmost", "1000 window minimize", "2000 window show", "2000 window restore"}));
    // Exactly one show line in the whole run. With the order above it must be the one at 2000, so
    // neither start-up nor the first click showed the window.
    EXPECT_EQ(r.With("window show").size(), 1u) << r.Text();
}

// The failure is reported in a box, the window is destroyed and the exit code is still 0. The
// script runs on to 5000 ms so that a check timer started by mistake would leave lines.
TEST(Startup, AMissingRemoteAccessLibraryShowsItsMessageAndEndsCleanly) {
    const ScenarioResult r = RunScript("fail ras-library\nstart\nat 5000\n");
    EXPECT_EQ(r.status, 0);
    // The trace keeps each event on one line, so line breaks in the message are written as a
    // backslash and an n.
    EXPECT_TRUE(InOrder(r, {"0 dialog 102 open",
                            "0 msgbox \"nubo-sim\" \"Sorry, Nubo can't find RAS (rasapi32.dll) on your computer!\\n"
                            "Nubo doesn't work without RAS.\\nInstall Remote Access and then try again...\\n\\n"
                            "Tech support: " +
                                Support() + "\"",
                            "0 window destroy", "0 exit 0"}));
    // The rest of start-up never ran.
    EXPECT_TRUE(r.With("timer").empty()) << r.Text();
    EXPECT_TRUE(r.With("tray").empty()) << r.Text();
    EXPECT_TRUE(r.With("window show").empty()) << r.Text();
}

// The box comes after the tray icon and before the trim, so start-up waits for it to close and
// then continues. The key press at 500 finds nobody who registered it.
TEST(Startup, ATakenHotKeyIsReportedAndStartUpGoesOnWithoutIt) {
    const ScenarioResult r = RunScript("fail hotkey\nstart\nat 500\nhotkey\n");
    EXPECT_TRUE(InOrder(r, {"0 tray 137 \"Nubo 1.5\"",
                            "0 msgbox \"nubo-sim\" \"Sorry, Nubo can't register ALT+Z system-wide hotkey!\\n\\n"
                            "Possible reasons:\\n1. Another Nubo instance is running\\n2. Another application uses "
                            "this hotkey\\n\\nTech support: " +
                                Support() + "\"",
                            "0 msgbox closed ok", "0 trim", "500 hotkey unclaimed"}));
}

// The box stays open for 3500 ms. Meanwhile the check tick at 1000 finds the link and starts timer
// 6, whose first 300 ms end at 1300; only the last start-up step, the trim, waits for the box.
TEST(Startup, TicksGoOnWhileAStartUpMessageIsOpen) {
    // The hot-key box opens after the check timer started; the link connects behind it.
    const ScenarioResult r = RunScript(
        "fail hotkey\n"
        "answer ok after 3500\n"
        "link add Office \"Modem A\" connected\n"
        "start\n"
        "at 4000\n");
    EXPECT_TRUE(
        InOrder(r, {"0 timer 1 1000", "1000 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\"", "1000 timer 6 300",
                    "1300 text 1019 \"Receiving data: 0 bytes\"", "3500 msgbox closed ok", "3500 trim"}));
}

// Four ways out must share one shutdown order: the tray icon goes first, then the window, then the
// exit.
TEST(Startup, ExitAndTheRightDoubleClickEndTheProgramAndReleaseTheTray) {
    for (const char* end : {"command 999", "window rdblclick", "close", "key escape"}) {
        const ScenarioResult r = RunScript(std::string("start\nat 1000\n") + end + "\nat 5000\n");
        EXPECT_TRUE(InOrder(r, {"1000 tray delete", "1000 window destroy", "1000 exit 0"})) << end;
        // The script goes on to 5000 ms, but the program ended at 1000, so no line may carry the
        // later time.
        EXPECT_TRUE(r.With("5000").empty()) << end << "\n" << r.Text();
    }
}

// The link is dropped after the tick at 1000 and is noticed by the next one at 2000. The order
// differs by direction: connecting changes the tray before the status line, disconnecting the
// status line before the tray.
TEST(Startup, RussianResourcesGiveTheRussianStatusLines) {
    const ScenarioResult r = RunScript(
        "locale ru\n"
        "link add Office \"Modem A\"\n"
        "start\n"
        "at 1000\n"
        "link state Office gone\n"
        "at 2000\n");
    EXPECT_TRUE(InOrder(r, {"1000 tray 138 \"Nubo 1.5 :: Соединяюсь :: Office\"",
                            "1000 text 1012 \"Состояние: Пробуем \\\"Office\\\"...\"",
                            "2000 text 1012 \"Состояние: Отсоединен\"", "2000 tray 137 \"Nubo 1.5 :: Отключен\""}));
}

// The first line is valid, yet the trace stays empty: the whole script is checked before any of it
// runs.
TEST(Startup, ABadScriptIsRefusedWithItsLine) {
    const ScenarioResult r = RunScript("start\nfrobnicate 3\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("line 2"), std::string::npos) << r.errors;
    EXPECT_TRUE(r.lines.empty());
}

}  // namespace
}  // namespace nubo::test
