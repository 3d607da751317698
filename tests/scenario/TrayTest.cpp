// The notification-area icon: its picture and tip for each state, and what its buttons do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using test::InOrder;
using test::RunScript;
using test::ScenarioResult;

// Characters of a UTF-8 text.
std::size_t Chars(std::string_view text) {
    std::size_t n = 0;
    // In UTF-8 each byte after the first of a character has the top bits 10, so only bytes without
    // them are counted. A Cyrillic letter has two bytes and adds one.
    for (unsigned char c : text) n += (c & 0xC0u) != 0x80u ? 1 : 0;
    return n;
}

// The tip of every `tray ICON "tip"` line, without its quotes (the tips here need no escapes).
std::vector<std::string> Tips(const ScenarioResult& r) {
    std::vector<std::string> tips;
    // The 1 belongs to the icon number: it matches icons 137 to 140 and leaves out the line that
    // deletes the icon.
    for (const std::string& line : r.With(" tray 1")) {
        const std::size_t open = line.find('"');
        // The 2 stands for both quotes. In a line with icon 137 and the tip Nubo 1.5 the first
        // quote is at 11 and the length is 21, so 21 - 11 - 2 = 8 characters are kept.
        tips.push_back(line.substr(open + 1, line.size() - open - 2));
    }
    return tips;
}

// Offline at start, connecting, on-line, off-line, suspended and resumed.
const char* kStates = R"(
address 192.168.7.9
link add Office "Modem A"
start
at 2000
link state Office connected
at 4000
link state Office gone
at 5000
command 203
command 203
)";

// Each link change is made just after a check and shows at the next one: connected after 2000
// appears at 3000, gone after 4000 at 5000. The two commands then suspend and resume within that
// same moment, which is why three lines carry 5000.
TEST(TrayIcon, EachStateHasItsIconAndTip) {
    struct Case {
        const char* locale;
        // The complete list of tray lines for the run, not a selection, because its size is
        // compared too.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"en",
         {"0 tray 137 \"Nubo 1.5\"", "1000 tray 138 \"Nubo 1.5 :: Connecting :: Office\"",
          "3000 tray 139 \"Nubo 1.5 :: On-line :: Office :: 192.168.7.9\"", "5000 tray 137 \"Nubo 1.5 :: Off-line\"",
          "5000 tray 140 \"Nubo 1.5 :: Suspended\"", "5000 tray 137 \"Nubo 1.5 :: Off-line\""}},
        {"ru",
         {"0 tray 137 \"Nubo 1.5\"", "1000 tray 138 \"Nubo 1.5 :: Соединяюсь :: Office\"",
          "3000 tray 139 \"Nubo 1.5 :: Подключен :: Office :: 192.168.7.9\"", "5000 tray 137 \"Nubo 1.5 :: Отключен\"",
          "5000 tray 140 \"Nubo 1.5 :: Приостановлен\"", "5000 tray 137 \"Nubo 1.5 :: Отключен\""}},
    };
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(std::string("locale ") + c.locale + "\n" + kStates);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(InOrder(r, c.lines)) << c.locale;
        // InOrder tolerates extra lines, so the count is needed as well: it fails if a tick that
        // changes nothing sets the icon again.
        EXPECT_EQ(r.With(" tray 1").size(), c.lines.size()) << c.locale << "\n" << r.Text();
    }
}

// In English the fixed part of the on-line tip takes 23 characters. With a name of 26 and a
// separator of 4 that makes 53, so only the first 10 of the 15 characters of the address fit. The
// connecting part takes 26 and leaves 37 for the name.
TEST(TrayIcon, LongTipsAreCutAt63Characters) {
    struct Case {
        const char* locale;
        const char* entry;
        // The expected tip while the link is being set up; it has no address, so only the name can
        // be cut.
        const char* connecting;
        const char* online;
    };
    const Case cases[] = {
        // The address goes first, then the end of the name.
        {"en", "Corporate VPN, second line", "Nubo 1.5 :: Connecting :: Corporate VPN, second line",
         "Nubo 1.5 :: On-line :: Corporate VPN, second line :: 192.168.10"},
        {"en", "Corporate VPN over the second modem line, backup",
         "Nubo 1.5 :: Connecting :: Corporate VPN over the second modem l",
         "Nubo 1.5 :: On-line :: Corporate VPN over the second modem line"},
        {"en", "Office", "Nubo 1.5 :: Connecting :: Office", "Nubo 1.5 :: On-line :: Office :: 192.168.100.200"},
        // Cyrillic letters count as one character each and are never split.
        {"ru", "Рабочее подключение через второй модем",
         "Nubo 1.5 :: Соединяюсь :: Рабочее подключение через второй моде",
         "Nubo 1.5 :: Подключен :: Рабочее подключение через второй модем"},
    };
    for (const Case& c : cases) {
        // The entry name is quoted in both link commands because it may contain blanks, and it
        // must be the same in both for the state change to reach the link.
        const ScenarioResult r =
            RunScript(std::string("locale ") + c.locale + "\naddress 192.168.100.200\nlink add \"" + c.entry +
                      "\" ttyS0\nstart\nat 2000\nlink state \"" + c.entry + "\" connected\nat 3000\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::vector<std::string> tips = Tips(r);
        // One tip each for start, connecting and on-line. This has to stop the test, since the
        // next lines index the second and third.
        ASSERT_EQ(tips.size(), 3u) << r.Text();
        EXPECT_EQ(tips[1], c.connecting) << c.entry;
        EXPECT_EQ(tips[2], c.online) << c.entry;
        // The limit is in characters, so the byte length of the string would be the wrong measure
        // for the Russian tips.
        for (const std::string& tip : tips) EXPECT_LE(Chars(tip), 63u) << tip;
    }
}

// A failed lookup and an empty address lead to the same tip. The separator is added whether or not
// an address follows it, so the expected text ends in a blank.
TEST(TrayIcon, OnlineTipWithoutAnAddressEndsInTheSeparator) {
    for (const char* setup : {"fail resolve\n", "address\n"}) {
        const ScenarioResult r = RunScript(std::string(setup) +
                                           "link add Office \"Modem A\"\nstart\nat 2000\nlink state Office connected\n"
                                           "at 3000\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(r.Has("3000 tray 139 \"Nubo 1.5 :: On-line :: Office :: \"")) << setup << r.Text();
    }
}

// The window lines that follow each button press, from the press to the next one.
std::vector<std::string> WindowLinesAfter(const ScenarioResult& r, const std::string& time) {
    std::vector<std::string> out;
    for (const std::string& line : r.With(" window ")) {
        // The blank after the time is part of the match, so 100 does not also take lines from
        // 1000. The time and that blank are then cut off, which lets the cases list bare window
        // lines.
        if (line.rfind(time + " ", 0) == 0) out.push_back(line.substr(time.size() + 1));
    }
    return out;
}

// The lists are compared whole, so an extra show or hide fails. Without the tray option the window
// is only minimised and restored. After a hidden start the first click has no hide line, as the
// window is already invisible, but the second must show it before restoring.
TEST(TrayIcon, LeftClickMinimisesANormalWindowAndTheNextOneRestoresIt) {
    struct Case {
        const char* name;
        const char* setup;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const Case cases[] = {
        {"to the tray", "", {"window minimize", "window hide"}, {"window show", "window restore"}},
        {"to the taskbar", "reg minimize_to_tray dword 0\n", {"window minimize"}, {"window restore"}},
        // Hidden without being minimised still counts as normal: the first click minimises unseen.
        {"started hidden", "args /hide\n", {"window minimize"}, {"window show", "window restore"}},
    };
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(std::string(c.setup) + "start\nat 100\ntray left\nat 200\ntray left\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(WindowLinesAfter(r, "100"), c.first) << c.name;
        EXPECT_EQ(WindowLinesAfter(r, "200"), c.second) << c.name;
    }
}

// A second middle click must leave the window as the first did, unlike the left click, which
// alternates. A window minimised on the taskbar stays visible=1, because it is minimised without
// being hidden.
TEST(TrayIcon, MiddleClickNeverShowsTheWindow) {
    struct Case {
        const char* name;
        const char* setup;
        const char* before;  // what happens before the middle clicks
        const char* after;   // the window's state after each of them
    };
    const Case cases[] = {
        {"visible", "", "", "visible=0 minimized=1"},
        {"minimised to the tray", "", "window minimize\n", "visible=0 minimized=1"},
        {"minimised on the taskbar", "reg minimize_to_tray dword 0\n", "window minimize\n", "visible=1 minimized=1"},
        {"started hidden", "args /hide\n", "", "visible=0 minimized=1"},
    };
    for (const Case& c : cases) {
        // A dump follows each of the two clicks, so the state is checked after the first one too
        // and not just at the end.
        const ScenarioResult r = RunScript(std::string(c.setup) + "start\nat 100\n" + c.before +
                                           "at 200\ntray middle\ndump\nat 300\ntray middle\ndump\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::vector<std::string> states = r.With("dump window ");
        ASSERT_EQ(states.size(), 2u);
        for (const std::string& state : states)
            EXPECT_NE(state.find(c.after), std::string::npos) << c.name << ": " << state;
        // The dumps show only the states between steps; this also rules out a restore that was
        // undone before the next dump.
        EXPECT_TRUE(r.With("window restore").empty()) << c.name;
    }
}

// The order matters on Windows: a menu opened from a tray icon does not close on a click elsewhere
// unless its window was brought to the foreground first.
TEST(TrayIcon, RightClickBringsTheWindowForwardThenOpensTheMenuAtTheCursor) {
    const ScenarioResult r = RunScript("args /hide\ncursor 640 470\nstart\nat 100\ntray right\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> menus = r.With("100 menu at ");
    ASSERT_EQ(menus.size(), 1u) << r.Text();
    // Only the position and the first entry are compared, so the rest of the menu can change
    // without touching this test.
    EXPECT_EQ(menus[0].rfind("100 menu at 640 470 [Quick dial>", 0), 0u) << menus[0];
    EXPECT_TRUE(InOrder(r, {"100 window foreground", menus[0]}));
}

// The icon is registered for the window, so it is taken away while the window still exists;
// otherwise it could linger in the notification area after the program has ended.
TEST(TrayIcon, RemovedFirstWhenTheWindowEnds) {
    const ScenarioResult r = RunScript("start\nat 100\ncommand 999\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(InOrder(r, {"0 tray 137 \"Nubo 1.5\"", "100 tray delete", "100 window destroy", "100 exit 0"}));
}

}  // namespace
}  // namespace nubo
