// Scenario commands for the window's placement: caption presses, drags and mouse moves as the
// window system delivers them, and host files copied into the simulated file system.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"

namespace nubo::sim {
namespace {

constexpr int kHitCaption = 2;  // HTCAPTION

int Int(Scenario& s, const std::vector<std::string>& w, std::size_t index) {
    return static_cast<int>(s.Number(w, index));
}

// One step of the window system's move loop: the cursor goes to `to`, the window is offered the
// rectangle moved along with it, and takes whatever the handler leaves there.
void Drag(SimWorld& world, SimWindow& window, Point to) {
    const Point from = world.cursor;
    world.cursor = to;
    const Rect r = window.GetWindowRect();
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    Rect proposed{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    window.Events().OnMoving(proposed);
    window.MoveWindow(proposed);
}

bool PlacementCommand(Scenario& s, SimWindow& win, const std::vector<std::string>& w) {
    const std::string& action = w[1];
    SimWorld& world = s.Sim().world;
    if (action == "press-caption") {
        const Point at{Int(s, w, 2), Int(s, w, 3)};
        if (s.Failed()) return true;
        world.cursor = at;
        win.Events().OnNcLButtonDown(kHitCaption, at);
    } else if (action == "press-nc") {
        const int hit = Int(s, w, 2);
        const Point at{Int(s, w, 3), Int(s, w, 4)};
        if (s.Failed()) return true;
        world.cursor = at;
        win.Events().OnNcLButtonDown(hit, at);
    } else if (action == "drag") {
        const Point to{Int(s, w, 2), Int(s, w, 3)};
        if (!s.Failed()) Drag(world, win, to);
    } else if (action == "mousemove") {
        const Point client{Int(s, w, 2), Int(s, w, 3)};
        if (!s.Failed()) win.Events().OnMouseMove(client);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void RegisterPlacementCommands(Scenario& scenario) {
    const Scenario::Handler* existing = scenario.Find("window");
    Scenario::Handler others = existing != nullptr ? *existing : Scenario::Handler();
    scenario.Register("window", [others](Scenario& s, const std::vector<std::string>& w) {
        if (w.size() > 1) {
            SimWindow* win = s.Sim().world.TopWindow();
            if (win == nullptr) return s.Fail("no window is open");
            if (PlacementCommand(s, *win, w)) return;
        }
        if (others) return others(s, w);
        s.Fail("window press-caption X Y|press-nc CODE X Y|drag X Y|mousemove X Y");
    });

    scenario.Register("file-from", [](Scenario& s, const std::vector<std::string>& w) {
        const std::string& path = s.Word(w, 1);
        const std::string& host = s.Word(w, 2);
        if (s.Failed()) return;
        std::filesystem::path source(host);
        if (source.is_relative() && !s.Folder().empty()) source = std::filesystem::path(s.Folder()) / source;
        std::ifstream in(source, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (!in) return s.Fail("cannot read " + source.string());
        s.Sim().files.files[path] = text.str();
    });
}

}  // namespace nubo::sim
