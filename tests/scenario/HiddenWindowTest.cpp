// A window nobody sees (in the tray or minimised) sets no lines and draws no graph; the moment it
// shows, its lines and its graph are those of a window that was seen all along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using test::RunScript;
using test::ScenarioResult;

// The user's actions on the window at given times, woven into a connection with changing traffic.
using Actions = std::map<int, std::string>;

// The link comes up at 1000 ms; its counters move every 700 ms by irregular amounts, so every
// series of the graph and every line changes. The actions run at their times, then `end` at `endMs`.
std::string Session(const std::string& setup, const Actions& actions, int endMs, const std::string& end) {
    std::string script = "speed 33600\n" + setup + "link add Office \"Modem A\"\nstart\nat 500\n";
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    auto action = actions.begin();
    for (int t = 1000; t <= endMs; t += 700) {
        for (; action != actions.end() && action->first <= t; ++action) {
            script += "at " + std::to_string(action->first) + "\n" + action->second + "\n";
        }
        script += "at " + std::to_string(t) + "\n";
        if (t == 1000) script += "link state Office connected\n";
        const auto step = static_cast<std::uint64_t>(t);
        received += 500 + (step * 7919) % 4100;
        sent += 100 + (step * 104729) % 1300;
        script += "counters " + std::to_string(received) + " " + std::to_string(sent) + "\n";
    }
    for (; action != actions.end(); ++action) {
        script += "at " + std::to_string(action->first) + "\n" + action->second + "\n";
    }
    return script + "at " + std::to_string(endMs) + "\n" + end;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The controls' lines of the `dump` at its time: texts, states and gauges.
std::vector<std::string> DumpedControls(const ScenarioResult& r) {
    std::vector<std::string> controls;
    for (const std::string& line : r.With(" dump 10")) controls.push_back(line);
    return controls;
}

struct HideCase {
    const char* name;
    const char* setup;
    Actions actions;
};

// Hidden into the tray (left click: minimise and hide) and back (left click: show and restore),
// minimised on the taskbar, over spans longer and shorter than the chart's width in steps, across
// a minute mark and across a disconnect and a new connection.
std::vector<HideCase> HideCases() {
    return {
        {"tray_long", "", {{4000, "tray left"}, {70150, "tray left"}}},
        {"tray_short", "", {{52000, "tray left"}, {70150, "tray left"}}},
        {"tray_twice", "", {{20000, "tray left"}, {35000, "tray left"}, {58000, "tray left"}, {66100, "tray left"}}},
        {"minimised", "reg minimize_to_tray dword 0\n", {{30000, "window minimize"}, {70150, "window restore"}}},
        {"redial",
         "reg auto_open dword 0\n",
         {{9000, "tray left"},
          {30000, "link state Office gone"},
          {32000, "link add Office \"Modem A\" connected"},
          {70150, "tray left"}}},
    };
}

std::string Snapshot(const std::string& name) {
    return ::testing::TempDir() + "nubo-hidden-" + name + ".png";
}

TEST(HiddenWindow, GraphDrawnOnShowIsTheGraphOfAWindowSeenAllAlong) {
    for (const HideCase& c : HideCases()) {
        Actions seenActions;
        for (const auto& [t, action] : c.actions) {
            if (action.rfind("link", 0) == 0) seenActions[t] = action;
        }
        const std::string seen = Snapshot(std::string(c.name) + "-seen");
        const std::string hidden = Snapshot(std::string(c.name) + "-hidden");
        std::remove(seen.c_str());
        std::remove(hidden.c_str());
        const ScenarioResult a = RunScript(Session(c.setup, seenActions, 75000, "snapshot 1002 \"" + seen + "\"\n"));
        const ScenarioResult b = RunScript(Session(c.setup, c.actions, 75000, "snapshot 1002 \"" + hidden + "\"\n"));
        ASSERT_EQ(a.status, 0) << a.errors;
        ASSERT_EQ(b.status, 0) << b.errors;
        ASSERT_TRUE(b.Has("70150 window show") || b.Has("70150 window restore") || b.Has("66100 window show"))
            << c.name << "\n"
            << b.Text();
        const std::string seenPixels = FileBytes(seen);
        ASSERT_FALSE(seenPixels.empty()) << c.name;
        EXPECT_TRUE(seenPixels == FileBytes(hidden)) << c.name << ": " << seen << " and " << hidden << " differ";
    }
}

TEST(HiddenWindow, GraphReadWhileHiddenIsTheGraphOfAWindowSeenAllAlong) {
    const std::string seen = Snapshot("read-seen");
    const std::string hidden = Snapshot("read-hidden");
    const ScenarioResult a = RunScript(Session("", {}, 66000, "snapshot 1002 \"" + seen + "\"\n"));
    // Read twice while hidden: the first read draws what was kept, the second finds the same.
    const ScenarioResult b =
        RunScript(Session("", {{4000, "tray left"}, {40000, "snapshot 1002 \"" + hidden + ".40\""}}, 66000,
                          "snapshot 1002 \"" + hidden + "\"\n"));
    ASSERT_EQ(b.status, 0) << b.errors;
    EXPECT_FALSE(b.Has("66000 window show")) << b.Text();
    EXPECT_TRUE(FileBytes(seen) == FileBytes(hidden));
    EXPECT_FALSE(FileBytes(hidden + ".40") == FileBytes(hidden));
}

TEST(HiddenWindow, LinesAreSetOnlyWhenTheWindowShowsAndThenAsIfSeenAllAlong) {
    const Actions actions = {{4000, "tray left"}, {70150, "tray left"}};
    const ScenarioResult seen = RunScript(Session("", {}, 70150, "dump\n"));
    const ScenarioResult hidden = RunScript(Session("", actions, 70150, "dump\n"));
    ASSERT_EQ(hidden.status, 0) << hidden.errors;
    EXPECT_EQ(DumpedControls(hidden), DumpedControls(seen));
    ASSERT_FALSE(DumpedControls(seen).empty());

    // Nothing set while hidden (the window hides at 4000, after that tick's lines).
    for (const std::string& line : hidden.lines) {
        const int t = std::stoi(line);
        if (t <= 4000 || t >= 70150) continue;
        EXPECT_EQ(line.find(" text 10"), std::string::npos) << line;
        EXPECT_EQ(line.find(" bar 10"), std::string::npos) << line;
    }
    // Set as the window shows, before anything reads them.
    const std::vector<std::string> atShow = hidden.With("70150 ");
    std::size_t shown = atShow.size();
    std::size_t firstDump = atShow.size();
    std::size_t lines = 0;
    for (std::size_t i = 0; i < atShow.size(); ++i) {
        if (atShow[i] == "70150 window show") shown = std::min(shown, i);
        if (atShow[i].find(" dump ") != std::string::npos) firstDump = std::min(firstDump, i);
        if (atShow[i].find(" text 10") != std::string::npos || atShow[i].find(" bar 10") != std::string::npos) {
            EXPECT_GT(i, shown) << atShow[i];
            EXPECT_LT(i, firstDump) << atShow[i];
            ++lines;
        }
    }
    EXPECT_GE(lines, 4u) << hidden.Text();
}

TEST(HiddenWindow, LinesReadWhileHiddenAreTheLinesOfAWindowSeenAllAlong) {
    const ScenarioResult seen = RunScript(Session("", {}, 50000, "dump\n"));
    const ScenarioResult hidden = RunScript("args /hide\n" + Session("reg auto_open dword 0\n", {}, 50000, "dump\n"));
    ASSERT_EQ(hidden.status, 0) << hidden.errors;
    EXPECT_TRUE(hidden.With("window show").empty()) << hidden.Text();
    EXPECT_EQ(DumpedControls(hidden), DumpedControls(seen));
}

TEST(HiddenWindow, LinesSetByTheMonitorWhileHiddenAreNotOverwrittenOnShow) {
    // The link goes while the window is in the tray: the reset lines stay when it shows.
    const ScenarioResult r = RunScript(
        Session("", {{4000, "tray left"}, {30000, "link state Office gone"}, {40000, "tray left"}}, 40000, "dump\n"));
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.With("40000 dump 1012 text=\"Status: Disconnected\"").size(), 1u) << r.Text();
    EXPECT_EQ(r.With("40000 dump 1019 text=\"Receiving data: N/A\"").size(), 1u) << r.Text();
    EXPECT_TRUE(r.With("40000 text").empty()) << r.Text();
}

// Start-up, hiding, showing again and a connection's coming and going each run once what no tick
// runs; some checks later the working set is trimmed, and not again while nothing changes.
TEST(HiddenWindow, WorkingSetIsTrimmedSomeChecksAfterStartAndAfterEachChange) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> trims;
    };
    const Case cases[] = {
        {"nothing changes", "start\nat 14000\n", {"0 trim", "3000 trim"}},
        {"hidden, then shown again",
         "start\nat 5000\ntray left\nat 9500\ntray left\nat 14000\n",
         {"0 trim", "3000 trim", "8000 trim", "12000 trim"}},
        {"a connection comes and goes",
         "link add Office \"Modem A\"\nstart\nat 5500\nlink state Office connected\nat 9500\n"
         "link state Office gone\nat 14000\n",
         {"0 trim", "3000 trim", "8000 trim", "12000 trim"}},
    };
    for (const Case& c : cases) {
        const ScenarioResult r = RunScript(c.script);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.errors;
        EXPECT_EQ(r.With(" trim"), c.trims) << c.name << "\n" << r.Text();
    }
}

}  // namespace
}  // namespace nubo
