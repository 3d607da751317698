#pragma once
// What a dialog window hears from the platform. Every handler has a default that does what the
// window system does by default, so a dialog overrides only what it handles.
#include <cstdint>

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
};

// Runs dialogs made from the templates in resources/.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Creates the window of template `templateId` owned by `owner` (none for a top-level one),
    // calls OnInitDialog, and runs it modally until it ends. Returns the EndDialog result,
    // or -1 when the window was destroyed without one.
    virtual int DoModal(int templateId, Window* owner, DialogEvents& events) = 0;
};

}  // namespace nubo
