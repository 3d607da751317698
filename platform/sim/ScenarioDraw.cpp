// Scenario commands about what the program draws: pictures of controls, single pixels, the mouse
// and keyboard focus on owner-drawn controls, and showing a hidden control. Each reaches the
// control in the top window or, in the preferences, in the active page.
#include <cstdio>

#include "platform/draw/PixelSurface.h"
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"

namespace nubo::sim {
namespace {

SimWindow* Top(Scenario& s) {
    SimWindow* w = s.Sim().world.TopWindow();
    if (w == nullptr) s.Fail("no window is open");
    return w;
}

// The window that holds control `id`: the top window, or the active page of its property sheet.
SimWindow* Holder(Scenario& s, int id) {
    SimWindow* w = Top(s);
    return w == nullptr ? nullptr : &w->Route(id);
}

std::string ColorText(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

}  // namespace

void RegisterDrawCommands(Scenario& scenario) {
    scenario.Register("snapshot", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        const std::string& file = s.Word(w, 2);
        SimWindow* win = Holder(s, id);
        if (win == nullptr || s.Failed()) return;
        const Surface* pixels = win->ControlPixels(id);
        const std::string head = "snapshot " + std::to_string(id);
        if (pixels == nullptr) return s.Sim().world.Trace(head + " none");
        if (!draw::WritePng(*pixels, file)) return s.Sim().world.Trace(head + " failed " + Quote(file));
        s.Sim().world.Trace(head + " " + std::to_string(pixels->Width()) + " " + std::to_string(pixels->Height()) +
                            " " + Quote(file));
    });
    scenario.Register("pixel", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        const int x = static_cast<int>(s.Number(w, 2));
        const int y = static_cast<int>(s.Number(w, 3));
        SimWindow* win = Holder(s, id);
        if (win == nullptr || s.Failed()) return;
        const Surface* pixels = win->ControlPixels(id);
        const std::string head = "pixel " + std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y);
        const Rgb c = pixels == nullptr ? kInvalidColor : pixels->GetPixel(x, y);
        s.Sim().world.Trace(head + " " + (c == kInvalidColor ? std::string("none") : ColorText(c)));
    });
    scenario.Register("mouse", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        const std::string& action = s.Word(w, 2);
        SimWindow* win = Holder(s, id);
        if (win == nullptr || s.Failed()) return;
        if (action == "enter") {
            win->MouseEnter(id);
        } else if (action == "leave") {
            win->MouseLeave(id);
        } else if (action == "down") {
            win->MouseDown(id);
        } else if (action == "up") {
            win->MouseUp(id);
        } else {
            s.Fail("mouse ID enter|leave|down|up");
        }
    });
    scenario.Register("focus", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        if (SimWindow* win = Holder(s, id); win != nullptr && !s.Failed()) win->FocusControl(id);
    });
    // What a skin or another template could do: a control created hidden becomes visible.
    scenario.Register("show", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        if (SimWindow* win = Holder(s, id); win != nullptr && !s.Failed()) win->Show(id, true);
    });
}

}  // namespace nubo::sim
