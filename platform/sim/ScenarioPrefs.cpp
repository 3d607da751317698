// Scenario commands for dialogs with property sheets and their controls: tabs, edits, sliders.
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimPropertySheet.h"

namespace nubo::sim {
namespace {

// Records a script failure when no window is open. Callers test Failed() as well as the pointer,
// because a window can be open while an earlier word of the same command was bad.
SimWindow* Top(Scenario& s) {
    SimWindow* w = s.Sim().world.TopWindow();
    if (w == nullptr) s.Fail("no window is open");
    return w;
}

// The window holding control `id` that the user can reach, or nullptr (traced) when it cannot be used.
SimWindow* Usable(Scenario& s, const std::string& command, int id) {
    SimWindow* top = Top(s);
    if (top == nullptr || s.Failed()) return nullptr;
    // Enabled and shown are asked of the window that Route returns for this id, and that window is
    // handed back, so the caller acts on the one that was checked. A disabled or hidden control is
    // traced and the script carries on; it does not fail the scenario.
    SimWindow& target = top->Route(id);
    if (!target.IsEnabled(id) || !target.IsShown(id)) {
        s.Sim().world.Trace(command + " " + std::to_string(id) + " ignored");
        return nullptr;
    }
    return &target;
}

}  // namespace

void RegisterPrefsCommands(Scenario& scenario) {
    scenario.Register("tab", [](Scenario& s, const auto& w) {
        const long long n = s.Number(w, 1);
        SimWindow* win = Top(s);
        if (win == nullptr || s.Failed()) return;
        SimPropertySheet* sheet = win->Sheet();
        if (sheet == nullptr) return s.Fail("the top window has no tabs");
        // Tabs are counted from 1 in scripts and from 0 in the sheet: with three pages, "tab 3"
        // activates page 2 and "tab 4" fails. The range check comes before the narrowing cast.
        if (n < 1 || n > sheet->PageCount()) return s.Fail("tab 1.." + std::to_string(sheet->PageCount()));
        sheet->SetActivePage(static_cast<int>(n - 1));
    });
    scenario.Register("dlgclick", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        // Unlike the control commands below, the click goes to the top window itself without the
        // Usable check.
        if (SimWindow* win = Top(s); win != nullptr && !s.Failed()) win->Click(id);
    });
    scenario.Register("pagecommand", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        SimWindow* win = Top(s);
        if (win == nullptr || s.Failed()) return;
        SimPropertySheet* sheet = win->Sheet();
        SimWindow* page = sheet != nullptr ? sheet->ActivePage() : nullptr;
        if (page == nullptr) return s.Fail("the top window shows no page");
        // Hands the command straight to the active page's event handler, so no control is looked
        // up or tested first.
        page->Events().OnCommand(static_cast<std::uint32_t>(id), 0);
    });
    scenario.Register("type", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        const std::string& text = s.Word(w, 2);
        if (s.Failed()) return;
        if (SimWindow* win = Usable(s, "type", id)) win->SetText(id, text);
    });
    scenario.Register("slider", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        const long long pos = s.Number(w, 2);
        if (s.Failed()) return;
        if (SimWindow* win = Usable(s, "slider", id)) win->SetSliderPos(id, static_cast<int>(pos));
    });
    scenario.Register("release", [](Scenario& s, const auto& w) {
        const int id = static_cast<int>(s.Number(w, 1));
        if (s.Failed()) return;
        // Sends just the release event; the position is set separately by the slider command.
        if (SimWindow* win = Usable(s, "release", id)) win->Events().OnSliderReleased(id);
    });
}

}  // namespace nubo::sim
