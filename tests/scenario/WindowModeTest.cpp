// The window's layouts: the full and general views, a skin file, and applying a mode while the
// program runs (as the preferences do), through the trace of the simulated platform.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/MonitorDlg.h"
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using test::InOrder;
using test::ScenarioResult;

// A run's trace lines, errors and status, with the window mode the settings held after the modal
// loop. finalMode stays -1 when the script did not load or its setup failed, since no window was
// made then.
struct ModeRun {
    ScenarioResult result;
    std::int32_t finalMode = -1;
};

// Runs the main window on the sim with one more command, `apply-mode N`, that applies a window
// mode while the program runs.
ModeRun RunWithModes(const std::string& script) {
    std::ostringstream trace;
    std::ostringstream errors;
    ModeRun run;
    {
        // The streams are declared outside this block because the platform and the scenario write
        // to them. Both are destroyed at its end, before the text is read.
        sim::SimPlatform sim(trace);
        sim::Scenario scenario(sim, errors);
        CMonitorDlg* dialog = nullptr;
        // Registered before the window exists, the command captures the pointer variable by
        // reference and so sees what it holds when the script runs. If reading the number failed
        // the scenario, no mode is applied.
        scenario.Register("apply-mode", [&dialog](sim::Scenario& s, const std::vector<std::string>& w) {
            const auto mode = static_cast<std::int32_t>(s.Number(w, 1));
            if (!s.Failed() && dialog != nullptr) dialog->ApplyWindowMode(mode);
        });
        // `fonts`: the face and size of every control that has a font of its own.
        scenario.Register("fonts", [](sim::Scenario& s, const std::vector<std::string>&) {
            const sim::SimWindow* win = s.Sim().world.TopWindow();
            if (win == nullptr) return s.Fail("no window");
            for (const auto& [id, control] : win->ControlTable()) {
                if (control.font.face.empty()) continue;
                s.Sim().world.Trace("font " + std::to_string(id) + " \"" + control.font.face + "\" " +
                                    std::to_string(control.font.tenthsOfPoint));
            }
        });
        if (scenario.Load(script) && scenario.RunSetup()) {
            CMonitorDlg main(sim.Ports());
            dialog = &main;
            main.DoModal();
            // Read while the window still exists. This is the mode in the settings, which can
            // differ from the layout shown: with mode 2 and no skin file it stays 2 over the full
            // view.
            run.finalMode = main.settings.window_mode;
            dialog = nullptr;
        }
        run.result.status = scenario.Failed() ? 2 : 0;
    }
    run.result.errors = errors.str();
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) run.result.lines.push_back(line);
    return run;
}

// The lines at virtual time `ms` that start with `kind` after the time.
std::vector<std::string> At(const ScenarioResult& r, int ms, const std::string& kind) {
    std::vector<std::string> out;
    // The time anchors the match at the start of the line, so 1000 does not pick up a line at
    // 11000.
    const std::string prefix = std::to_string(ms) + " " + kind;
    for (const std::string& l : r.lines) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
}

// A skin whose records convert by hand: x and width even, y and height from a short table.
struct SkinLine {
    int id;
    const char* record;
    const char* pixels;  // x y width height
};
constexpr SkinLine kSkin[] = {
    {1, "2,10,40,14", "3 16 60 22"},         {1000, "44,10,40,14", "66 16 60 22"},
    {1002, "86,10,100,50", "129 16 150 81"}, {1006, "2,30,60,8", "3 48 90 13"},
    {1005, "64,30,60,8", "96 48 90 13"},     {1007, "126,30,60,8", "189 48 90 13"},
    {1008, "2,40,40,5", "3 65 60 8"},        {1011, "44,40,40,5", "66 65 60 8"},
    {1013, "86,40,40,5", "129 65 60 8"},     {1015, "2,50,60,8", "3 81 90 13"},
    {1016, "64,50,60,8", "96 81 90 13"},     {1017, "126,40,40,5", "189 65 60 8"},
    {1018, "2,60,60,8", "3 97 90 13"},       {1019, "64,60,60,8", "96 97 90 13"},
    {1063, "22,70,1,3", "33 114 1 4"},       {1062, "64,70,1,3", "96 114 1 4"},
    {1061, "106,70,1,3", "159 114 1 4"},     {1064, "146,70,1,3", "219 114 1 4"},
    {1010, "126,60,40,12", "189 97 60 19"},  {1012, "-4,-10,-6,-3", "-6 -16 -9 -4"},
};
// The 21st record sizes the window: 200 times 1.5 is 300 and 100 times 1.63 is 163. The expected
// trace has a size line only, so the two 999s must not show up as a move.
constexpr const char* kSkinWindow = "999,999,200,100";  // 300 x 163 pixels

// The first `records` lines of the skin, with the window's record added only for exactly 21. Each
// ends in a backslash and an n, not a real line break, so the whole file fits in one quoted word
// on one script line.
std::string SkinText(int records) {
    std::string text;
    for (int i = 0; i < records && i < 20; ++i) text += std::string(kSkin[i].record) + "\\n";
    if (records == 21) text += std::string(kSkinWindow) + "\\n";
    return text;
}

std::vector<std::string> SkinMoves(int ms) {
    std::vector<std::string> lines;
    for (const SkinLine& l : kSkin)
        lines.push_back(std::to_string(ms) + " ctl " + std::to_string(l.id) + " rect " + l.pixels);
    return lines;
}

// Starting in the general view, where the graph is hidden, makes its show line part of the change
// to the skin. The pointer at y 10 then rolls the window up to 30, and at y 9 rolls it down to the
// height the layout stored.
TEST(SkinLayout, ShowsTheGraphPlacesRecordsInOrderAndSizesTheWindow) {
    const ModeRun run =
        RunWithModes("reg window_mode dword 1\nreg hide_under_mouse dword 1\nfile main.skn \"" + SkinText(21) +
                     "\"\nstart\nat 1000\napply-mode 2\nwindow mousemove 9 10\n"
                     "window mousemove 9 9\n");
    std::vector<std::string> expected{"1000 ctl 1002 show"};
    for (const std::string& l : SkinMoves(1000)) expected.push_back(l);
    expected.push_back("1000 window size 300 163");
    // The layout's height is the skin's: rolled up and down again, the window is 163 high.
    expected.push_back("1000 window size 300 30");
    // InOrder uses a trace line only once, so this asks for another size line of 163 after the one
    // of 30.
    expected.push_back("1000 window size 300 163");
    EXPECT_TRUE(InOrder(run.result, expected));
    EXPECT_EQ(run.finalMode, 2);
}

// A skin that ends before the window's record is still accepted: the controls move, but no window
// line appears at 1000. Rolling up and down at 2000 shows which height was kept, 278 and not the
// skin's 163.
TEST(SkinLayout, TwentyRecordsMoveTheControlsButLeaveTheWindowAndItsHeight) {
    const ModeRun run = RunWithModes("reg hide_under_mouse dword 1\nfile main.skn \"" + SkinText(20) +
                                     "\"\nstart\nat 1000\napply-mode 2\nat 2000\nwindow mousemove 9 10\n"
                                     "window mousemove 9 9\n");
    EXPECT_TRUE(InOrder(run.result, SkinMoves(1000)));
    EXPECT_TRUE(At(run.result, 1000, "window").empty()) << run.result.Text();
    // layoutHeight stays the full view's.
    EXPECT_TRUE(InOrder(run.result, {"2000 window size 276 30", "2000 window size 276 278"}));
}

TEST(SkinLayout, AMissingOrMalformedFileGivesExactlyTheFullView) {
    const ModeRun full = RunWithModes("reg window_mode dword 0\nstart\n");
    // These checks stop the test if the reference run failed, since two empty traces would compare
    // equal below.
    ASSERT_EQ(full.result.status, 0) << full.result.errors;
    ASSERT_FALSE(full.result.With("window size 276 278").empty()) << full.result.Text();

    // Most bad files continue with this complete skin after the bad line, so a reader that merely
    // skipped the line would still find 21 good records and fail the comparison. The number
    // 4294967296 is one more than 32 unsigned bits hold. In the last case all 20 control records
    // are good, yet none may be applied.
    const std::string good = SkinText(21);
    const struct {
        const char* name;
        std::string file;  // a `file` line, or none for a missing file
    } cases[] = {
        {"missing", ""},
        {"another name", "file other.skn \"" + good + "\"\n"},
        {"a letter in record 5", "file main.skn \"" + SkinText(4) + "2,3O,60,8\\n" + good + "\"\n"},
        {"a missing comma", "file main.skn \"" + SkinText(10) + "2 50,60,8\\n" + good + "\"\n"},
        {"a blank before a comma", "file main.skn \"" + SkinText(1) + "2 ,10,40,14\\n" + good + "\"\n"},
        {"out of range", "file main.skn \"" + SkinText(19) + "1,1,1,4294967296\\n" + good + "\"\n"},
        {"bad window record", "file main.skn \"" + SkinText(20) + "0,0,x,1\\n\"\n"},
    };
    for (const auto& c : cases) {
        const ModeRun run = RunWithModes("reg window_mode dword 2\n" + c.file + "start\n");
        // Comparing whole traces also catches controls moved by the good records before the bad
        // one. The setting stays 2 although the full view is shown.
        EXPECT_EQ(run.result.lines, full.result.lines) << c.name;
        EXPECT_EQ(run.finalMode, 2) << c.name;
    }
}

// The way back must place the graph before showing it, and then grow the window from 213 to 278.
TEST(WindowModes, GeneralViewHidesTheGraphAndTheFullViewBringsItBack) {
    const ModeRun run = RunWithModes("reg window_mode dword 1\nstart\nat 1000\napply-mode 0\n");
    EXPECT_TRUE(InOrder(run.result, {"0 ctl 1002 hide", "0 window size 276 213", "1000 ctl 1002 rect 9 154 171 90",
                                     "1000 ctl 1002 show", "1000 window size 276 278"}));
    EXPECT_TRUE(At(run.result, 0, "ctl 1002 rect").empty()) << "the general view does not move the graph";
}

TEST(WindowModes, TheEightTextControlsTakeTheUiFontInEveryMode) {
    for (const char* mode : {"0", "1", "2", "6"}) {
        const ModeRun run = RunWithModes(std::string("reg window_mode dword ") + mode + "\nstart\nfonts\n");
        const std::vector<std::string> fonts = run.result.With(" font ");
        std::vector<std::string> ids;
        // A line reads `0 font 1005 "face" 85`: the id starts after the seven characters of "0
        // font " and runs to the next blank. The 85 is in tenths of a point, so 8.5 points.
        for (const std::string& l : fonts) ids.push_back(l.substr(7, l.find(' ', 7) - 7));
        EXPECT_EQ(ids, (std::vector<std::string>{"1005", "1006", "1007", "1012", "1015", "1016", "1018", "1019"}))
            << mode << "\n"
            << run.result.Text();
        for (const std::string& l : fonts) EXPECT_TRUE(l.ends_with(" 85")) << l;
        // The comparison of ids does not stop the test when it fails, so this guards the access to
        // the first element.
        ASSERT_FALSE(fonts.empty());
        EXPECT_EQ(fonts[0].find("\"\""), std::string::npos) << "the face name comes from string 102";
    }
}

// The pointer at y 50 rolls the window up at 1000, and the general layout makes it 213 high at
// 2000. The same pointer position does nothing at 3000 because the mark is still set; y 2 at 4000
// clears it, so y 50 rolls up again at 5000.
TEST(WindowModes, ALayoutGivesARolledUpWindowItsHeightAndLeavesItMarkedRolledUp) {
    const ModeRun run = RunWithModes(
        "reg hide_under_mouse dword 1\nstart\nat 1000\nwindow mousemove 50 50\nat 2000\napply-mode 1\n"
        "at 3000\nwindow mousemove 50 50\nat 4000\nwindow mousemove 50 2\nat 5000\nwindow mousemove 50 50\n");
    EXPECT_TRUE(
        InOrder(run.result, {"1000 window size 276 30", "2000 window size 276 213", "5000 window size 276 30"}));
    // Still marked rolled up, the window does not roll up again until it has rolled down.
    EXPECT_TRUE(At(run.result, 3000, "window").empty()) << run.result.Text();
}

TEST(WindowModes, AnUnknownModeKeepsTheLayout) {
    for (const char* mode : {"3", "-1", "7"}) {
        const ModeRun run =
            RunWithModes(std::string("start\nat 1000\napply-mode 1\nat 2000\napply-mode ") + mode + "\n");
        // Proves that the command reaches the window and leaves control lines, so that silence at
        // 2000 means the mode was ignored.
        ASSERT_FALSE(At(run.result, 1000, "ctl").empty()) << run.result.Text();
        EXPECT_TRUE(At(run.result, 2000, "ctl").empty()) << mode;
        EXPECT_TRUE(At(run.result, 2000, "window").empty()) << mode;
    }
}

// The restart does not depend on a layout being applied: the unknown mode 9 and a missing skin
// cause it too, while a skin that was read does not. The link connects at 2000 and its timers are
// expected at 3000, so a mode applied at 4000 has its timer lines to itself.
TEST(WindowModes, ApplyingAModeDuringAConnectionRestartsTheTimers) {
    const std::string connect = "link add Office \"Modem A\"\nstart\nat 2000\nlink state Office connected\nat 3000\n";
    const struct {
        const char* name;
        std::string setup;
        std::string mode;
        bool restarts;
    } cases[] = {
        {"full", "", "0", true},
        {"general", "", "1", true},
        {"unknown", "", "9", true},
        {"skin missing", "", "2", true},
        {"skin read", "file main.skn \"" + SkinText(21) + "\"\n", "2", false},
    };
    for (const auto& c : cases) {
        const ModeRun run = RunWithModes(c.setup + connect + "at 4000\napply-mode " + c.mode + "\n");
        // The blank after the 2 keeps ids such as 20 from matching. Without this timer there was
        // no connection, and the rest would prove nothing.
        ASSERT_FALSE(At(run.result, 3000, "timer 2 ").empty()) << c.name << run.result.Text();
        const std::vector<std::string> timers = At(run.result, 4000, "timer");
        if (!c.restarts) {
            EXPECT_TRUE(timers.empty()) << c.name;
            continue;
        }
        // Every per-connection timer stops, then each starts again as it did at the connect.
        std::vector<std::string> stops;
        std::vector<std::string> starts;
        // Dropping the five characters of "4000 " leaves text that can be compared with the lines
        // from 3000, cut the same way.
        for (const std::string& l : timers) (l.ends_with(" off") ? stops : starts).push_back(l.substr(5));
        EXPECT_EQ(stops.size(), 5u) << c.name;
        for (const char* id : {"2", "4", "6", "7", "88"}) {
            EXPECT_TRUE(InOrder(run.result, {"4000 timer " + std::string(id) + " off"})) << c.name;
        }
        std::vector<std::string> atConnect;
        for (const std::string& l : At(run.result, 3000, "timer")) atConnect.push_back(l.substr(5));
        // Equal lists mean the same timers with the same values in the same order as at the
        // connect.
        EXPECT_EQ(starts, atConnect) << c.name;
        EXPECT_TRUE(run.result.With("timer 1 off").empty()) << "the connection check runs on";
    }
    // Off-line, nothing is restarted.
    const ModeRun offline = RunWithModes("start\nat 1000\napply-mode 0\n");
    EXPECT_TRUE(At(offline.result, 1000, "timer").empty()) << offline.result.Text();
}

}  // namespace
}  // namespace nubo
