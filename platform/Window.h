#pragma once
// A live window made from a dialog template: its visibility, placement, timers, system menu and
// its child controls by id. The platform delivers the window's messages to its DialogEvents.
#include <cstdint>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Geometry.h"

namespace nubo {

enum class ZOrder { Top, TopMost, NoTopMost };

struct WindowPlacement {
    int showCmd = 1;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED, ...
};

class Window {
public:
    virtual ~Window() = default;

    virtual Controls& Items() = 0;

    virtual void ShowWindow(int cmd) = 0;
    virtual bool IsIconic() = 0;
    virtual bool IsVisible() = 0;
    virtual WindowPlacement GetWindowPlacement() = 0;
    // Screen rectangle of the outer window.
    virtual Rect GetWindowRect() = 0;
    virtual void MoveWindow(const Rect& r) = 0;
    virtual void SetWindowPos(ZOrder after, int x, int y, int cx, int cy, std::uint32_t flags) = 0;
    virtual void SetForegroundWindow() = 0;
    virtual void SetIcon(int iconId) = 0;

    // Appends an item to the window's system menu; false when the window has none.
    virtual bool AppendSystemMenu(std::uint32_t flags, std::uint32_t id, std::string_view text) = 0;

    // Window timers: a tick reaches DialogEvents::OnTimer. Setting a running id restarts it.
    virtual void SetTimer(std::uint32_t id, std::uint32_t intervalMs) = 0;
    virtual void KillTimer(std::uint32_t id) = 0;

    // The desktop window's rectangle and the cursor, in screen pixels.
    virtual Rect GetDesktopRect() = 0;
    virtual Point GetCursorPos() = 0;

    // Ends a modal run with a result; the platform then destroys the window.
    virtual void EndDialog(int result) = 0;
    // The platform's own destruction of the window; ends its modal run.
    virtual void Destroy() = 0;

    // Mouse capture: while held, every button press and release, also outside, comes to this window.
    virtual void SetCapture() {}
    virtual void ReleaseCapture() {}
    virtual bool HasCapture() { return false; }
    // A point of the client area in screen pixels.
    virtual Point ClientToScreen(Point client) {
        const Rect r = GetWindowRect();
        return Point{r.left + client.x, r.top + client.y};
    }
};

}  // namespace nubo
