// The connection monitor: connecting, the connect and disconnect transitions, several links,
// failing calls, suspend and resume, and the timer set.
#include <gtest/gtest.h>

#include "tests/support/ScenarioRun.h"

namespace nubo::test {
namespace {

// Runs short scripts against the simulated program and compares the trace they leave with expected
// lines. Scripts set registry values and links, issue start, then mix link changes with "at"
// commands that move the clock; each trace line opens with its time in milliseconds. A changed
// link shows nothing by itself: while the check timer is on, the next check, by default every 1000
// ms, has to find it, so the scripts change a link and then step to that check. InOrder allows
// other lines between the expected ones, so whatever must not happen needs its own test for an
// empty result.
constexpr const char* kOffice = "link add Office \"Modem A\"\n";

TEST(Connection, OfflineConnectingOnlineOfflineWithTheirTextsIconsAndTimers) {
    // Office is added without a state, so the check at 1000 finds it still dialling and shows
    // Connecting. Both sound options are set so that the place of the sounds in each transition
    // can be tested too.
    const ScenarioResult r = RunScript(std::string(kOffice) +
                                       "reg sound_on_connect dword 1\n"
                                       "reg sound_on_disconnect dword 1\n"
                                       "start\n"
                                       "at 1000\n"
                                       "link state Office connected\n"
                                       "at 2000\n"
                                       "link state Office gone\n"
                                       "at 3000\n");
    // The byte counts wait for the first tick of the text timer, 2000 + 300 = 2300, which is also
    // when the status changes from "0 sec." to the clock form. On the way down the timers stop
    // before the N/A texts are written, so no later tick can overwrite them.
    EXPECT_TRUE(InOrder(r, {
                               "1000 tray 138 \"Nubo 1.5 :: Connecting :: Office\"",
                               "1000 text 1012 \"Status: Trying \\\"Office\\\"...\"",
                               // Connect: tray, speed line, timers, status, sound.
                               "2000 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\"",
                               "2000 timer 6 300",
                               "2000 timer 2 300",
                               "2000 timer 7 5000",
                               "2000 timer 4 300",
                               "2000 timer 88 60000",
                               "2000 text 1012 \"Status: Connected to \\\"Office\\\" for 0 sec.\"",
                               "2000 sound \"Connect.wav\"",
                               "2300 text 1019 \"Receiving data: 0 bytes\"",
                               "2300 text 1012 \"Status: Connected to \\\"Office\\\" for 00:00:00\"",
                               // The check finds nothing: the status line first, then the disconnect transition.
                               "3000 text 1012 \"Status: Disconnected\"",
                               "3000 tray 137 \"Nubo 1.5 :: Off-line\"",
                               "3000 timer 2 off",
                               "3000 timer 4 off",
                               "3000 timer 6 off",
                               "3000 timer 7 off",
                               "3000 timer 88 off",
                               "3000 window minimize",
                               "3000 window hide",
                               "3000 text 1005 \"100% (Disconnected)\"",
                               "3000 text 1019 \"Receiving data: N/A\"",
                               "3000 text 1015 \"Sending data: N/A\"",
                               "3000 text 1006 \"Current: N/A\"",
                               "3000 text 1007 \"Current: N/A\"",
                               "3000 sound \"DisConnect.wav\"",
                           }));
    // The check timer has to survive a disconnect, as it is what finds the next connection.
    EXPECT_TRUE(r.With("timer 1 off").empty()) << r.Text();
    EXPECT_TRUE(r.With("timer 3 ").empty() && r.With("timer 5 ").empty()) << "led and title timers are off";
}

// The checks at 2000, 3000 and 4000 see the same live link as the one at 1000. A transition runs
// on a change of state only, so the timers are armed once and the icon is set once; arming them at
// each check would restart their intervals every second.
TEST(Connection, ASecondCheckOfALiveLinkChangesNothing) {
    const ScenarioResult r = RunScript(std::string(kOffice) + "start\nlink state Office connected\nat 1000\nat 4000\n");
    EXPECT_EQ(r.With("timer 6 300").size(), 1u) << r.Text();
    EXPECT_EQ(r.With("tray 139").size(), 1u);
}

// Watching and hanging up have different reach: the icon and texts follow the first listed link,
// while the disconnect button ends both. The off-line icon comes only at 2000, because the button
// just hangs up and leaves the transition to the next check.
TEST(Connection, OnlyTheFirstOfTwoLinksIsWatchedAndDisconnectHangsUpBoth) {
    const ScenarioResult r = RunScript(
        "link add Office \"Modem A\" connected\n"
        "link add Home \"Modem B\" connected\n"
        "start\n"
        "at 1000\n"
        "click 1000\n"
        "at 2000\n");
    EXPECT_TRUE(InOrder(r, {"1000 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\"", "1000 hangup \"Office\"",
                            "1000 hangup \"Home\"", "2000 tray 137 \"Nubo 1.5 :: Off-line\""}));
}

TEST(Connection, DisconnectWithThreeLinksOrNoneHangsUpNothing) {
    // The button and the menu command are both tried, so neither path hangs up any of the three
    // links. Running on to 2000 gives a check the chance to notice a lost link.
    const ScenarioResult three = RunScript(
        "link add A a connected\nlink add B b connected\nlink add C c connected\n"
        "start\nat 1000\nclick 1000\ncommand 1000\nat 2000\n");
    EXPECT_TRUE(three.With("hangup").empty()) << three.Text();
    EXPECT_TRUE(three.With("tray 137 \"Nubo 1.5 :: Off-line\"").empty()) << "the first link stays watched";

    // With no link at all the same click must pass without a hangup line.
    const ScenarioResult none = RunScript("start\nat 1000\nclick 1000\nat 2000\n");
    EXPECT_TRUE(none.With("hangup").empty());
}

// Ten links is the most the listing can return. The eleventh makes the whole call fail, and a
// failed call counts as no connection even though L1, the watched link, is still up. Removing L11
// brings the list back to ten, and the next check connects to L1 again.
TEST(Connection, MoreThanTenLinksLookLikeAnEndedConnection) {
    std::string script;
    // L1 is added first, which makes it the watched link.
    for (int i = 1; i <= 10; ++i) script += "link add L" + std::to_string(i) + " dev connected\n";
    script += "start\nat 1000\nlink add L11 dev connected\nat 2000\nat 3000\nlink gone L11\nat 4000\n";
    const ScenarioResult r = RunScript(script);
    EXPECT_TRUE(InOrder(
        r, {"1000 tray 139 \"Nubo 1.5 :: On-line :: L1 :: 10.0.0.5\"",
            // The listing fails: the disconnect transition, with nothing new shown before it.
            "2000 tray 137 \"Nubo 1.5 :: Off-line\"", "2000 timer 6 off", "2000 text 1012 \"Status: Disconnected\"",
            // Back to ten: connected again.
            "4000 tray 139 \"Nubo 1.5 :: On-line :: L1 :: 10.0.0.5\""}));
    EXPECT_TRUE(r.With("3000 ").empty()) << "a failing listing while offline changes nothing\n" << r.Text();
}

// The check at 2000 first shows the new dialling state and only then runs the disconnect
// transition, so its off-line icon and text replace the Connecting ones. The link is still
// dialling at 3000, and that check puts them back. This order is why Connecting is expected twice.
TEST(Connection, ARedialAfterConnectedEndsTheConnectionThenShowsConnecting) {
    const ScenarioResult r = RunScript(std::string(kOffice) +
                                       "reg sound_on_disconnect dword 1\n"
                                       "start\nlink state Office connected\nat 1000\n"
                                       "link state Office redial\nat 2000\nat 3000\n");
    EXPECT_TRUE(InOrder(
        r,
        {"1000 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\"",
         "2000 tray 138 \"Nubo 1.5 :: Connecting :: Office\"", "2000 text 1012 \"Status: Trying \\\"Office\\\"...\"",
         "2000 tray 137 \"Nubo 1.5 :: Off-line\"", "2000 sound \"DisConnect.wav\"",
         "3000 tray 138 \"Nubo 1.5 :: Connecting :: Office\"", "3000 text 1012 \"Status: Trying \\\"Office\\\"...\""}));
}

// The first failure is set before start, so the checks at 1000 and 2000 cannot even show
// Connecting for the link that is there. The second comes while connected, where the same failing
// call is taken as the end of the connection at 4000.
TEST(Connection, AFailingStatusCallEndsALiveConnectionButChangesNothingOffline) {
    const ScenarioResult r = RunScript(std::string(kOffice) +
                                       "fail status\nstart\nat 2000\nfail status off\n"
                                       "link state Office connected\nat 3000\nfail status\nat 4000\n");
    EXPECT_TRUE(r.With("1000 ").empty() && r.With("2000 ").empty()) << r.Text();
    EXPECT_TRUE(InOrder(r, {"3000 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\"",
                            "4000 tray 137 \"Nubo 1.5 :: Off-line\"", "4000 timer 6 off"}));
}

// The sampling timer, 6, takes the shortest interval among the enabled text, graph, indicator and
// title timers. With title 120, text 300 and graph 2000 it runs at 120. The averages timer, 7,
// needs the text timer: with texts off it is not armed, whatever its own setting.
TEST(Connection, TheTimerSetFollowsTheStoredIntervals) {
    struct Case {
        // Registry lines placed ahead of start, since the intervals have to be stored before the
        // program reads them.
        const char* settings;
        std::vector<std::string> armed;  // at the connect, in order
        // Timer names without an interval, so that a timer armed with any value at all is caught.
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"", {"timer 6 300", "timer 2 300", "timer 7 5000", "timer 4 300", "timer 88 60000"}, {"timer 3", "timer 5"}},
        // No text timer: no averages either; sampling still follows the graph.
        {"reg timer_text dword -1\n", {"timer 6 300", "timer 4 300", "timer 88 60000"}, {"timer 2", "timer 7"}},
        // All four off: sampling every 99 999 999 ms.
        {"reg timer_text dword -1\nreg timer_graph dword -1\n",
         {"timer 6 99999999", "timer 88 60000"},
         {"timer 2", "timer 4", "timer 7"}},
        // The indicator timer alone makes sampling faster.
        {"reg timer_led dword 150\n", {"timer 6 150", "timer 2 300", "timer 7 5000", "timer 3 150", "timer 4 300"}, {}},
        {"reg timer_title dword 120\nreg timer_graph dword 2000\n",
         {"timer 6 120", "timer 2 300", "timer 4 2000", "timer 5 120"},
         {}},
        // Values below the slider ranges are raised when used; -2 is off like -1.
        {"reg timer_text dword 0\nreg timer_avg dword 10\nreg timer_graph dword -2\n",
         {"timer 6 100", "timer 2 100", "timer 7 1000"},
         {"timer 4"}},
        // Averaging off: the texts run, the averages do not.
        {"reg timer_avg dword -1\n", {"timer 6 300", "timer 2 300", "timer 4 300", "timer 88 60000"}, {"timer 7"}},
    };
    for (const Case& c : cases) {
        // The link is already up at start, so the check at 1000 arms the timers. The script ends
        // at 1001, before even the shortest interval used here, 100 ms, can tick.
        const ScenarioResult r =
            RunScript(std::string(c.settings) + "link add Office m connected\nstart\nat 1000\nat 1001\n");
        std::vector<std::string> expected;
        for (const std::string& a : c.armed) expected.push_back("1000 " + a);
        EXPECT_TRUE(InOrder(r, expected)) << c.settings;
        for (const std::string& a : c.absent) {
            // The added space ends the timer number, so "timer 2" cannot match a longer number
            // that starts with 2.
            EXPECT_TRUE(r.With(a + " ").empty()) << c.settings << " armed " << a << "\n" << r.Text();
        }
    }
}

// The stored value is used as it is from the floor of 100 ms upwards, so 2500 stays 2500 and 0
// becomes 100. The value -1 is not raised but turns the check off, which has its own test below.
TEST(Connection, TheCheckTimerUsesTimerClRaisedToItsFloor) {
    EXPECT_TRUE(RunScript("reg timer_cl dword 2500\nstart\n").Has("0 timer 1 2500"));
    EXPECT_TRUE(RunScript("reg timer_cl dword 0\nstart\n").Has("0 timer 1 100"));
}

// Suspending keeps the knowledge that the link was connected. On resume at 5000 the check timer
// and the sampling timer are armed again, and the first text tick follows at 5300.
TEST(Connection, SuspendStopsEveryTimerAndResumeFindsTheLiveLink) {
    const ScenarioResult r = RunScript(
        "link add Office m connected\nstart\nat 1000\n"
        "command 203\n"  // suspend
        "at 5000\n"
        "command 203\n"  // resume during the live connection
        "at 5300\n");
    EXPECT_TRUE(InOrder(r, {"1000 timer 6 300", "1000 text 1012 \"Status: Disconnected\"", "1000 timer 1 off",
                            "1000 timer 2 off", "1000 tray 140 \"Nubo 1.5 :: Suspended\"", "5000 timer 1 1000",
                            "5000 timer 6 300", "5000 tray 137 \"Nubo 1.5 :: Off-line\"",
                            // connected stays 1: no connect transition, the texts simply come back.
                            "5300 text 1019 \"Receiving data: 0 bytes\""}));
    // Without the suspend, checks and text ticks would fall on these times.
    EXPECT_TRUE(r.With("2000 ").empty() && r.With("4000 ").empty()) << "nothing runs while suspended\n" << r.Text();
    // The one on-line icon is from the connect at 1000.
    EXPECT_EQ(r.With("tray 139").size(), 1u) << r.Text();
}

TEST(Connection, WithAveragingOffTheAverageLinesKeepTheirResetText) {
    // The counters move after the connect, so there is traffic to average. Running to 12000 passes
    // both ticks a default averages timer would have had, at 6000 and 11000; a shorter run could
    // pass without proving anything.
    const ScenarioResult r = RunScript(
        "reg timer_avg dword -1\nlink add Office m connected\nstart\nat 1000\ncounters 50000 20000\nat 12000\n");
    EXPECT_TRUE(r.Has("1300 text 1019 \"Receiving data: 50 000 bytes\"")) << r.Text();
    EXPECT_TRUE(r.With("text 1016 ").empty() && r.With("text 1018 ").empty()) << r.Text();
    EXPECT_TRUE(r.With("bar 1013 ").empty() && r.With("bar 1017 ").empty()) << r.Text();
}

// A monitor whose check is off (timer_cl -1) never checks on a timer; it looks at the link once at
// start, once on resume and once after the preferences' OK, and runs the transition it finds.
TEST(Connection, WithTheCheckOffTheMonitorLooksAtStartResumeAndPreferencesOnly) {
    // The script part follows the registry line that turns the check off, so it must contain its
    // own start.
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> expected;  // in order
        std::vector<std::string> absent;
    };
    // Most cases forbid "timer 1 " altogether, so the check timer is neither armed nor stopped
    // there. In the last one the preset stores 500 at 1000, and the link added afterwards is found
    // at 1000 + 500 = 1500. While suspended, the OK in the preferences stores the value but does
    // not look at the link, so the icon stays as it is.
    const Case cases[] = {
        {"start finds the live link",
         "link add Office m connected\nstart\nat 5000\n",
         {"0 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\"", "0 timer 6 300", "0 trim"},
         {"timer 1 "}},
        {"no tick sees a later change",
         "link add Office m\nstart\nat 1000\nlink state Office connected\nat 9000\nlink state Office gone\n"
         "at 20000\n",
         {"0 tray 138 \"Nubo 1.5 :: Connecting :: Office\""},
         {"timer 1 ", "tray 139", "tray 137 \"Nubo 1.5 :: Off-line\""}},
        {"resume connects",
         "start\nat 1000\ncommand 203\nlink add Office m connected\nat 2000\ncommand 203\nat 3000\n",
         {"1000 tray 140 \"Nubo 1.5 :: Suspended\"", "2000 tray 137 \"Nubo 1.5 :: Off-line\"",
          "2000 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\"", "2000 timer 6 300"},
         {"timer 1 "}},
        {"resume disconnects",
         "link add Office m connected\nstart\nat 1000\ncommand 203\nlink state Office gone\nat 2000\n"
         "command 203\nat 3000\n",
         {"0 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\"", "2000 tray 137 \"Nubo 1.5 :: Off-line\"",
          "2000 window minimize"},
         {"timer 1 ", "2000 timer 6 "}},
        {"resume on the same live link",
         "link add Office m connected\nstart\nat 1000\ncommand 203\nat 2000\ncommand 203\nat 2300\n",
         {"2000 timer 6 300", "2300 text 1019 \"Receiving data: 0 bytes\""},
         {"timer 1 ", "2000 tray 139"}},
        {"preferences OK disconnects",
         "link add Office m connected\nstart\nat 1000\nlink state Office gone\nat 2000\nclick 1010\nclick 1\n"
         "at 3000\n",
         {"2000 reg set timer_cl dword -1", "2000 tray 137 \"Nubo 1.5 :: Off-line\"", "2000 timer 6 off"},
         {"timer 1 "}},
        {"preferences OK while suspended stays suspended",
         "start\nat 1000\ncommand 203\nlink add Office m connected\nat 2000\nclick 1010\nclick 1\nat 3000\n",
         {"1000 tray 140 \"Nubo 1.5 :: Suspended\"", "2000 reg set timer_cl dword -1"},
         {"timer 1 ", "tray 139"}},
        {"a preset turns the check on",
         "start\nat 1000\nclick 1010\ntab 3\nclick 1015\nclick 1\nlink add Office m connected\nat 2000\n",
         {"1000 timer 1 500", "1000 reg set timer_cl dword 500",
          "1500 tray 139 \"Nubo 1.5 :: On-line :: Office :: 10.0.0.5\""},
         {}},
    };
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(std::string("reg timer_cl dword -1\n") + c.script);
        // A script that fails ends the whole test here, as a broken trace could satisfy the checks
        // for absent lines by being empty.
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.errors;
        EXPECT_TRUE(InOrder(r, c.expected)) << c.name;
        for (const std::string& a : c.absent) {
            EXPECT_TRUE(r.With(a).empty()) << c.name << ": " << a << "\n" << r.Text();
        }
    }
}

// Sound and log are both switched on; with them off, the empty results would prove nothing.
// Quitting therefore does not pass through the disconnect transition, which would play its sound.
TEST(Connection, QuittingDuringAConnectionWritesNothingAndPlaysNothing) {
    const ScenarioResult r = RunScript(
        "reg sound_on_disconnect dword 1\nreg advanced_log dword 1\n"
        "link add Office m connected\nstart\nat 1000\ncommand 999\n");
    EXPECT_TRUE(r.With("sound").empty()) << r.Text();
    EXPECT_TRUE(r.With("file").empty());
    // Shows that the quit command was carried out and the trace did not merely stop early.
    EXPECT_TRUE(r.Has("1000 window destroy"));
}

}  // namespace
}  // namespace nubo::test
