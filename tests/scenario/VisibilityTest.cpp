// Shown, minimised, hidden in the tray: auto_open and minimize_to_tray, the user's own actions.
#include <gtest/gtest.h>

#include "tests/support/ScenarioRun.h"

namespace nubo::test {
namespace {

TEST(Visibility, AutoOpenAndMinimizeToTrayAtConnectAndDisconnect) {
    struct Case {
        int autoOpen;
        int toTray;
        std::vector<std::string> atDisconnect;  // window lines at 3000
        bool shownAtConnect;
    };
    const Case cases[] = {
        {1, 1, {"3000 window minimize", "3000 window hide"}, true},
        {1, 0, {"3000 window minimize"}, true},
        {0, 1, {}, false},
        {0, 0, {}, false},
    };
    for (const Case& c : cases) {
        // Started hidden, so a show at the connect can only come from auto_open.
        const ScenarioResult r = RunScript("args /hide\nreg auto_open dword " + std::to_string(c.autoOpen) +
                                           "\nreg minimize_to_tray dword " + std::to_string(c.toTray) +
                                           "\nlink add Office m\nstart\nat 1000\nlink state Office connected\n"
                                           "at 2000\nlink state Office gone\nat 3000\n");
        const std::string label = "auto_open " + std::to_string(c.autoOpen) + " to_tray " + std::to_string(c.toTray);
        EXPECT_EQ(r.Has("2000 window show"), c.shownAtConnect) << label << "\n" << r.Text();
        std::vector<std::string> windowAt3000;
        for (const std::string& l : r.With("3000 window")) windowAt3000.push_back(l);
        EXPECT_EQ(windowAt3000, c.atDisconnect) << label << "\n" << r.Text();
    }
}

TEST(Visibility, MinimiseButtonAndEnterSendTheWindowToTheTray) {
    for (const char* action : {"click 1", "key enter", "window minimize"}) {
        const ScenarioResult r = RunScript(std::string("start\nat 100\n") + action + "\n");
        EXPECT_TRUE(InOrder(r, {"100 window minimize", "100 window hide"})) << action;
    }
    // Without minimize_to_tray the window stays on the taskbar.
    const ScenarioResult kept = RunScript("reg minimize_to_tray dword 0\nstart\nat 100\nclick 1\n");
    EXPECT_TRUE(kept.Has("100 window minimize"));
    EXPECT_TRUE(kept.With("window hide").empty()) << kept.Text();
}

TEST(Visibility, TrayButtonsTestThePlacementNotTheVisibility) {
    const ScenarioResult r = RunScript(
        "start\nat 100\n"
        "tray left\n"              // normal: minimise into the tray
        "at 200\ntray left\n"      // minimised: show and restore
        "at 300\ntray middle\n"    // hides
        "at 400\ntray middle\n");  // never shows
    EXPECT_TRUE(InOrder(r, {"100 window minimize", "100 window hide", "200 window show", "200 window restore",
                            "300 window minimize", "300 window hide"}));
    // A middle click on a window already in the tray leaves it there: never restored, hidden at the end.
    EXPECT_TRUE(r.With("400 window restore").empty()) << r.Text();
    EXPECT_EQ(r.With("window").back(), "400 window hide") << r.Text();
}

TEST(Visibility, TheHotKeyTogglesLikeTheTrayAndShowsAHiddenStart) {
    const ScenarioResult r = RunScript("args /hide\nstart\nat 100\nhotkey\nat 200\nhotkey\nat 300\nhotkey\n");
    EXPECT_TRUE(InOrder(
        r, {"100 window minimize", "200 window show", "200 window restore", "300 window minimize", "300 window hide"}));
}

TEST(Visibility, TheLeftDoubleClickHidesTheWindow) {
    const ScenarioResult r = RunScript("start\nat 100\nwindow ldblclick\n");
    EXPECT_TRUE(InOrder(r, {"100 window minimize", "100 window hide"}));
}

TEST(Visibility, TheZOrderFollowsAlwaysOnTop) {
    EXPECT_TRUE(RunScript("start\n").Has("0 window topmost"));
    const ScenarioResult normal = RunScript("reg always_on_top dword 0\nstart\n");
    EXPECT_TRUE(normal.With("topmost").empty()) << normal.Text();
    EXPECT_TRUE(normal.Has("0 window show"));
}

}  // namespace
}  // namespace nubo::test
