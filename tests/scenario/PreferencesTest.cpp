// The preferences dialog end to end: what OK applies, in which order, and what Cancel leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ScenarioRun.h"

namespace nubo::test {
namespace {

// Lines from the first one equal to `marker` on.
std::vector<std::string> After(const ScenarioResult& r, const std::string& marker) {
    // The marker itself is left out, and it must match a whole line, time included. An unknown
    // marker gives an empty vector, on which a test for absence would pass for nothing, so the
    // tests assert that the result is not empty before they look for what should be missing.
    auto it = std::find(r.lines.begin(), r.lines.end(), marker);
    return it == r.lines.end() ? std::vector<std::string>{} : std::vector<std::string>(std::next(it), r.lines.end());
}

// Plain substring search: a fragment needs its trailing space where a longer number could follow,
// so "timer 6 " does not match a timer 60.
bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

std::size_t CountContaining(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

// This adds the link but leaves it unconnected; a test that needs to be online follows the start
// with `link state Office connected`.
constexpr const char* kOnline = "link add Office \"Modem A\"\n";
constexpr const char* kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The script edits settings on all four pages, then leaves in one of three ways. Control 1010 has
// two meanings here: from the main window it opens the preferences, and with tab 4 shown it clears
// the log. The answer is queued ahead of that click, because the question comes up during it.
TEST(Preferences, CancelChangesNothingButAClearedLogStaysEmpty) {
    for (const char* leave : {"click 2", "close", "key escape"}) {
        SCOPED_TRACE(leave);
        const auto r = RunScript(std::string(R"(file Nubo15.log "old records"
reg advanced_log dword 1
phonebook Office
start
phonebook Home
click 1010
click 1059
click 1075
tab 3
click 1015
tab 2
click 1023
tab 4
answer yes
click 1010
click 1076
)") + leave + R"(
tray right
cat Nubo15.log
)");
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto after = After(r, "0 window destroy");
        ASSERT_FALSE(after.empty()) << r.Text();
        // Clearing the log works on the file at once instead of waiting for OK, so leaving by
        // Cancel cannot bring the old records back.
        EXPECT_TRUE(r.Has("0 file truncate \"Nubo15.log\""));
        EXPECT_FALSE(AnyContains(after, "reg set"));
        EXPECT_FALSE(AnyContains(after, "reg delete"));
        EXPECT_FALSE(AnyContains(after, "timer "));
        EXPECT_FALSE(AnyContains(after, "ctl 1002"));  // no new layout
        // The menu was not rebuilt: neither the new phone book nor the launch submenu shows.
        EXPECT_TRUE(AnyContains(after, "[Quick dial>{[Office=101]}]")) << r.Text();
        EXPECT_FALSE(AnyContains(after, "Launch"));
        EXPECT_TRUE(r.Has("0 file \"Nubo15.log\" \"\""));
    }
}

TEST(Preferences, OkWithNothingChangedWritesAllNineteenValues) {
    const auto r = RunScript("start\nclick 1010\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // The order is part of what is tested: the dialog is destroyed first, then the values are
    // written in this sequence. An interval of -1 is one that is off.
    EXPECT_TRUE(InOrder(r, {
                               "0 window destroy",
                               "0 reg set advanced_log dword 0",
                               "0 reg set always_on_top dword 1",
                               "0 reg set advanced_menu dword 0",
                               "0 reg set hide_under_mouse dword 0",
                               "0 reg set minimize_to_tray dword 1",
                               "0 reg set auto_open dword 1",
                               "0 reg set sound_on_connect dword 0",
                               "0 reg set sound_on_disconnect dword 0",
                               "0 reg set timer_graph dword 300",
                               "0 reg set timer_avg dword 5000",
                               "0 reg set timer_led dword -1",
                               "0 reg set timer_text dword 300",
                               "0 reg set timer_title dword -1",
                               "0 reg set timer_cl dword 1000",
                               "0 reg set window_mode dword 0",
                               "0 reg set log_file sz \"Nubo15.log\"",
                               "0 reg set sound_on_connect_file sz \"Connect.wav\"",
                               "0 reg set sound_on_disconnect_file sz \"DisConnect.wav\"",
                               "0 reg set skin_file sz \"main.skn\"",
                           }));
    // The ordered list alone would let extra writes through; the count fails on a twentieth.
    // Tarvelo is the name of the autostart value, which is not to be touched while its box is
    // unchanged.
    EXPECT_EQ(CountContaining(r.lines, " reg set "), 19u);
    EXPECT_FALSE(AnyContains(r.lines, "Tarvelo"));
}

// The window mode is applied after OK only when the Appearance page was shown. While online the
// layout step restarts the per-connection timers, which makes it visible.
TEST(Preferences, WindowModeAppliedOnlyWhenTheAppearancePageWasShown) {
    struct Case {
        const char* name;
        const char* storedMode;
        const char* tabs;
        bool applied;
    };
    // Being shown is what counts, not being changed or being in front when OK is pressed: the
    // general view case goes back to tab 1 first and the mode is still applied. Mode 7 matches no
    // radio button, so showing the page gives nothing to apply.
    const Case cases[] = {
        {"never shown", "0", "", false},
        {"other tabs only", "0", "tab 3\ntab 4\n", false},
        {"shown, unchanged", "0", "tab 2\n", true},
        {"shown, general view", "1", "tab 2\ntab 1\n", true},
        {"stored mode out of range leaves no choice", "7", "tab 2\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunScript(std::string(kOnline) + "reg window_mode dword " + c.storedMode +
                                 "\nstart\nlink state Office connected\nat 1000\nclick 1010\n" + c.tabs + "click 1\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        // The link connected at time 0 and set its timers then. Looking past the dialog's end at
        // 1000 leaves those lines out, so a "timer 2 300" found here comes from a restart.
        const auto after = After(r, "1000 window destroy");
        ASSERT_FALSE(after.empty()) << r.Text();
        EXPECT_EQ(AnyContains(after, "timer 2 300"), c.applied) << r.Text();
        EXPECT_TRUE(AnyContains(after, std::string("reg set window_mode dword ") + c.storedMode));
    }
}

TEST(Preferences, TimingChangesRearmOnlyTheTimersTheyConcern) {
    struct Case {
        const char* name;
        bool online;
        const char* change;
        const char* stored;           // the reg set line expected
        bool checkRearmed;            // timer 1 killed and set again
        bool perConnectionRestarted;  // timers 2 to 7 and 88 set again
    };
    // What counts is the difference between the values before and after the dialog: moving the
    // text interval from 300 to 1000 and back restarts nothing. The check interval concerns timer
    // 1, online or not. The other sliders restart the per-connection timers, which do not run
    // offline, so there a new text interval is just stored.
    const Case cases[] = {
        {"check interval offline", false, "slider 1042 3000\nrelease 1042\n", "reg set timer_cl dword 3000", true,
         false},
        {"check interval online", true, "slider 1042 3000\nrelease 1042\n", "reg set timer_cl dword 3000", true, false},
        {"text interval offline", false, "slider 1039 1000\nrelease 1039\n", "reg set timer_text dword 1000", false,
         false},
        {"text interval online", true, "slider 1039 1000\nrelease 1039\n", "reg set timer_text dword 1000", false,
         true},
        {"graph interval online", true, "slider 1040 700\nrelease 1040\n", "reg set timer_graph dword 700", false,
         true},
        {"averages interval online", true, "slider 1057 9000\nrelease 1057\n", "reg set timer_avg dword 9000", false,
         true},
        {"moved back to where it was", true, "slider 1039 1000\nrelease 1039\nslider 1039 300\nrelease 1039\n",
         "reg set timer_text dword 300", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = std::string(kOnline) + "start\n";
        if (c.online) script += "link state Office connected\n";
        script += "at 1000\nclick 1010\ntab 3\n" + std::string(c.change) + "click 1\n";
        const auto r = RunScript(script);
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto after = After(r, "1000 window destroy");
        ASSERT_FALSE(after.empty()) << r.Text();
        EXPECT_TRUE(AnyContains(after, c.stored)) << r.Text();
        EXPECT_EQ(AnyContains(after, "timer 1 off") && AnyContains(after, "timer 1 3000"), c.checkRearmed);
        EXPECT_EQ(AnyContains(after, "timer 6 "), c.perConnectionRestarted) << r.Text();
        EXPECT_EQ(AnyContains(after, "timer 88 60000"), c.perConnectionRestarted);
    }
}

TEST(Preferences, PerConnectionTimersRunWithTheNewIntervals) {
    const auto r = RunScript(std::string(kOnline) +
                             "start\nlink state Office connected\nat 1000\nclick 1010\ntab 3\nslider 1039 1000\n"
                             "release 1039\nclick 1\nat 3000\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Changing the text interval stops timer 2 and sets it again with 1000. Timer 6 runs on the
    // unchanged graph interval, 300, but is set again as well, because the group restarts
    // together.
    EXPECT_TRUE(InOrder(r, {"1000 window destroy", "1000 timer 2 off", "1000 timer 6 300", "1000 timer 2 1000"}));
}

TEST(Preferences, AdvancedMenuRebuildsOnlyOnANetChange) {
    struct Case {
        const char* name;
        const char* clicks;
        bool rebuilt;
    };
    const Case cases[] = {
        {"toggled on", "click 1075\n", true},
        {"toggled on and off again", "click 1075\nclick 1075\n", false},
        {"untouched", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The phone book changes behind the program's back, so only a rebuilt menu shows "Home".
        const auto r = RunScript(std::string("phonebook Office\nstart\nphonebook Home\nclick 1010\n") + c.clicks +
                                 "click 1\ntray right\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto menus = r.With("menu at");
        ASSERT_EQ(menus.size(), 1u) << r.Text();
        // `phonebook Home` replaces the book instead of adding to it: in a rebuilt menu Home has
        // id 101, the one Office had.
        EXPECT_EQ(menus[0].find("[Home=101]") != std::string::npos, c.rebuilt) << menus[0];
        EXPECT_EQ(menus[0].find("Launch") != std::string::npos, c.rebuilt) << menus[0];
        EXPECT_TRUE(AnyContains(r.lines, std::string("reg set advanced_menu dword ") + (c.rebuilt ? "1" : "0")));
    }
}

TEST(Preferences, AutostartValueWrittenOrDeletedOnlyWhenRunOnStartupChanges) {
    struct Case {
        const char* name;
        const char* setup;
        const char* clicks;
        const char* expected;  // nullptr: no change to the value at all
    };
    // The cases keep pointers into these two strings, so both must be declared before the table
    // and outlive it. With no `exe` line the program path is /usr/bin/nubo.
    const std::string value = std::string("reg set ") + kRunKey + "\\Tarvelo sz \"/usr/bin/nubo /hide\"";
    const std::string removal = std::string("reg delete ") + kRunKey + "\\Tarvelo";
    // `autostart` puts a value in place before the start, so the box opens ticked and one click
    // means removal. In the "left on" case the value names another path, /old/nubo, and OK still
    // leaves it alone.
    const Case cases[] = {
        {"switched on", "", "click 1059\n", value.c_str()},
        {"switched off", "autostart \"/old/nubo /hide\"\n", "click 1059\n", removal.c_str()},
        {"left on", "autostart \"/old/nubo /hide\"\n", "", nullptr},
        {"left off", "", "", nullptr},
        {"on and off again", "", "click 1059\nclick 1059\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunScript(std::string(c.setup) + "start\nclick 1010\n" + c.clicks + "click 1\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        if (c.expected == nullptr) {
            EXPECT_FALSE(AnyContains(r.lines, "Tarvelo")) << r.Text();
        } else {
            EXPECT_EQ(r.With("Tarvelo"), std::vector<std::string>{std::string("0 ") + c.expected});
        }
    }
}

TEST(Preferences, AutostartTextIsTheProgramPathAndTheSwitchWithItsNull) {
    const auto r =
        RunScript(std::string("exe \"/opt/my nubo/nubo\"\nstart\nclick 1010\nclick 1059\nclick 1\nregdump ") + kRunKey +
                  " Tarvelo\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string hex;
    // The null is appended as a char, as a string literal would end before it. Each byte becomes
    // two digits, high half first: '/' is 0x2f and gives "2f", the final null "00". `unsigned
    // char` keeps both indexes within 0 to 15 for bytes above 127 too.
    for (unsigned char ch : std::string("/opt/my nubo/nubo /hide") + '\0') {
        static const char* digits = "0123456789abcdef";
        hex += digits[ch >> 4];
        hex += digits[ch & 15];
    }
    // Type 1 is REG_SZ; the 23 characters and their null make 24 bytes, 48 digits.
    EXPECT_TRUE(r.Has("0 reg Tarvelo type 1 " + hex)) << r.Text();
}

TEST(Preferences, OkEndsWithTheZOrderOfAlwaysOnTopAndTheWindowShown) {
    struct Case {
        const char* name;
        const char* setup;
        const char* before;
        std::vector<std::string> expected;
    };
    // Always on top is set by default, so the one click on 1045 clears it, and the window goes to
    // the normal band after the dialog is gone. In the second case minimising hides the window in
    // the tray, as minimize_to_tray is on by default, and OK brings it back as the last step.
    const Case cases[] = {
        {"always on top cleared", "", "", {"0 window destroy", "0 window normal"}},
        {"hidden in the tray first",
         "",
         "window minimize\n",
         {"0 window hide", "0 window destroy", "0 window normal", "0 window show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            RunScript(std::string(c.setup) + "start\n" + c.before + "click 1010\ntab 2\nclick 1045\nclick 1\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(InOrder(r, c.expected));
        EXPECT_TRUE(r.Has("0 reg set always_on_top dword 0"));
    }
    // After a hidden start the window stays hidden.
    const auto hidden = RunScript("args /hide\nstart\ncommand 1010\nclick 1\n");
    ASSERT_EQ(hidden.status, 0) << hidden.errors;
    const auto after = After(hidden, "0 window destroy");
    ASSERT_FALSE(after.empty()) << hidden.Text();
    // A window that was hidden by /hide is treated differently from one minimised to the tray: OK
    // does not show it.
    EXPECT_FALSE(AnyContains(after, "window show")) << hidden.Text();
}

}  // namespace
}  // namespace nubo::test
