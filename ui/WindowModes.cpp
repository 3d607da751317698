// The built-in layouts of the main window: the full view with the graph and the general view.
#include <array>

#include "app/MonitorDlg.h"

namespace nubo {
namespace {

struct Placement {
    int id;
    Rect full;
    Rect general;  // empty width means "same as full"
};

constexpr Rect R(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }

constexpr std::array kLayouts{
    Placement{1, R(187, 154, 75, 24), R(7, 154, 75, 24)},
    Placement{1000, R(187, 187, 75, 24), R(97, 154, 75, 24)},
    Placement{1010, R(187, 220, 75, 24), R(187, 154, 75, 24)},
    Placement{1006, R(105, 40, 157, 13), {}},
    Placement{1005, R(37, 132, 225, 13), {}},
    Placement{1007, R(105, 97, 157, 13), {}},
    Placement{1008, R(7, 40, 90, 9), {}},
    Placement{1011, R(7, 97, 90, 9), {}},
    Placement{1013, R(7, 114, 90, 9), {}},
    Placement{1015, R(7, 79, 255, 13), {}},
    Placement{1016, R(105, 112, 157, 13), {}},
    Placement{1017, R(7, 57, 90, 9), {}},
    Placement{1018, R(105, 55, 157, 13), {}},
    Placement{1019, R(7, 24, 255, 13), {}},
    Placement{1063, R(52, 107, 1, 8), {}},
    Placement{1062, R(52, 66, 1, 8), {}},
    Placement{1061, R(52, 50, 1, 8), {}},
    Placement{1064, R(52, 123, 1, 8), {}},
    Placement{1012, R(7, 8, 255, 13), {}},
};

constexpr Rect kGraphFull = R(9, 154, 171, 90);
constexpr int kWindowWidth = 276;
constexpr int kFullHeight = 278;
constexpr int kGeneralHeight = 213;
constexpr int kTextControls[] = {1006, 1005, 1007, 1015, 1016, 1018, 1019, 1012};

}  // namespace

void CMonitorDlg::ApplyWindowMode(std::int32_t mode) {
    if (window_ == nullptr) return;
    settings.window_mode = mode;
    Controls& items = Items();
    for (int id : kTextControls) items.SetFont(id, uiFont, true);

    const auto layOut = [&](bool full) {
        for (const Placement& p : kLayouts) items.Move(p.id, full || p.general.Width() == 0 ? p.full : p.general, true);
        if (full) {
            items.Move(1002, kGraphFull, true);
            items.Show(1002, true);
        } else {
            items.Show(1002, false);
        }
        const Rect outer = window_->GetWindowRect();
        const int height = full ? kFullHeight : kGeneralHeight;
        window_->MoveWindow(Rect{outer.left, outer.top, outer.left + kWindowWidth, outer.top + height}, true);
        layoutHeight = height;
    };

    // A skin file (mode 2) arrives with the skin reader; until then it falls back to the full view.
    if (mode == 0 || mode == 2) {
        layOut(true);
    } else if (mode == 1) {
        layOut(false);
    }
    RebuildGraphSurfaces();
    if (connected != 0) {
        KillTimers();
        SetTimers();
    }
}

}  // namespace nubo
