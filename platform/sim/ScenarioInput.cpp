// Scenario commands that act on the running program: time, the user's clicks and keys, and reads.
#include "platform/WinTypes.h"
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"

namespace nubo::sim {
namespace {

// Null means that the failure is already reported, so callers just return.
SimWindow* Top(Scenario& s) {
    SimWindow* w = s.Sim().world.TopWindow();
    if (w == nullptr) s.Fail("no window is open");
    return w;
}

}  // namespace

void RegisterInputCommands(Scenario& scenario) {
    scenario.Register("at", [](Scenario& s, const auto& w) {
        const long long t = s.Number(w, 1);
        if (s.Failed()) return;
        // `at` takes an absolute simulated time and `wait` a span: with the clock at 500, `at 800`
        // and `wait 300` both run until 800. The current time itself is accepted.
        if (t < static_cast<long long>(s.Sim().world.NowMs())) return s.Fail("'at' cannot go back in time");
        s.Sim().world.RunUntil(static_cast<std::uint64_t>(t));
    });
    scenario.Register("wait", [](Scenario& s, const auto& w) {
        const long long d = s.Number(w, 1);
        // After a bad number this second Fail prints nothing, as only the first message gets out;
        // the usage text shows for a negative span.
        if (s.Failed() || d < 0) return s.Fail("wait MS");
        s.Sim().world.RunUntil(s.Sim().world.NowMs() + static_cast<std::uint64_t>(d));
    });
    scenario.Register("click", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        // Route picks the window that holds the control, which may be a page inside the top
        // window. The Failed check matters because a bad number comes back as 0 and would
        // otherwise be clicked as control 0.
        if (SimWindow* win = Top(s); win != nullptr && !s.Failed()) win->Route(id).Click(id);
    });
    scenario.Register("command", [](Scenario& s, const auto& w) {
        const auto id = static_cast<std::uint32_t>(s.Number(w, 1));
        // Unlike a click, this skips Route: the top window's own handler gets the command, whether
        // or not a control has that id.
        if (SimWindow* win = Top(s); win != nullptr && !s.Failed()) win->Events().OnCommand(id, 0);
    });
    scenario.Register("syscommand", [](Scenario& s, const auto& w) {
        const auto id = static_cast<std::uint32_t>(s.Number(w, 1));
        if (SimWindow* win = Top(s); win != nullptr && !s.Failed()) win->Events().OnSysCommand(id);
    });
    scenario.Register("key", [](Scenario& s, const auto& w) {
        const std::string& k = s.Word(w, 1);
        SimWindow* win = Top(s);
        if (win == nullptr || s.Failed()) return;
        if (k == "enter") {
            win->Events().OnOK();
        } else if (k == "escape") {
            win->Events().OnCancel();
        } else {
            s.Fail("key enter|escape");
        }
    });
    scenario.Register("close", [](Scenario& s, const auto&) {
        // The same handler as `key escape`, so closing and cancelling look alike to the program.
        if (SimWindow* win = Top(s)) win->Events().OnCancel();
    });
    scenario.Register("tray", [](Scenario& s, const auto& w) {
        const std::string& b = s.Word(w, 1);
        SimTray& tray = s.Sim().tray;
        if (s.Failed()) return;
        // A missing icon is a result to log, not a script error, so the scenario goes on. It is
        // tested before the button word is judged, so even an unknown button only logs the
        // absence.
        if (!tray.Present()) return s.Sim().world.Trace("tray absent");
        const std::uint32_t message = b == "left"     ? WM_LBUTTONDOWN
                                      : b == "right"  ? WM_RBUTTONDOWN
                                      : b == "middle" ? WM_MBUTTONDOWN
                                                      : 0;
        if (message == 0) return s.Fail("tray left|right|middle");
        // The event goes to the window that owns the icon, whichever window is on top. The cast is
        // unchecked and relies on that owner being a SimWindow.
        static_cast<SimWindow*>(tray.Owner())->Events().OnTrayNotify(tray.Current().id, message);
    });
    scenario.Register("hotkey", [](Scenario& s, const auto&) {
        // Only the hot key with id 1 is looked up, and its holder hears it even when another
        // window is on top. Without a holder the script logs that and goes on.
        Window* holder = s.Sim().hotKeys.Holder(1);
        if (holder == nullptr) return s.Sim().world.Trace("hotkey unclaimed");
        static_cast<SimWindow*>(holder)->Events().OnHotKey(1);
    });
    // The placement commands later wrap this handler: they take their own actions first and pass
    // the rest here, including a `window` without an action, which then fails in Word.
    scenario.Register("window", [](Scenario& s, const auto& w) {
        const std::string& a = s.Word(w, 1);
        SimWindow* win = Top(s);
        if (win == nullptr || s.Failed()) return;
        DialogEvents& e = win->Events();
        // Mouse actions happen wherever an earlier command left the simulated cursor; they take no
        // position of their own.
        const Point cursor = s.Sim().world.cursor;
        if (a == "rclick") {
            e.OnRButtonUp(cursor);
        } else if (a == "rdblclick") {
            e.OnRButtonDblClk(cursor);
        } else if (a == "ldblclick") {
            e.OnLButtonDblClk(cursor);
        } else if (a == "minimize") {
            win->UserMinimize();
        } else if (a == "restore") {
            win->ShowWindow(SW_RESTORE);
        } else if (a == "move") {
            win->UserMove(static_cast<int>(s.Number(w, 2)), static_cast<int>(s.Number(w, 3)));
        } else {
            s.Fail("window rclick|rdblclick|ldblclick|minimize|restore|move X Y");
        }
    });
    scenario.Register("dump", [](Scenario& s, const auto&) {
        if (SimWindow* win = Top(s)) win->Dump();
    });
    scenario.Register("cat", [](Scenario& s, const auto& w) {
        const std::string& path = s.Word(w, 1);
        auto text = s.Sim().files.ReadText(path, std::string::npos);
        s.Sim().world.Trace("file " + Quote(path) + " " + (text ? Quote(*text) : std::string("missing")));
    });
    scenario.Register("regdump", [](Scenario& s, const auto& w) {
        const std::string& path = s.Word(w, 1);
        const std::string& name = s.Word(w, 2);
        if (s.Failed()) return;
        const SimValue* v = s.Sim().registry.Get(path, name);
        if (v == nullptr) return s.Sim().world.Trace("reg " + name + " missing");
        std::string hex;
        // Each byte becomes two lowercase digits, high half first, so the bytes 10 and 255 give
        // 0aff. Fixed width keeps the byte borders readable in the log.
        for (std::uint8_t b : v->data) {
            static const char* digits = "0123456789abcdef";
            hex += digits[b >> 4];
            hex += digits[b & 15];
        }
        s.Sim().world.Trace("reg " + name + " type " + std::to_string(v->type) + " " + hex);
    });
}

}  // namespace nubo::sim
