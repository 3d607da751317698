// The four pages of the preferences through the sim: what each control shows, enables and keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/Messages.h"
#include "tests/support/ScenarioRun.h"

namespace nubo::test {
namespace {

// The address every message and the about box name, as the build sets it.
std::string Support() {
    return std::string(SupportAddress());
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

// The dump line of control `id` (the last one when dumped more than once), or empty.
std::string DumpOf(const ScenarioResult& r, int id) {
    // The space after the id keeps 100 from matching 1000. The last dump is the state after the
    // latest actions. A control that was not dumped gives an empty string, in which `find` finds
    // nothing, so a check for a text that should be there fails instead of reading past the
    // vector.
    const auto lines = r.With("dump " + std::to_string(id) + " ");
    return lines.empty() ? std::string() : lines.back();
}

TEST(TimingsPage, PresetsSetAllFourSlidersAndAreStoredOnOk) {
    struct Case {
        const char* name;
        int button;
        int cl, graph, text, avg;
    };
    const Case cases[] = {
        {"Fast", 1015, 500, 100, 100, 3000},
        {"Slow", 1010, 5000, 1000, 500, 10000},
        {"Reset to defaults", 1000, 1000, 300, 300, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored values away from every preset, so each one shows.
        const auto r = RunScript(
            "reg timer_cl dword 2000\nreg timer_graph dword 2000\nreg timer_text dword 2000\n"
            "reg timer_avg dword 20000\nreg timer_led dword 150\nreg timer_title dword 250\n"
            "start\nclick 1010\ntab 3\nclick " +
            std::to_string(c.button) + "\nclick 1\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        // Whole seconds, then the tenth, with the rest cut off: 500 gives "0.5 sec", 10000 gives
        // "10.0 sec".
        auto secs = [](int ms) { return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " sec"; };
        EXPECT_TRUE(InOrder(r, {"0 slider 1042 " + std::to_string(c.cl), "0 slider 1040 " + std::to_string(c.graph),
                                "0 slider 1039 " + std::to_string(c.text), "0 slider 1057 " + std::to_string(c.avg),
                                "0 text 1066 \"" + secs(c.text) + "\"", "0 text 1067 \"" + secs(c.graph) + "\"",
                                "0 text 1069 \"" + secs(c.cl) + "\"", "0 text 1071 \"" + secs(c.avg) + "\""}));
        // The timer_led and timer_title intervals have no part in the presets; their 150 and 250
        // must come through OK unchanged, between the four new values.
        EXPECT_TRUE(
            InOrder(r, {"0 window destroy", "0 reg set timer_graph dword " + std::to_string(c.graph),
                        "0 reg set timer_avg dword " + std::to_string(c.avg), "0 reg set timer_led dword 150",
                        "0 reg set timer_text dword " + std::to_string(c.text), "0 reg set timer_title dword 250",
                        "0 reg set timer_cl dword " + std::to_string(c.cl)}));
    }
}

TEST(TimingsPage, AnOffIntervalShowsNotAvailableAndItsSliderStaysDisabled) {
    // -1 is an interval that is off. Its slider is disabled, so the drag and the release have no
    // effect, but the Fast preset writes to the setting itself and gives it 100. The two dumps lie
    // before and after the preset.
    const auto r = RunScript(
        "reg timer_graph dword -1\nstart\nclick 1010\ntab 3\ndump\nslider 1040 2000\n"
        "release 1040\nclick 1015\ndump\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.Has("0 text 1067 \"N/A\""));
    EXPECT_TRUE(r.Has("0 slider 1040 ignored"));
    EXPECT_TRUE(r.Has("0 release 1040 ignored"));
    // The preset still gives it a value; the slider stays disabled until the dialog opens again.
    EXPECT_TRUE(r.Has("0 text 1067 \"0.1 sec\""));
    EXPECT_NE(DumpOf(r, 1040).find("enabled=0"), std::string::npos) << DumpOf(r, 1040);
    EXPECT_TRUE(r.Has("0 reg set timer_graph dword 100"));
}

TEST(TimingsPage, OutOfRangeValueIsShownAndKeptUntilItsSliderIsReleased) {
    struct Case {
        const char* name;
        const char* actions;
        const char* stored;
    };
    // The stored 20000 lies beyond the slider's end, so the slider stands at 3000 while the label
    // says 20.0 sec. A move alone changes neither label nor setting; the release reads the
    // slider's position. That is why a release without a move turns 20000 into 3000.
    const Case cases[] = {
        {"untouched", "", "0 reg set timer_text dword 20000"},
        {"moved by keyboard only", "slider 1039 500\n", "0 reg set timer_text dword 20000"},
        {"another slider released", "slider 1040 700\nrelease 1040\n", "0 reg set timer_text dword 20000"},
        {"released", "slider 1039 500\nrelease 1039\n", "0 reg set timer_text dword 500"},
        {"released at the range's end", "release 1039\n", "0 reg set timer_text dword 3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunScript(std::string("reg timer_text dword 20000\nstart\nclick 1010\ntab 3\n") + c.actions +
                                 "dump\nclick 1\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(r.Has("0 text 1066 \"20.0 sec\""));
        EXPECT_TRUE(r.Has("0 slider 1039 3000"));
        EXPECT_TRUE(r.Has(c.stored)) << r.Text();
        // Searching for the full "release 1039" keeps the case that releases 1040 out: that one
        // must leave the text label at 20.0 sec.
        const bool released = std::string(c.actions).find("release 1039") != std::string::npos;
        EXPECT_EQ(DumpOf(r, 1066).find("20.0 sec") != std::string::npos, !released) << DumpOf(r, 1066);
    }
}

TEST(TimingsPage, PassesTimingsThroughWhenNeverShown) {
    // 20000 is past the end of the text slider, where a trip through the page's controls could cut
    // it to 3000. With the page not shown, OK writes both values back as they were read.
    const auto r = RunScript("reg timer_text dword 20000\nreg timer_cl dword 50\nstart\nclick 1010\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.Has("0 reg set timer_text dword 20000"));
    EXPECT_TRUE(r.Has("0 reg set timer_cl dword 50"));
    EXPECT_FALSE(AnyContains(r.lines, "page 157"));
}

TEST(GeneralPage, SoundPathsFollowTheirCheckBoxesAndAreReadFromTheEdits) {
    // Connect starts ticked and disconnect starts clear. Typing works while the connect edit is
    // enabled; after 1047 is unticked the second text is refused and "ding.wav" stays. Ticking
    // 1050 enables the other edit and its browse button 1052, whose file then lands in 1051.
    const auto r = RunScript(R"(reg sound_on_connect dword 1
start
click 1010
dump
type 1048 "ding.wav"
click 1047
type 1048 "ignored.wav"
click 1050
choose /snd/bye.wav
click 1052
dump
click 1
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    // With the box cleared the path is still shown, and still read back on OK.
    EXPECT_TRUE(InOrder(
        r, {"0 ctl 1047 check 0", "0 ctl 1048 disable", "0 ctl 1049 disable", "0 type 1048 ignored",
            "0 ctl 1050 check 1", "0 ctl 1051 enable", "0 ctl 1052 enable",
            "0 filedialog open \"Wave files (*.wav)|*.wav|All files (*.*)|*.*\"", "0 text 1051 \"/snd/bye.wav\""}));
    EXPECT_NE(DumpOf(r, 1048).find("text=\"ding.wav\" enabled=0"), std::string::npos) << DumpOf(r, 1048);
    EXPECT_TRUE(r.Has("0 reg set sound_on_connect dword 0"));
    EXPECT_TRUE(r.Has("0 reg set sound_on_disconnect dword 1"));
    EXPECT_TRUE(r.Has("0 reg set sound_on_connect_file sz \"ding.wav\""));
    EXPECT_TRUE(r.Has("0 reg set sound_on_disconnect_file sz \"/snd/bye.wav\""));
}

TEST(GeneralPage, CancelledBrowseChangesNothing) {
    // `choose` without a path makes the file dialog end as cancelled.
    const auto r = RunScript("reg sound_on_connect dword 1\nstart\nclick 1010\nchoose\nclick 1049\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Without this check the test would also pass if the click on 1049 had opened nothing.
    EXPECT_TRUE(AnyContains(r.lines, "filedialog open"));
    EXPECT_TRUE(r.Has("0 reg set sound_on_connect_file sz \"Connect.wav\""));
}

TEST(LoggingPage, TickingTheBoxEnablesPathAndButtons) {
    // The second 1010 is the clear button of the Logging page, refused while logging is off. The
    // dump comes before the box is ticked, so it shows the path and its browse button still
    // disabled.
    const auto r = RunScript("start\nclick 1010\ntab 4\ndump\nclick 1010\nclick 1076\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    for (int id : {1048, 1000}) EXPECT_NE(DumpOf(r, id).find("enabled=0"), std::string::npos) << DumpOf(r, id);
    EXPECT_TRUE(r.Has("0 click 1010 ignored"));
    EXPECT_TRUE(InOrder(r, {"0 ctl 1076 check 1", "0 ctl 1000 enable", "0 ctl 1010 enable", "0 ctl 1048 enable"}));
    EXPECT_TRUE(r.Has("0 reg set advanced_log dword 1"));
}

TEST(LoggingPage, ClearLogAsksAboutTheFileInTheEditBox) {
    struct Case {
        const char* name;
        const char* answer;
        bool emptied;
    };
    const Case cases[] = {{"yes", "yes", true}, {"no", "no", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit box names other.log while the setting still says Nubo15.log. The question and
        // the clearing must follow the edit box, and the stored log must keep its text for either
        // answer. Leaving with Cancel afterwards does not restore the emptied file.
        const auto r = RunScript(std::string(R"(reg advanced_log dword 1
file other.log "keep me"
file Nubo15.log "stored log"
start
click 1010
tab 4
type 1048 other.log
answer )") + c.answer + R"(
click 1010
click 2
cat other.log
cat Nubo15.log
)");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(r.Has("0 msgbox \"nubo-sim\" \"Are you shure you want to erase this file:\\nother.log\" yesno"))
            << r.Text();
        EXPECT_EQ(r.Has("0 file \"other.log\" \"\""), c.emptied);
        EXPECT_EQ(r.Has("0 file \"other.log\" \"keep me\""), !c.emptied);
        EXPECT_TRUE(r.Has("0 file \"Nubo15.log\" \"stored log\""));
    }
}

TEST(LoggingPage, ClearLogReportsAFileThatCannotBeCreated) {
    // The script gives no answer, and the question closes with yes, so the program goes on to open
    // the file and fails. The message carries the file name, the system's reason and the support
    // address.
    const auto r =
        RunScript("reg advanced_log dword 1\nfail log-open\nstart\nclick 1010\ntab 4\nclick 1010\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(InOrder(r, {"0 msgbox closed yes",
                            "0 msgbox \"nubo-sim\" \"Sorry, Nubo can't clear the log file Nubo15.log:\\nPermission "
                            "denied\\n\\nTech support: " +
                                Support() + "\"",
                            "0 window destroy"}))
        << r.Text();
    EXPECT_FALSE(AnyContains(r.lines, "file truncate"));
}

TEST(LoggingPage, BrowsedPathIsStoredOnlyAfterOk) {
    struct Case {
        const char* name;
        const char* button;
        const char* stored;  // nullptr: nothing stored
    };
    const Case cases[] = {{"OK", "click 1", "0 reg set log_file sz \"/var/log/dial.log\""},
                          {"Cancel", "click 2", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            RunScript(std::string("reg advanced_log dword 1\nstart\nclick 1010\ntab 4\nchoose /var/log/dial.log\n"
                                  "click 1000\n") +
                      c.button + "\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        // The edit box takes the path in both cases; the setting waits for OK.
        EXPECT_TRUE(InOrder(r, {"0 filedialog open \"Log files (*.log)|*.log|All files (*.*)|*.*\"",
                                "0 text 1048 \"/var/log/dial.log\""}));
        if (c.stored != nullptr) {
            EXPECT_TRUE(r.Has(c.stored));
        } else {
            EXPECT_FALSE(AnyContains(r.lines, "reg set"));
        }
    }
}

TEST(AppearancePage, RadioOfTheCurrentModeAndTheSkinControls) {
    struct Case {
        int mode;
        int checkedRadio;  // 0: none
        bool skinEnabled;
    };
    // Modes 0, 1 and 2 tick radios 1022, 1023 and 1024. Mode 5 belongs to none of them, so all
    // three stay clear, and the skin path and its browse button are enabled for mode 2 alone.
    const Case cases[] = {{0, 1022, false}, {1, 1023, false}, {2, 1024, true}, {5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto r = RunScript("reg window_mode dword " + std::to_string(c.mode) +
                                 "\nreg skin_file sz my.skn\nstart\nclick 1010\ntab 2\ndump\nclick 1\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        for (int radio : {1022, 1023, 1024}) {
            const std::string want = radio == c.checkedRadio ? "check=1" : "check=0";
            EXPECT_NE(DumpOf(r, radio).find(want), std::string::npos) << DumpOf(r, radio);
        }
        const std::string enabled = c.skinEnabled ? "enabled=1" : "enabled=0";
        EXPECT_NE(DumpOf(r, 1048).find("text=\"my.skn\" " + enabled), std::string::npos) << DumpOf(r, 1048);
        EXPECT_NE(DumpOf(r, 1052).find(enabled), std::string::npos) << DumpOf(r, 1052);
        EXPECT_NE(DumpOf(r, 1046).find("enabled=0"), std::string::npos);
        for (int hidden : {1000, 1010, 1015, 1016, 1074})
            EXPECT_NE(DumpOf(r, hidden).find("shown=0"), std::string::npos);
    }
}

TEST(AppearancePage, ChoiceMadeBeforeLeavingTheTabIsShownOnReturnAndApplied) {
    // The skin file is chosen while the skin mode is ticked, then the general view is picked,
    // which disables the path without emptying it. Going to Timings and back must show the last
    // choice, not the stored mode 0. OK writes the new path even though the skin is not the mode
    // in use.
    const auto r = RunScript(R"(start
click 1010
tab 2
click 1024
choose /skins/blue.skn
click 1052
click 1023
tab 3
tab 2
dump
click 1
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(InOrder(r, {"0 ctl 1052 enable", "0 ctl 1048 enable",
                            "0 filedialog open \"Nubo skin files (*.skn)|*.skn|All files (*.*)|*.*\"",
                            "0 text 1048 \"/skins/blue.skn\"", "0 ctl 1052 disable", "0 ctl 1048 disable"}));
    EXPECT_NE(DumpOf(r, 1023).find("check=1"), std::string::npos) << DumpOf(r, 1023);
    EXPECT_NE(DumpOf(r, 1022).find("check=0"), std::string::npos);
    EXPECT_TRUE(r.Has("0 reg set window_mode dword 1"));
    EXPECT_TRUE(r.Has("0 reg set skin_file sz \"/skins/blue.skn\""));
    EXPECT_TRUE(r.Has("0 ctl 1002 hide"));  // the general view has no graph
}

TEST(AppearancePage, FontDialogResultGoesNowhere) {
    const auto plain = RunScript("start\nclick 1010\ntab 2\nclick 1\n");
    // `pagecommand` reaches button 1074 directly, as it is hidden on this page and the sim ignores
    // a click on a hidden button.
    const auto font = RunScript("start\nclick 1010\ntab 2\nchoose Arial\npagecommand 1074\nclick 1\n");
    ASSERT_EQ(plain.status, 0) << plain.errors;
    ASSERT_EQ(font.status, 0) << font.errors;
    EXPECT_TRUE(font.Has("0 fontdialog \"\" 0")) << font.Text();
    // Everything after the dialog closes is as without the font dialog.
    const auto tail = [](const ScenarioResult& r) {
        // The closing line itself is kept. If it were missing, both tails would be empty and
        // equal, which the last check rules out.
        auto it = std::find(r.lines.begin(), r.lines.end(), "0 window destroy");
        return std::vector<std::string>(it, r.lines.end());
    };
    EXPECT_EQ(tail(font), tail(plain));
    EXPECT_FALSE(tail(plain).empty());
}

TEST(Dialogs, EveryPushButtonOfTheDialogsAndPagesIsThemed) {
    struct Case {
        const char* where;
        const char* open;
        std::vector<int> buttons;
    };
    // Ids repeat between dialogs and pages: 1000 is Help in the dialog, a preset on Timings and
    // the browse button on Logging. Each case therefore opens its own page in a fresh run, and the
    // id means the button in front.
    const Case cases[] = {
        {"about box", "command 206\n", {1, 1015}},
        {"preferences", "click 1010\n", {1, 2, 1000}},
        {"General", "click 1010\ntab 1\n", {1049, 1052}},
        {"Appearance", "click 1010\ntab 2\n", {1052, 1074}},
        {"Timings", "click 1010\ntab 3\n", {1000, 1010, 1015}},
        {"Logging", "click 1010\ntab 4\n", {1000, 1010}},
    };
    for (const Case& c : cases) {
        std::string script = std::string("start\n") + c.open;
        for (int id : c.buttons)
            script += "pixel " + std::to_string(id) + " 0 5\npixel " + std::to_string(id) + " 5 2\n";
        const ScenarioResult r = RunScript(script);
        ASSERT_EQ(r.status, 0) << c.where << r.errors;
        for (int id : c.buttons) {
            // The black rounded border, and inside the edge the gradient's first row or, on the
            // button with the focus, the top of the focus frame.
            const std::string head = "0 pixel " + std::to_string(id);
            EXPECT_TRUE(r.Has(head + " 0 5 #000000")) << c.where << " " << id << r.Text();
            EXPECT_TRUE(r.Has(head + " 5 2 #FFFFFF") || r.Has(head + " 5 2 #A2C9FF")) << c.where << " " << id;
        }
    }
}

TEST(AppearancePage, ColourButtonsOpenThePopupAndTakeItsChoice) {
    // The buttons are hidden in the template; shown (as a skin could), a click opens popup 5100.
    const ScenarioResult hidden = RunScript("start\nclick 1010\ntab 2\nclick 1000\n");
    EXPECT_TRUE(hidden.Has("0 click 1000 ignored")) << hidden.Text();
    EXPECT_FALSE(hidden.Has("0 dialog 5100 open"));

    // The custom colour is a COLORREF, 0x00bbggrr, so 0x123456 has red 0x56, green 0x34 and blue
    // 0x12 and is drawn as #563412.
    const ScenarioResult r = RunScript(
        "start\nclick 1010\ntab 2\n"
        "show 1000\npixel 1000 10 8\nclick 1000\nclick 5105\npixel 1000 10 8\n"
        // A custom colour takes the cell chosen longest ago (11, 0xF0FBFF), for every button.
        "show 1016\nchoose 0x123456\nclick 1016\nclick 5121\npixel 1016 10 8\n"
        "show 1010\nclick 1010\npixel 5111 5 5\nkey escape\npixel 1010 10 8\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // The third popup shows that the cells are shared: cell 11, control 5111, holds the colour
    // picked for button 1016 although button 1010 opened it. Escape then leaves 1010 at its white.
    EXPECT_TRUE(InOrder(r, {"0 pixel 1000 10 8 #FFFFFF", "0 dialog 5100 open", "0 pixel 1000 10 8 #000080",
                            "0 dialog 5100 open", "0 pixel 1016 10 8 #563412", "0 dialog 5100 open",
                            "0 pixel 5111 5 5 #563412", "0 pixel 1010 10 8 #FFFFFF"}));
    EXPECT_EQ(r.With("dialog 5100 open").size(), 3u);
}

TEST(PrefsDialog, HelpOpensTheHelpFileAndTheDialogStaysOpen) {
    const auto r = RunScript("start\nclick 1010\ntab 3\ndlgclick 1000\ntab 1\nclick 1000\nclick 2\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // On the Timings page 1000 is a preset; the dialog's own Help is reached directly.
    EXPECT_EQ(r.With("help ").size(), 2u) << r.Text();
    // The tab change between the two Help calls is answered, and the dialog is destroyed after it,
    // so Help has not closed it. The log doubles a backslash, which the C++ literal doubles again.
    EXPECT_TRUE(InOrder(r, {"0 help \"%systemroot%\\\\help\\\\nubo.chm\"", "0 tab 1 \"General\"", "0 window destroy"}));
}

TEST(PrefsDialog, PagesCarryTheTitlesOfTheUsersLanguage) {
    struct Case {
        const char* locale;
        const char* tabs;
    };
    // The titles stand in page order, the order in which `tab 1` to `tab 4` count. The rest of the
    // script is the same, so the locale alone makes the difference.
    const Case cases[] = {
        {"en", "0 sheet tabs \"General\" \"Appearance\" \"Timings\" \"Logging\""},
        {"ru", "0 sheet tabs \"Общие\" \"Внешность\" \"Тайминги\" \"Статистика\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const auto r = RunScript(std::string("locale ") + c.locale + "\nstart\nclick 1010\nclick 2\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(r.Has(c.tabs)) << r.Text();
    }
}

TEST(AboutBox, OpensFromTheMenuAndTheSystemMenuWithTheSupportAddress) {
    // 206 is the command of the menu, 16 that of the system menu; both must open the same dialog
    // 100.
    for (const char* open : {"command 206", "syscommand 16"}) {
        SCOPED_TRACE(open);
        const auto r = RunScript(std::string("start\n") + open + "\nclick 1015\ndump\nclick 1\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        // Help leaves the box open.
        EXPECT_TRUE(InOrder(
            r, {"0 dialog 100 open", "0 text 1001 \"" + Support() + "\"", "0 help \"%systemroot%\\\\help\\\\nubo.chm\"",
                "0 dump window visible=1 minimized=0 band=normal rect=100 100 355 384", "0 window destroy"}))
            << r.Text();
        EXPECT_FALSE(AnyContains(r.lines, "reg set"));
    }
}

TEST(AboutBox, TheMonitorGoesOnBehindIt) {
    // The link goes at 4000 while the box is open from 1000 to 6000. The lines between opening and
    // closing must already show the effect, which they could not if the box held up the monitor.
    const auto r = RunScript(
        "link add Office \"Modem A\"\nstart\nlink state Office connected\nat 1000\ncommand 206\n"
        "at 4000\nlink state Office gone\nat 6000\nclick 1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto open = std::find(r.lines.begin(), r.lines.end(), "1000 dialog 100 open");
    // The search starts at the opening line. If that was not found, `open` is the end and `closed`
    // is too, so the one assertion covers both before the range is copied.
    const auto closed = std::find(open, r.lines.end(), "6000 window destroy");
    ASSERT_NE(closed, r.lines.end()) << r.Text();
    const std::vector<std::string> during(open, closed);
    EXPECT_TRUE(AnyContains(during, "timer 2 off")) << r.Text();
    EXPECT_TRUE(AnyContains(during, "tray 137")) << r.Text();
}

}  // namespace
}  // namespace nubo::test
