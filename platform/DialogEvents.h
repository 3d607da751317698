#pragma once
// What a dialog window hears from the platform. Every handler has a default that does what the
// window system does by default, so a dialog overrides only what it handles.
#include <cstdint>
#include <span>

#include "platform/Geometry.h"

namespace nubo {

class Window;

struct WindowPosChange {
    std::uint32_t flags = 0;  // SWP_*
};

class DialogEvents {
public:
    virtual ~DialogEvents() = default;

    // The window and its controls exist. Returning false is the same as returning true here;
    // a dialog ends itself through Window::Destroy or EndDialog.
    virtual bool OnInitDialog(Window& window) = 0;
    // Ends the dialog for good: the platform calls it after Cancel; a dialog may call it itself.
    virtual void DestroyWindow() = 0;

    virtual void OnTimer(std::uint32_t /*id*/) {}
    // A command from a button or a menu (notification code 0) or another routing call.
    virtual void OnCommand(std::uint32_t /*id*/, int /*code*/) {}
    virtual void OnSysCommand(std::uint32_t /*cmd*/) {}
    virtual void OnOK() {}
    virtual void OnCancel() {}
    virtual void OnSize(std::uint32_t /*type*/) {}
    // The window has just become visible or hidden (IsVisible tells which); the platform calls it
    // before it makes the change real, so a window about to show can bring its contents up to date.
    virtual void OnShowWindow(bool /*shown*/) {}
    // Someone reads the window's texts or pixels whatever its visibility (a test's dump or snapshot):
    // a window that keeps its drawing while nobody sees it brings its contents up to date first.
    virtual void OnContentsRead() {}
    virtual void OnWindowPosChanging(WindowPosChange& /*change*/) {}
    virtual void OnMove() {}
    virtual void OnMoving(Rect& /*proposed*/) {}
    virtual void OnNcLButtonDown(int /*hitTest*/, Point /*screen*/) {}
    virtual void OnMouseMove(Point /*client*/) {}
    virtual void OnLButtonDown(Point /*client*/) {}
    virtual void OnLButtonUp(Point /*client*/) {}
    virtual void OnRButtonUp(Point /*client*/) {}
    virtual void OnRButtonDblClk(Point /*client*/) {}
    virtual void OnLButtonDblClk(Point /*client*/) {}
    virtual void OnPaint() {}
    virtual void OnTrayNotify(std::uint32_t /*iconId*/, std::uint32_t /*mouseMessage*/) {}
    virtual void OnHotKey(int /*id*/) {}

    // Slider `id` let go of the mouse after a drag or a click (NM_RELEASEDCAPTURE); keyboard moves
    // send nothing.
    virtual void OnSliderReleased(int /*id*/) {}
    // The window is being destroyed (WM_DESTROY); its controls still exist.
    virtual void OnDestroy() {}

    // For the pages of a property sheet: the page becomes the active one (after its OnInitDialog the
    // first time); the page stops being the active one, and may refuse by returning false.
    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return true; }
};

// One page of a property sheet: its template (whose caption is the tab's text) and its handler.
struct SheetPage {
    int templateId = 0;
    DialogEvents* events = nullptr;
};

// A property sheet living as a child of a dialog: tabs and a page area, no buttons of its own. The
// keyboard moves between its controls and its parent's. A page window is created when its tab is
// first selected (the first page at once) and destroyed with the parent window, each page hearing
// OnDestroy; a page whose tab is never selected never gets a window.
class PropertySheet {
public:
    virtual ~PropertySheet() = default;
    // The sheet's rectangle in its parent's client coordinates, in pixels.
    virtual Rect GetRect() = 0;
    // Moves the sheet's top-left corner, without resizing, reordering or activating it.
    virtual void MoveTo(Point clientTopLeft) = 0;
    virtual int GetActiveIndex() = 0;
    // Selects a tab as the user would: the active page's OnKillActive first (false keeps it), then
    // the new page's window is created if needed and it hears OnSetActive. False when refused.
    virtual bool SetActivePage(int index) = 0;
    // The window of page `index`, or nullptr while it has none.
    virtual Window* PageWindow(int index) = 0;
};

// Runs dialogs made from the templates in resources/.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Creates the window of template `templateId` owned by `owner` (none for a top-level one),
    // calls OnInitDialog, and runs it modally until it ends. Returns the EndDialog result,
    // or -1 when the window was destroyed without one.
    virtual int DoModal(int templateId, Window* owner, DialogEvents& events) = 0;
    // Creates a visible property sheet with `pages` as a child of `parent`, sized for the largest
    // page, its top-left corner at the parent's client origin. The parent's window owns it: it lives
    // until that window is destroyed. nullptr when the platform cannot make one.
    virtual PropertySheet* CreatePropertySheet(Window& /*parent*/, std::span<const SheetPage> /*pages*/) {
        return nullptr;
    }
};

}  // namespace nubo
