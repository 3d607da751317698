#pragma once
// A window of the simulated platform: the visibility and placement rules of the window system,
// a table of control states made from the template, and a trace line per visible change.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DialogEvents.h"
#include "platform/ShowRules.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "resources/Dialogs.h"

namespace nubo::draw {
class WindowComposer;
}

namespace nubo::sim {

class SimWorld;
class SimPropertySheet;

struct SimControl {
    ControlKind kind = ControlKind::Static;
    std::string text;
    Rect rect;
    bool shown = true;
    bool enabled = true;
    int check = 0;
    int barLow = 0;
    int barHigh = 100;
    int barPos = 0;
    Rgb barColor = MakeRgb(0, 0, 128);
    Rgb barBkColor = MakeRgb(255, 255, 255);
    FontSpec font;
    // Drawn by the program.
    ControlEvents* events = nullptr;
    const Surface* attached = nullptr;
    std::shared_ptr<Surface> itemSurface;  // an owner-drawn button's own pixels
    bool dirty = false;
    bool pressed = false;
    bool mouseOver = false;
    std::uint32_t tracking = 0;  // TME_* requested and pending
};

struct SimSystemMenuItem {
    std::uint32_t flags;
    std::uint32_t id;
    std::string text;
};

class SimWindow : public Window, public Controls, private ShowEffects {
public:
    SimWindow(SimWorld& world, const DialogTemplate& dialog, DialogEvents& events, Rect screenRect);
    ~SimWindow() override;

    // --- Window ---
    Controls& Items() override { return *this; }
    void ShowWindow(int cmd) override;
    bool IsIconic() override { return show_.minimized; }
    bool IsVisible() override { return show_.visible; }
    WindowPlacement GetWindowPlacement() override;
    Rect GetWindowRect() override { return rect_; }
    void MoveWindow(const Rect& r) override;
    void SetWindowPos(ZOrder after, int x, int y, int cx, int cy, std::uint32_t flags) override;
    void SetForegroundWindow() override;
    void SetIcon(int iconId) override { icon_ = iconId; }
    bool AppendSystemMenu(std::uint32_t flags, std::uint32_t id, std::string_view text) override;
    void SetTimer(std::uint32_t id, std::uint32_t intervalMs) override;
    void KillTimer(std::uint32_t id) override;
    Rect GetDesktopRect() override;
    Point GetCursorPos() override;
    void EndDialog(int result) override;
    void Destroy() override;

    // --- Controls ---
    void SetText(int id, std::string_view text) override;
    std::string GetText(int id) override;
    void Enable(int id, bool enabled) override;
    bool IsEnabled(int id) override;
    void Show(int id, bool shown) override;
    bool IsShown(int id) override;
    void SetCheck(int id, int state) override;
    int GetCheck(int id) override;
    Rect GetRect(int id) override;
    void Move(int id, const Rect& r) override;
    void SetFont(int id, const FontSpec& font) override;
    void SetBarRange(int id, int low, int high) override;
    void SetBarPos(int id, int pos) override;
    int GetBarPos(int id) override;
    void SetBarColor(int id, Rgb color) override;
    void SetBarBkColor(int id, Rgb color) override;
    void SetSliderRange(int id, int low, int high) override;
    void SetSliderPos(int id, int pos) override;
    int GetSliderPos(int id) override;
    void Refresh() override {}
    void SetControlEvents(int id, ControlEvents* events) override;
    void AttachSurface(int id, const Surface* surface) override;
    void InvalidateControl(int id) override;
    bool TrackMouseEvent(int id, std::uint32_t flags, std::uint32_t hoverMs) override;
    void PressButton(int id) override;
    int GetFocus() override { return focus_; }
    void SetCapture() override;
    void ReleaseCapture() override;
    bool HasCapture() override { return capture_; }

    // --- What the harness needs ---
    DialogEvents& Events() override { return events_; }
    const DialogTemplate& Template() const { return dialog_; }
    bool Destroyed() const { return destroyed_; }
    bool Ended() const { return ended_; }
    int Result() const { return result_; }
    ZOrder Band() const { return band_; }
    const std::vector<SimSystemMenuItem>& SystemMenu() const { return systemMenu_; }
    const std::map<int, SimControl>& ControlTable() const { return controls_; }
    void DeliverTimer(std::uint32_t id);
    // The user's own window actions, as the window manager would perform them.
    void UserMinimize();
    void UserMove(int x, int y);
    // Makes the window visible or not through the position-changing check.
    void TryShow();
    void Dump();
    // The user's mouse and keyboard on a control: the pointer comes to rest over it or leaves it,
    // the left button goes down or up over it, the keyboard focus moves to it.
    void MouseEnter(int id);
    void MouseLeave(int id);
    void MouseDown(int id);
    void MouseUp(int id);
    void FocusControl(int id);
    // Runs every pending repaint, then gives the pixels control `id` shows (nullptr: none); id 0 is
    // the whole client area.
    const Surface* ControlPixels(int id);
    // The whole client area, every control drawn as the real window draws it.
    const Surface* ClientPixels();

    // --- Child property sheet ---
    SimPropertySheet* AttachSheet(std::unique_ptr<SimPropertySheet> sheet);
    SimPropertySheet* Sheet() { return sheet_.get(); }
    // The window whose control `id` the user reaches: the active page when it has that control.
    SimWindow& Route(int id);
    // The user clicks control `id`: a check box toggles, a radio button takes the choice of its
    // group, then the parent hears the command. Disabled or hidden controls ignore the click.
    void Click(int id);
    // How the window names itself in the trace ("window", "page 155").
    void SetTraceName(std::string name) { traceName_ = std::move(name); }

private:
    SimControl* Find(int id);
    void PaintPending();
    Point Centre(const SimControl& c) const;
    void TraceWindow(const std::string& what);
    // Sends WM_WINDOWPOSCHANGING; returns the flags that survive it.
    std::uint32_t PosChanging(std::uint32_t flags) { return nubo::PosChanging(events_, flags); }
    void Changed(ShowChange change) override;

    SimWorld& world_;
    const DialogTemplate& dialog_;
    DialogEvents& events_;
    std::map<int, SimControl> controls_;
    std::vector<SimSystemMenuItem> systemMenu_;
    Rect rect_;
    ZOrder band_ = ZOrder::NoTopMost;
    ShowState show_;
    bool destroyed_ = false;
    bool ended_ = false;
    int result_ = -1;
    int icon_ = 0;
    std::string traceName_ = "window";
    std::unique_ptr<SimPropertySheet> sheet_;
    std::unique_ptr<draw::WindowComposer> composer_;
    int focus_ = 0;
    int buttonCapture_ = 0;  // the pressed button that holds the capture
    bool capture_ = false;
};

}  // namespace nubo::sim
