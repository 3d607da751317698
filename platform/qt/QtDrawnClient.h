#pragma once
// The main window's client area as one drawn surface instead of a widget per control: the
// controls' states, the buttons the program draws (their mouse, hover, capture and focus), and the
// composed pixels handed to the presenter. The dialogs keep their widgets.
#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/draw/WindowComposer.h"
#include "resources/Dialogs.h"

class QPainter;
class QWidget;

namespace nubo::qt {

class DrawnPresenter;

class DrawnClient {
public:
    // `widget` is the window's own widget, whose area the client fills; `clicked` sends a button's command.
    DrawnClient(const DialogTemplate& dialog, QWidget& widget, std::function<void(int id)> clicked);
    ~DrawnClient();
    DrawnClient(const DrawnClient&) = delete;
    DrawnClient& operator=(const DrawnClient&) = delete;

    bool Has(int id) const { return controls_.count(id) != 0; }
    void SetText(int id, std::string_view text);
    std::string GetText(int id) const;
    void Enable(int id, bool enabled);
    bool IsEnabled(int id) const;
    void Show(int id, bool shown);
    bool IsShown(int id) const;
    Rect GetRect(int id) const;
    void Move(int id, const Rect& r);
    void SetFont(int id, const FontSpec& font);
    void SetBarRange(int id, int low, int high);
    void SetBarPos(int id, int pos);
    int GetBarPos(int id) const;
    void SetBarColor(int id, Rgb color);
    void SetBarBkColor(int id, Rgb color);
    void SetControlEvents(int id, ControlEvents* events);
    void AttachSurface(int id, const Surface* surface);
    void InvalidateControl(int id);
    void InvalidateControlRect(int id, const Rect& area);
    void ScrollControl(int id, const Rect& area, int dx);
    bool TrackMouseEvent(int id, std::uint32_t flags, std::uint32_t hoverMs);
    void PressButton(int id);
    int GetFocus() const;
    // The program no longer hears of its controls (the window goes).
    void Detach();

    // The mouse over the client: true when a button takes the event, which the window then does not hear.
    // While the window holds the mouse (`capture`), the moves and releases are the window's unless a
    // pressed button holds it.
    bool MouseMove(QPoint p, bool capture);
    bool MousePress(QPoint p);
    bool MouseRelease(QPoint p, bool capture);
    void MouseLeft();
    // Keys the client takes: Tab and Backtab move the focus among the buttons, Space clicks the focused one.
    bool Key(int key, bool release);
    // The window became active or inactive: the focused button shows it.
    void ActiveChanged();
    // The window's widget was resized.
    void Resized();
    // The window went out of sight (hidden or minimised): its pixels are drawn anew when it shows.
    void Hidden();
    // Whether the window's pixels are kept anywhere, composed or presented (tests).
    bool HoldsPixels() const;
    // The widget's paint of `area` (logical pixels): what waits is drawn, and `area` shown again, on
    // the direct path straight to the window, otherwise through `painter`.
    void Paint(const QRect& area, QPainter* painter);
    // The pixels go to the window directly, past Qt's painting.
    bool PaintsOnScreen();

    // What a control looks like now (nullptr for none), for accessibility and tests.
    const draw::ComposedControl* Composed(int id) const { return composer_.Find(id); }
    const std::vector<int>& Order() const { return composer_.Order(); }
    // Draws what waits and gives the client's pixels (device pixels: Scale() for each logical one).
    const Surface& Pixels();
    // Changes wait to be drawn (as they do while the window is hidden).
    bool Waiting() const { return !composer_.Dirty().empty(); }
    // A button's state flags for its next DrawItem.
    std::uint32_t ItemState(int id) const;
    // How the pixels reach the screen: "xcb" or "backing-store".
    const char* PresentationPath();

private:
    struct Button {
        ControlEvents* events = nullptr;
        std::unique_ptr<Surface> pixels;
        bool dirty = true;
        std::uint32_t drawnState = 0;
        bool pressed = false;
        bool over = false;
        std::uint32_t tracking = 0;  // TME_* requested and pending
        std::unique_ptr<QTimer> hover;
    };
    struct Control {
        ControlKind kind = ControlKind::Static;
        std::uint32_t styles = 0;
        ControlEvents* events = nullptr;  // an owner-drawn control other than a button (the graph)
        bool paint = false;               // its OnPaint is due before the next composition
        std::unique_ptr<Button> button;
    };
    Control* Find(int id);
    const Control* Find(int id) const;
    // Changes the composed state of `id` with `change`; the change is shown at the next paint.
    template <class F>
    void Change(int id, F change);
    void Schedule();
    void WatchLoop();
    void PresentScheduled();
    // What changed since the last composition, in the surface's device pixels.
    draw::ComposedFrame Compose();
    void Present();
    void Redraw(int id, Control& c);
    void SetFocusTo(int id);
    int ButtonAt(QPoint p) const;
    void Enter(int id, QPoint p);
    void Leave(int id);

    QWidget& widget_;
    std::function<void(int)> clicked_;
    FontSpec dialogFont_;
    std::map<int, Control> controls_;
    draw::WindowComposer composer_;
    std::unique_ptr<DrawnPresenter> presenter_;
    // The presentation waiting for the end of the tick goes with the client.
    std::unique_ptr<QObject> context_;
    // The event loop whose waits present what was scheduled.
    QPointer<QAbstractEventDispatcher> watching_;
    int focus_ = 0;
    // Whether the window is active, as of its last activation change: asking Qt costs more than
    // drawing a button, and every button's state is asked each tick.
    bool active_ = false;
    int hot_ = 0;   // the button under the mouse
    int held_ = 0;  // the pressed button that holds the mouse until the release
    bool scheduled_ = false;
    bool detached_ = false;
};

}  // namespace nubo::qt
