// Loading the settings at start-up and writing them back: orders, sizes and stored values of the
// wrong size or type.
#include <gtest/gtest.h>

#include "tests/support/MainWindowRun.h"
#include "tests/support/ScenarioRun.h"

namespace nubo::test {
namespace {

// Keeps the recorded order, so comparing the result with a whole expected vector checks order,
// count and text at once.
std::vector<std::string> CallsStartingWith(const std::vector<std::string>& calls, std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
        // Searching backwards from position 0 can match only at position 0, so this is a plain
        // prefix test; a call that merely contains the prefix further on is left out.
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
}

// The vector is compared whole, so a missing, added or reordered query fails. The number after
// each name is the size asked for: 4 for the seventeen numbers, 1000 for the four texts and the
// autostart value.
TEST(Settings, LoadReadsNumbersThenTextsThenTheAutostartValueAndClosesEveryKey) {
    // The load has already happened when the constructor returns, so the recorded calls can be
    // read without any further step.
    MainWindowRun run("");
    const auto& calls = run.Sim().registry.calls;
    const std::vector<std::string> expected = {"query window_x_pos 4",
                                               "query window_y_pos 4",  // the position comes first
                                               "query sound_on_connect 4",
                                               "query sound_on_disconnect 4",
                                               "query advanced_log 4",
                                               "query always_on_top 4",
                                               "query advanced_menu 4",
                                               "query hide_under_mouse 4",
                                               "query minimize_to_tray 4",
                                               "query auto_open 4",
                                               "query timer_graph 4",
                                               "query timer_avg 4",
                                               "query timer_led 4",
                                               "query timer_text 4",
                                               "query timer_title 4",
                                               "query timer_cl 4",
                                               "query window_mode 4",
                                               "query sound_on_connect_file 1000",
                                               "query sound_on_disconnect_file 1000",
                                               "query log_file 1000",
                                               "query skin_file 1000",
                                               "query Tarvelo 1000"};
    EXPECT_EQ(CallsStartingWith(calls, "query"), expected);
    // Checked after the load: each key that was opened must have been closed again, whichever of
    // the three creates it came from.
    EXPECT_EQ(run.Sim().registry.OpenKeyCount(), 0u);
    // A first run finds no key: it is created empty and every default stays.
    const std::vector<std::string> keys = {"create HKCU\\Software\\Brindle\\Nubo",
                                           "create HKCU\\Software\\Brindle\\Nubo",
                                           "create HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"};
    // The program's own key is created twice, so the load opens it in two separate passes before
    // it turns to the autostart key.
    EXPECT_EQ(CallsStartingWith(calls, "create"), keys);
    EXPECT_EQ(run.Dialog().settings, Settings{});
}

// Fifteen numbers go first, then four texts. The order is not the load order: the two sound
// switches follow auto_open here. The window position is read at start-up but is not among the
// values written.
TEST(Settings, SaveWritesTheNineteenValuesInItsOwnOrderWithTheirSizes) {
    MainWindowRun run("reg log_file sz \"C:\\\\logs\\\\n.log\"");
    // Drops what start-up recorded, so that the lists below hold only the calls made by
    // SaveSettings.
    run.Sim().registry.calls.clear();
    run.Dialog().SaveSettings();
    // A text's size counts its terminating zero: the path C:\logs\n.log has 13 characters and is
    // written as 14 bytes. The other three texts are defaults, since the script stores nothing for
    // them.
    const std::vector<std::string> expected = {"set advanced_log 4",
                                               "set always_on_top 4",
                                               "set advanced_menu 4",
                                               "set hide_under_mouse 4",
                                               "set minimize_to_tray 4",
                                               "set auto_open 4",
                                               "set sound_on_connect 4",
                                               "set sound_on_disconnect 4",
                                               "set timer_graph 4",
                                               "set timer_avg 4",
                                               "set timer_led 4",
                                               "set timer_text 4",
                                               "set timer_title 4",
                                               "set timer_cl 4",
                                               "set window_mode 4",
                                               "set log_file 14",
                                               "set sound_on_connect_file 12",
                                               "set sound_on_disconnect_file 15",
                                               "set skin_file 9"};
    EXPECT_EQ(CallsStartingWith(run.Sim().registry.calls, "set"), expected);
    EXPECT_EQ(run.Sim().registry.OpenKeyCount(), 0u);
    // run_on_startup is not written here.
    EXPECT_EQ(run.Sim().registry.Get("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Tarvelo"), nullptr);
}

// Each stored value is judged by itself: one of a wrong size leaves its own field at the default
// and does not disturb its neighbours.
TEST(Settings, StoredValuesOverlayTheDefaultsOneByOne) {
    MainWindowRun run(
        "reg timer_cl bin F401\n"           // two bytes: zero-extended, 500
        "reg timer_graph bin 0102030405\n"  // five bytes: ignored
        "reg timer_text bin 90010000\n"     // any type of four bytes: 400
        "reg auto_open dword 0\n"
        "reg timer_avg dword -1\n"  // kept as stored, off
        "reg sound_on_connect_file sz-repeat a 999\n"
        "reg log_file sz-repeat b 1000\n"  // too long: the default stays
        "reg skin_file sz \"\"\n");
    const Settings& s = run.Dialog().settings;
    // The bytes are little-endian: F4 01 is 0x01F4, which is 500, with the missing upper bytes
    // taken as zero.
    EXPECT_EQ(s.timer_cl, 500);
    EXPECT_EQ(s.timer_graph, 300);
    // 90 01 00 00 is 0x00000190, which is 400. Four bytes are enough; the value need not be stored
    // as a dword.
    EXPECT_EQ(s.timer_text, 400);
    EXPECT_EQ(s.auto_open, 0);
    EXPECT_EQ(s.timer_avg, -1);
    // 999 characters and the terminating zero fill the 1000 bytes exactly, so this is the longest
    // text that loads. One more character, as in log_file, makes 1001 and is refused.
    EXPECT_EQ(s.sound_on_connect_file, std::string(999, 'a'));
    EXPECT_EQ(s.log_file, "Nubo15.log");
    // An empty stored text is still a value: it replaces the default name and is not treated as
    // missing.
    EXPECT_EQ(s.skin_file, "");
    // Nothing is stored for this one, so it shows the default next to the overlaid fields.
    EXPECT_EQ(s.minimize_to_tray, 1);
}

// The flag follows from the read succeeding. In the last case the value exists, but its 1000
// characters and terminator do not fit the 1000-byte query, so it counts as off.
TEST(Settings, RunOnStartupIsWhetherTheAutostartValueCanBeRead) {
    EXPECT_EQ(MainWindowRun("autostart \"/usr/bin/nubo /hide\"").Dialog().settings.run_on_startup, 1);
    EXPECT_EQ(MainWindowRun("").Dialog().settings.run_on_startup, 0);
    EXPECT_EQ(MainWindowRun("regkey HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run Tarvelo sz-repeat x 1000")
                  .Dialog()
                  .settings.run_on_startup,
              0);
}

// The default puts the window topmost, as a plain start shows, and the settings here equal the
// defaults. The missing topmost line therefore comes from the key that failed to open, not from
// the stored 0.
TEST(Settings, AKeyThatCannotBeOpenedLeavesTheDefaultsAndSkipsTheZOrder) {
    MainWindowRun run("reg always_on_top dword 0\nfail reg-create");
    EXPECT_EQ(run.Dialog().settings, Settings{});
    const auto lines = run.TraceLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "0 window topmost"), 0);
    // The window still comes up, from its template.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "0 window show"), 1);
}

// The stored 7 must not be compared with 1; a test for exactly 1 would leave the window out of the
// topmost order.
TEST(Settings, AnyNonzeroAlwaysOnTopIsOn) {
    const ScenarioResult r = RunScript("reg always_on_top dword 7\nstart\n");
    EXPECT_TRUE(r.Has("0 window topmost")) << r.Text();
}

}  // namespace
}  // namespace nubo::test
