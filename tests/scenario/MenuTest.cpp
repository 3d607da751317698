// The popup menu, the commands it sends, and the window's other mouse and key shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/SimWorld.h"
#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using sim::Quote;
using test::InOrder;
using test::RunScript;
using test::ScenarioResult;

// The trace writes an item as [text=command], a separator as [-] and a submenu as text>{items}.
// Suspend is grayed because the scripts that compare menus have no connection.
const char* kBasicItems =
    "[Disconnect=1000] [-] [Suspend Nubo=203 grayed] [Preferences=1010] [Help=205] [About Nubo=206]";
// Starts with a space, as does the Exit part, so that the pieces can be joined with no regard to
// which of them are present.
const char* kAdvancedItems =
    " [-] [Launch>{[Dialer=207] [Internet Explorer=208] [Outlook=211] [Hyper Terminal=213] [-] [Telnet=212] "
    "[netstat -a=214] [netstat -s=215] [netstat -r=216]}] [Modem properties=209]";
const char* kExitItems = " [-] [Exit=999]";

std::string Menu(const std::string& quickDial, bool advanced) {
    // An empty `quickDial` leaves the submenu in place with nothing between its braces.
    return "[Quick dial>{" + quickDial + "}] " + kBasicItems + (advanced ? kAdvancedItems : "") + kExitItems;
}

// The items of the one menu opened by the script (without "T menu at X Y ").
std::string OpenedMenu(const ScenarioResult& r) {
    const std::vector<std::string> menus = r.With(" menu at ");
    // Two menus would make it unclear which one is meant, and none would leave nothing to compare,
    // so both are reported as failures.
    if (menus.size() != 1) {
        ADD_FAILURE() << menus.size() << " menus opened\n" << r.Text();
        return {};
    }
    // The first space followed by a bracket ends the position, and the result starts at the
    // bracket.
    const std::size_t items = menus[0].find(" [");
    return items == std::string::npos ? std::string() : menus[0].substr(items + 1);
}

// `exec` as the sim launcher traces it.
std::string ExecLine(const std::string& commandLine, const std::vector<std::string>& argv, int show) {
    std::string args;
    // The comma goes in front of each argument but the first. {"rasphone", "-d", "Night rate"}
    // becomes "rasphone","-d","Night rate", so a space inside an argument can be told from a break
    // between two.
    for (const std::string& a : argv) args += (args.empty() ? "" : ",") + Quote(a);
    return "exec " + Quote(commandLine) + " argv=[" + args + "] show=" + std::to_string(show);
}

std::vector<std::string> Execs(const ScenarioResult& r) {
    std::vector<std::string> out;
    // Cuts off the time, so that runs can be compared by what they started and in what order.
    for (const std::string& line : r.With(" exec ")) out.push_back(line.substr(line.find("exec ")));
    return out;
}

TEST(PopupMenu, ItemsWithAndWithoutAdvancedMenu) {
    struct Case {
        const char* name;
        const char* setup;
        std::string items;
    };
    const Case cases[] = {
        {"basic", "phonebook Office \"My Home\"\n", Menu("[Office=101] [My Home=102]", false)},
        {"advanced", "reg advanced_menu dword 1\nphonebook Office \"My Home\"\n",
         Menu("[Office=101] [My Home=102]", true)},
        {"empty phone book", "", Menu("", false)},
        {"phone book unreadable", "phonebook Office\nfail entries\n", Menu("", false)},
        {"russian", "locale ru\nphonebook Office\n",
         "[Соединиться>{[Office=101]}] [Отсоединение=1000] [-] [Приостановить Nubo=203 grayed] [Настройка=1010] "
         "[Помощь=205] [О Nubo=206] [-] [Выход=999]"},
    };
    // The cursor is placed before the click and the menu must open at that point. An unreadable
    // phone book gives the same menu as an empty one, although an entry was put in it.
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(std::string(c.setup) + "cursor 300 200\nstart\nwindow rclick\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(OpenedMenu(r), c.items) << c.name;
        EXPECT_EQ(r.With(" menu at 300 200 ").size(), 1u) << c.name;
    }
}

TEST(PopupMenu, QuickDialListsUpTo99Entries) {
    struct Case {
        int entries;
        int listed;
    };
    const Case cases[] = {{3, 3}, {99, 99}, {100, 99}, {101, 0}};  // more than the list holds: none
    for (const Case& c : cases) {
        std::string book = "phonebook";
        std::string expected;
        for (int i = 1; i <= c.entries; ++i) book += " E" + std::to_string(i);
        for (int i = 1; i <= c.listed; ++i) {
            // Entry i carries command 100 + i, so the 99 entries take 101 to 199.
            expected += (i > 1 ? " [E" : "[E") + std::to_string(i) + "=" + std::to_string(100 + i) + "]";
        }
        const ScenarioResult r = RunScript(book + "\nstart\nwindow rclick\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(OpenedMenu(r), Menu(expected, false)) << c.entries << " entries";
    }
}

TEST(PopupMenu, QuickDialEntry3OnBothFamilies) {
    struct Case {
        const char* family;
        std::string exec;
    };
    const Case cases[] = {
        {"nt", ExecLine("rasphone -d Night rate", {"rasphone", "-d", "Night rate"}, 1)},
        {"consumer", ExecLine("rundll rnaui.dll,RnaDial Night rate", {"rundll", "rnaui.dll,RnaDial", "Night rate"}, 1)},
    };
    // `pick` comes before the click because it sets the choice that the next menu will return.
    // Command 103 is the third entry; the fourth is there so that the last one would be a wrong
    // answer.
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(std::string("family ") + c.family +
                                           "\nphonebook Office \"My Home\" \"Night rate\" Backup\n"
                                           "start\npick 103\nwindow rclick\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(Execs(r), std::vector<std::string>{c.exec}) << c.family;
    }
}

TEST(PopupMenu, EntryNameReachesTheDiallerAsOneArgument) {
    // Names with spaces, quotes and characters that a shell would act on or split at. The command
    // line shows them joined as plain text, so only the argument list proves that the name stayed
    // in one piece and unchanged.
    const char* names[] = {
        "My ISP (fast)",  "Say \"hello\"", "a; rm -rf ~", "$(reboot)",  "`id` && echo x | tee y > z",
        "it's * ? [a-z]", "tab\there",     "back\\slash", "  spaced  ",
    };
    for (const char* name : names) {
        // The second entry is picked from the tray's menu, which shows that both menus use the
        // same commands and that an odd name does not disturb its neighbour.
        const ScenarioResult r =
            RunScript("phonebook " + Quote(name) + " Other\nstart\npick 101\nwindow rclick\npick 102\ntray right\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(Execs(r),
                  (std::vector<std::string>{ExecLine(std::string("rasphone -d ") + name, {"rasphone", "-d", name}, 1),
                                            ExecLine("rasphone -d Other", {"rasphone", "-d", "Other"}, 1)}))
            << name;
    }
}

TEST(PopupMenu, QuickDialCommandPastThePhoneBookStartsNothing) {
    // With one entry, 102 is the first command past the end and 199 the last of the range. The
    // valid 101 comes after them, so the single start also shows that the program still works.
    const ScenarioResult r = RunScript("phonebook Office\nstart\ncommand 102\ncommand 199\ncommand 101\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(Execs(r), std::vector<std::string>{ExecLine("rasphone -d Office", {"rasphone", "-d", "Office"}, 1)});
}

TEST(PopupMenu, LaunchCommandsStartTheirTools) {
    struct Case {
        int command;
        std::string exec;
    };
    // The three netstat commands run a batch file with show=0, unlike the other tools, which get
    // show=1.
    const Case cases[] = {
        {207, ExecLine("dialer", {"dialer"}, 1)},
        {208, ExecLine("iexplore", {"iexplore"}, 1)},
        {211, ExecLine("msimn", {"msimn"}, 1)},
        {213, ExecLine("hypertrm", {"hypertrm"}, 1)},
        {212, ExecLine("telnet", {"telnet"}, 1)},
        {214, ExecLine("netstat1.bat -a", {"netstat1.bat", "-a"}, 0)},
        {215, ExecLine("netstat1.bat -s", {"netstat1.bat", "-s"}, 0)},
        {216, ExecLine("netstat1.bat -r", {"netstat1.bat", "-r"}, 0)},
        {209, ExecLine("control modem.cpl", {"control", "modem.cpl"}, 1)},
    };
    for (const Case& c : cases) {
        // The same two lines serve both runs below, so they differ in the advanced_menu setting
        // alone.
        const std::string pick = "pick " + std::to_string(c.command) + "\nwindow rclick\n";
        const ScenarioResult r = RunScript("reg advanced_menu dword 1\nstart\n" + pick);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(Execs(r), std::vector<std::string>{c.exec}) << c.command;
        // Without advanced_menu the menu has no such item.
        const ScenarioResult plain = RunScript("start\n" + pick);
        EXPECT_TRUE(Execs(plain).empty()) << c.command;
        // The attempt is traced as unavailable, so the empty list above is not just the result of
        // a menu that never opened.
        EXPECT_TRUE(plain.Has("0 menu pick " + std::to_string(c.command) + " unavailable")) << c.command;
    }
    // A tool that cannot be started shows nothing.
    const ScenarioResult failing = RunScript("reg advanced_menu dword 1\nfail exec\nstart\npick 212\nwindow rclick\n");
    // The start is traced even though it fails, which proves that it was tried; the user gets no
    // message about it.
    EXPECT_EQ(Execs(failing), std::vector<std::string>{ExecLine("telnet", {"telnet"}, 1)});
    EXPECT_TRUE(failing.With("msgbox").empty());
}

TEST(PopupMenu, HelpAsksForTheFileExactlyAsWritten) {
    const ScenarioResult r = RunScript("start\npick 205\nwindow rclick\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.With(" help ").size(), 1u);
    // The variable in the path is passed on unexpanded. Backslashes are doubled once by the trace
    // and once more by the C++ literal, so four here stand for one in the path.
    EXPECT_TRUE(r.Has("0 help \"%systemroot%\\\\help\\\\nubo.chm\"")) << r.Text();
}

TEST(Commands, TheStandardHelpCommandOpensTheSameGuideAsTheMenu) {
    struct Case {
        const char* command;
        std::size_t helps;
    };
    // The commands on either side of 57670 must do nothing, so the handler has to match that one
    // number and not a range. Two commands give two requests: the guide is asked for anew each
    // time.
    const Case cases[] = {
        {"command 57670\n", 1},  // the standard Help command, handled by the application
        {"command 205\n", 1},    // the menu's Help item
        {"command 57670\ncommand 57670\n", 2},
        {"command 57669\n", 0},
        {"command 57671\n", 0},
    };
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(std::string("start\nat 100\n") + c.command);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(r.With(" help ").size(), c.helps) << c.command << r.Text();
        for (const std::string& line : r.With(" help ")) {
            EXPECT_EQ(line, "100 help \"%systemroot%\\\\help\\\\nubo.chm\"") << c.command;
        }
    }
}

TEST(PopupMenu, DisconnectHangsUpTheConnection) {
    const ScenarioResult r = RunScript(R"(
link add Office "Modem A"
start
at 2000
link state Office connected
at 3500
pick 1000
window rclick
)");
    ASSERT_EQ(r.status, 0) << r.errors;
    // The hang-up names the entry, not its modem, and comes at once at 3500 ms without waiting for
    // the next check.
    EXPECT_TRUE(r.Has("3500 hangup \"Office\"")) << r.Text();
}

TEST(PopupMenu, ExitAndRightDoubleClickEndTheProgramWithoutAQuestion) {
    struct Case {
        const char* name;
        const char* action;
    };
    const Case cases[] = {
        {"menu Exit", "pick 999\nwindow rclick\n"},
        {"tray menu Exit", "pick 999\ntray right\n"},
        {"Exit command", "command 999\n"},
        {"right double click", "window rdblclick\n"},
    };
    // The link is already up when the program starts, so an open connection is no reason to ask
    // before ending. The tray icon has to go before the window is destroyed, and the exit comes
    // last.
    for (const Case& c : cases) {
        const ScenarioResult r =
            RunScript(std::string("link add Office \"Modem A\" connected\nstart\nat 1500\n") + c.action + "at 5000\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(InOrder(r, {"1500 tray delete", "1500 window destroy", "1500 exit 0"})) << c.name;
        EXPECT_TRUE(r.With("msgbox").empty()) << c.name;
        // Nothing runs after the end: the clock never reaches the script's last line.
        EXPECT_EQ(r.lines.back(), "1500 exit 0") << c.name;
    }
}

TEST(WindowShortcuts, LeftDoubleClickHidesTheWindow) {
    const ScenarioResult r = RunScript("start\nat 100\nwindow ldblclick\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // With the default settings the window is minimised first and hidden after that.
    EXPECT_TRUE(InOrder(r, {"100 window minimize", "100 window hide"}));
}

TEST(WindowShortcuts, AltZHidesANormalWindowAndShowsItAgain) {
    struct Case {
        const char* name;
        const char* setup;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // The second press has to undo what the first did. With minimize_to_tray off the window is
    // never hidden, so it needs no show. Started with /hide it is hidden already, so the first
    // press only minimises it, but the second must still both show and restore it.
    const Case cases[] = {
        {"to the tray", "", {"100 window minimize", "100 window hide"}, {"200 window show", "200 window restore"}},
        {"to the taskbar", "reg minimize_to_tray dword 0\n", {"100 window minimize"}, {"200 window restore"}},
        {"started hidden", "args /hide\n", {"100 window minimize"}, {"200 window show", "200 window restore"}},
    };
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(std::string(c.setup) + "start\nat 100\nhotkey\nat 200\nhotkey\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        std::vector<std::string> expected = c.first;
        expected.insert(expected.end(), c.second.begin(), c.second.end());
        std::vector<std::string> window;
        for (const std::string& line : r.With(" window ")) {
            // Leaves out what the start itself does to the window at 0 ms, which differs between
            // the cases.
            if (line.rfind("100 ", 0) == 0 || line.rfind("200 ", 0) == 0) window.push_back(line);
        }
        // Compares the whole list in order, so an extra or repeated window call fails as well as a
        // lacking one.
        EXPECT_EQ(window, expected) << c.name;
    }
}

}  // namespace
}  // namespace nubo
