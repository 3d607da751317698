// The layouts of the main window: the full view with the graph, the general view, and a skin file.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/MonitorDlg.h"
#include "resources/ControlIds.h"
#include "resources/Dialogs.h"
#include "ui/RectMath.h"
#include "ui/SkinFile.h"

namespace nubo {
namespace {

namespace mw = ctl::main_window;

struct Placement {
    int id;
    Rect full;
    Rect general;  // empty width means "same as full"
};

constexpr Rect R(int x, int y, int w, int h) {
    return Rect{x, y, x + w, y + h};
}

constexpr std::array kLayouts{
    Placement{mw::kMinimize, R(187, 154, 75, 24), R(7, 154, 75, 24)},
    Placement{mw::kDisconnect, R(187, 187, 75, 24), R(97, 154, 75, 24)},
    Placement{mw::kPreferences, R(187, 220, 75, 24), R(187, 154, 75, 24)},
    Placement{mw::kReceiveRate, R(105, 40, 157, 13), {}},
    Placement{mw::kConnectSpeed, R(37, 132, 225, 13), {}},
    Placement{mw::kSendRate, R(105, 97, 157, 13), {}},
    Placement{mw::kReceiveBar, R(7, 40, 90, 9), {}},
    Placement{mw::kSendBar, R(7, 97, 90, 9), {}},
    Placement{mw::kSendAverageBar, R(7, 114, 90, 9), {}},
    Placement{mw::kSentTotal, R(7, 79, 255, 13), {}},
    Placement{mw::kSendAverage, R(105, 112, 157, 13), {}},
    Placement{mw::kReceiveAverageBar, R(7, 57, 90, 9), {}},
    Placement{mw::kReceiveAverage, R(105, 55, 157, 13), {}},
    Placement{mw::kReceivedTotal, R(7, 24, 255, 13), {}},
    Placement{mw::kSendBarMark, R(52, 107, 1, 8), {}},
    Placement{mw::kReceiveAverageBarMark, R(52, 66, 1, 8), {}},
    Placement{mw::kReceiveBarMark, R(52, 50, 1, 8), {}},
    Placement{mw::kSendAverageBarMark, R(52, 123, 1, 8), {}},
    Placement{mw::kStatus, R(7, 8, 255, 13), {}},
};

constexpr Rect kGraphFull = R(9, 154, 171, 90);
constexpr int kWindowWidth = 276;
constexpr int kFullHeight = 278;
constexpr int kGeneralHeight = 213;
constexpr int kTextControls[] = {mw::kReceiveRate, mw::kConnectSpeed,   mw::kSendRate,      mw::kSentTotal,
                                 mw::kSendAverage, mw::kReceiveAverage, mw::kReceivedTotal, mw::kStatus};
// 21 records of four numbers take a few hundred bytes; what follows them is never read.
constexpr std::size_t kSkinReadBound = 64 * 1024;

// The control that each of the first 20 skin records places; record 21 is the window.
constexpr std::array<int, kSkinRecordCount - 1> kSkinOrder{
    mw::kMinimize,       mw::kDisconnect,         mw::kGraph,       mw::kReceiveRate,
    mw::kConnectSpeed,   mw::kSendRate,           mw::kReceiveBar,  mw::kSendBar,
    mw::kSendAverageBar, mw::kSentTotal,          mw::kSendAverage, mw::kReceiveAverageBar,
    mw::kReceiveAverage, mw::kReceivedTotal,      mw::kSendBarMark, mw::kReceiveAverageBarMark,
    mw::kReceiveBarMark, mw::kSendAverageBarMark, mw::kPreferences, mw::kStatus};

}  // namespace

bool CMonitorDlg::ApplySkinLayout() {
    const std::optional<std::string> text = platform_.files.ReadText(settings.skin_file, kSkinReadBound);
    if (!text) return false;
    // A malformed record rejects the whole file before any control moves.
    const SkinFile skin = ParseSkinFile(*text);
    if (skin.status == SkinStatus::Malformed) return false;

    Controls& items = Items();
    items.Show(mw::kGraph, true);
    const std::size_t placed = std::min(skin.count, kSkinOrder.size());
    for (std::size_t i = 0; i < placed; ++i) items.Move(kSkinOrder[i], SkinRecordToPixels(skin.records[i]));
    // A file that ends early leaves the window's size and the graph's surfaces as they were.
    if (skin.status != SkinStatus::Complete) return true;

    // The window record gives only the outer size; its x and y are read and not used.
    const SkinRecord& frame = skin.records[kSkinRecordCount - 1];
    const std::int32_t height = DluToPixelsY(frame.height);
    window_->MoveWindow(ResizedAt(window_->GetWindowRect(), DluToPixelsX(frame.width), height));
    layoutHeight = height;
    RebuildGraphSurfaces();
    return true;
}

void CMonitorDlg::ApplyWindowMode(std::int32_t mode) {
    if (window_ == nullptr) return;
    settings.window_mode = mode;
    Controls& items = Items();
    for (int id : kTextControls) items.SetFont(id, uiFont);

    const auto layOut = [&](bool full) {
        for (const Placement& p : kLayouts) items.Move(p.id, full || p.general.Width() == 0 ? p.full : p.general);
        if (full) {
            items.Move(mw::kGraph, kGraphFull);
            items.Show(mw::kGraph, true);
        } else {
            items.Show(mw::kGraph, false);
        }
        const int height = full ? kFullHeight : kGeneralHeight;
        window_->MoveWindow(ResizedAt(window_->GetWindowRect(), kWindowWidth, height));
        layoutHeight = height;
    };

    if (mode == 2) {
        // The skin's own layout ends here; an unreadable or malformed file gives the full view, and
        // window_mode stays 2 so that the file is tried again next time.
        if (ApplySkinLayout()) return;
        layOut(true);
    } else if (mode == 0) {
        layOut(true);
    } else if (mode == 1) {
        layOut(false);
    }
    RebuildGraphSurfaces();
    if (connected) {
        KillTimers();
        SetTimers();
    }
}

}  // namespace nubo
