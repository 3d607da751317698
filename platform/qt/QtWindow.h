#pragma once
// A live window made from a dialog template with real Qt widgets: the window system's visibility
// rules (every attempt to become visible passes OnWindowPosChanging first), placement, z-order band,
// timers per id and the child controls by id.
#include <QElapsedTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DialogEvents.h"
#include "platform/ShowRules.h"
#include "platform/Window.h"
#include "resources/Dialogs.h"

class QEventLoop;
class QTimer;

namespace nubo::qt {

class QtWindow;
class QtPropertySheet;
class DrawnClient;
class WindowTimers;

// Tag of the constructor that makes a child window (a property page) inside a container widget.
struct ChildWindow {};

// The top-level widget: hands the window manager's and the mouse's events to its QtWindow.
class DialogWidget : public QWidget {
public:
    DialogWidget(QtWindow& owner, QWidget* parent);
    ~DialogWidget() override;
    QtWindow& Owner() const { return owner_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A drawn window's own painting, keys and mouse leaving.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QPaintEngine* paintEngine() const override;

private:
    QtWindow& owner_;
    // A right click is told only once no second click can follow within the desktop's double-click
    // interval: its menu would otherwise take the second click away from the window.
    std::unique_ptr<QTimer> rightUp_;
    QPoint rightUpAt_;
    bool swallowRightUp_ = false;
};

struct ControlEntry {
    ControlKind kind = ControlKind::Static;
    QWidget* widget = nullptr;
    std::string text;
    std::uint32_t styles = 0;
    int group = 0;       // radio buttons of one group exclude each other
    bool stale = false;  // `text` is newer than the widget's: it was set while the window was hidden
};

class QtWindow : public Window, public Controls, private ShowEffects {
public:
    QtWindow(const DialogTemplate& dialog, DialogEvents& events, QtWindow* owner);
    QtWindow(const DialogTemplate& dialog, DialogEvents& events, QWidget* container, ChildWindow);
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    // --- Window ---
    Controls& Items() override { return *this; }
    void ShowWindow(int cmd) override;
    bool IsIconic() override { return show_.minimized; }
    bool IsVisible() override { return show_.visible; }
    WindowPlacement GetWindowPlacement() override;
    Rect GetWindowRect() override;
    void MoveWindow(const Rect& r) override;
    void SetWindowPos(ZOrder after, int x, int y, int cx, int cy, std::uint32_t flags) override;
    void SetForegroundWindow() override;
    void SetIcon(int iconId) override;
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
    void Refresh() override {}
    // Controls drawn by the program (QtWindowDrawn.cpp).
    void SetControlEvents(int id, ControlEvents* events) override;
    void AttachSurface(int id, const Surface* surface) override;
    void InvalidateControl(int id) override;
    void InvalidateControlRect(int id, const Rect& area) override;
    void ScrollControl(int id, const Rect& area, int dx) override;
    bool TrackMouseEvent(int id, std::uint32_t flags, std::uint32_t hoverMs) override;
    void PressButton(int id) override;
    int GetFocus() override;
    void SetCapture() override;
    void ReleaseCapture() override;
    bool HasCapture() override { return capture_; }

    // --- For the host, the other Qt services and tests ---
    DialogEvents& Events() override { return events_; }
    const DialogTemplate& Template() const { return dialog_; }
    QWidget* Widget() const { return widget_.get(); }
    // The widget of control `id`; a drawn window has none.
    QWidget* Control(int id) const;
    // The main window's client area drawn as one surface (nullptr: a window of widgets).
    DrawnClient* Drawn() const { return drawn_.get(); }
    bool Destroyed() const { return destroyed_; }
    // The window's own event loop runs (its initialisation is over).
    bool Running() const { return loop_ != nullptr; }
    bool Ended() const { return ended_; }
    int Result() const { return result_; }
    ZOrder Band() const { return band_; }
    // Becomes visible unless the position-changing check refuses it.
    void TryShow();
    // Runs the window's own event loop until it ends or is destroyed.
    void RunModal();
    // A child window (a page) leaves the dialog keys to the window holding it.
    bool IsChild() const { return child_; }
    // The property sheet living in this window, destroyed with it.
    QtPropertySheet* AttachSheet(std::unique_ptr<QtPropertySheet> sheet);
    QtPropertySheet* Sheet() const { return sheet_.get(); }

    // What the widget reports.
    void WindowStateChanged();
    void Moved();
    void ControlClicked(int id);
    // F1: the application's Help command goes to the window that owns every other, the main window,
    // whose unhandled commands reach the application.
    void HelpKey();
    // The texts set while the window was hidden reach their widgets, before the window is painted.
    void ShowStaleTexts();
    // An arrow key on radio button `id` moves to the next (or previous) button of its group and
    // chooses it; false when the group has no other button.
    bool MoveInGroup(int id, bool forward);

private:
    ControlEntry* Find(int id);
    std::uint32_t PosChanging(std::uint32_t flags) { return nubo::PosChanging(events_, flags); }
    void Changed(ShowChange change) override;
    void BuildControls();
    void MakeDrawn();
    void ShowText(ControlEntry& c);
    void ApplyVisible();
    void SetBand(ZOrder band);
    // Keeps the outer size the window was given once the window manager's frame is known or changes
    // (QtWindowFrame.cpp).
    void KeepOuterSize();
    // The frame's widths as the outer sizes count them.
    QMargins FrameMargins() const;
    // The widgets' last events (a focus leaving as they go) no longer reach the program's controls.
    void DetachDrawnControls();
    // The frame's widths arrive a while after the window is shown: they are looked at for a moment.
    void WatchFrame();
    std::unique_ptr<WindowTimers> MakeTimers();

    const DialogTemplate& dialog_;
    DialogEvents& events_;
    QtWindow* owner_ = nullptr;  // the window this one belongs to, none for the main window and pages
    std::unique_ptr<DialogWidget> widget_;
    std::map<int, ControlEntry> controls_;
    std::unique_ptr<WindowTimers> timers_;
    QEventLoop* loop_ = nullptr;
    ZOrder band_ = ZOrder::NoTopMost;
    QPoint lastPos_;
    QPoint ownTarget_;         // where this object itself last put the window
    QSize outer_;              // the outer size, frame included, last given by MoveWindow (empty: the template's)
    QMargins frame_;           // the frame's widths when the outer size was last applied
    bool placeFrame_ = false;  // ownTarget_ was given before the frame was known
    bool shownOnce_ = false;
    std::unique_ptr<QTimer> frameWatch_;
    int frameLooks_ = 0;
    QElapsedTimer ownChange_;
    ShowState show_;
    bool destroyed_ = false;
    bool ended_ = false;
    bool applying_ = false;
    bool capture_ = false;  // the window state is being changed by this object itself
    int result_ = -1;
    int defaultButton_ = 0;
    bool child_ = false;
    bool destroying_ = false;
    std::unique_ptr<DrawnClient> drawn_;
    // Declared last: the sheet's widgets go before this window's own.
    std::unique_ptr<QtPropertySheet> sheet_;
};

}  // namespace nubo::qt
