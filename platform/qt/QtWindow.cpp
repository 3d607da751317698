#include "platform/qt/QtWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/WinTypes.h"
#include "platform/draw/PixelSurface.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/Icons.h"
#include "platform/qt/QtDrawnAccessible.h"
#include "platform/qt/QtDrawnClient.h"
#include "platform/qt/QtOwnerDrawButton.h"
#include "platform/qt/QtPropertySheet.h"
#include "platform/qt/QtSurfaceWidget.h"
#include "platform/qt/QtWindowTimers.h"
#include "platform/qt/SliderWidget.h"

namespace nubo::qt {
namespace {

// Notification codes the window sends with OnCommand besides a click (0).
constexpr int kEditChanged = 0x0300;  // EN_CHANGE
constexpr qint64 kEchoMs = 500;
constexpr int kCaptionHit = 2;  // HTCAPTION
// The main window's template: its client area is drawn as one surface.
constexpr int kMainWindowTemplate = 102;

DrawnClient* DrawnClientOf(QWidget* widget) {
    auto* dialog = dynamic_cast<DialogWidget*>(widget);
    return dialog != nullptr ? dialog->Owner().Drawn() : nullptr;
}

Rect ToRect(const QRect& r) {
    return Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}
QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A static shows "&&" as one ampersand and a single "&" not at all (it marks the mnemonic).
QString StaticText(std::string_view text, std::uint32_t styles) {
    QString s = ToQString(text);
    if ((styles & style::NoPrefix) != 0) return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&') out += u'&', ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

// A radio button whose arrow keys move to the next or previous button of its group.
class RadioWidget : public QRadioButton {
public:
    RadioWidget(const QString& text, QWidget* parent, std::function<bool(bool forward)> arrow)
        : QRadioButton(text, parent), arrow_(std::move(arrow)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
        if ((forward || back) && arrow_(forward)) return;
        QRadioButton::keyPressEvent(event);
    }

private:
    std::function<bool(bool forward)> arrow_;
};

Qt::WindowFlags FlagsFor(const DialogTemplate& dialog, bool owned) {
    using namespace dialog_style;
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if ((dialog.styles & Caption) != 0) flags |= Qt::WindowTitleHint;
    if ((dialog.styles & SysMenu) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((dialog.styles & MinimizeBox) != 0) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

}  // namespace

DialogWidget::DialogWidget(QtWindow& owner, QWidget* parent)
    : QWidget(parent), owner_(owner), rightUp_(std::make_unique<QTimer>()) {
    setMouseTracking(true);
    rightUp_->setSingleShot(true);
    QObject::connect(rightUp_.get(), &QTimer::timeout, [this] {
        if (!owner_.Destroyed()) owner_.Events().OnRButtonUp(Point{rightUpAt_.x(), rightUpAt_.y()});
    });
}

DialogWidget::~DialogWidget() = default;

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The caption's close button is the dialog's Cancel; the window ends through the core.
    event->ignore();
    owner_.Events().OnCommand(IDCANCEL, 0);
}

void DialogWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) owner_.WindowStateChanged();
    if (event->type() == QEvent::ActivationChange && owner_.Drawn() != nullptr) owner_.Drawn()->ActiveChanged();
}

void DialogWidget::showEvent(QShowEvent* event) {
    owner_.ShowStaleTexts();
    QWidget::showEvent(event);
}

void DialogWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (owner_.Drawn() != nullptr) owner_.Drawn()->Hidden();
}

void DialogWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    owner_.Moved();
}

void DialogWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton) return;
    // Over a drawn button the press is the button's, unless the window holds the mouse.
    if (owner_.Drawn() != nullptr && !owner_.HasCapture() && owner_.Drawn()->MousePress(p)) return;
    owner_.Events().OnLButtonDown(Point{p.x(), p.y()});
}

void DialogWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        if (owner_.Drawn() != nullptr && owner_.Drawn()->MouseRelease(p, owner_.HasCapture())) return;
        owner_.Events().OnLButtonUp(Point{p.x(), p.y()});
    }
    if (event->button() == Qt::RightButton) {
        if (swallowRightUp_) {
            swallowRightUp_ = false;  // the release of a double click's second press
            return;
        }
        rightUpAt_ = event->position().toPoint();
        rightUp_->start(QApplication::doubleClickInterval());
    }
}

void DialogWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A push button takes a double click as one more press.
    if (event->button() == Qt::LeftButton && owner_.Drawn() != nullptr && !owner_.HasCapture() &&
        owner_.Drawn()->MousePress(p)) {
        return;
    }
    if (event->button() == Qt::LeftButton) owner_.Events().OnLButtonDblClk(Point{p.x(), p.y()});
    if (event->button() == Qt::RightButton) {
        rightUp_->stop();
        swallowRightUp_ = true;
        owner_.Events().OnRButtonDblClk(Point{p.x(), p.y()});
    }
}

void DialogWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Texts, gauges and the graph let the mouse through to the window; a button keeps it.
    if (owner_.Drawn() != nullptr && owner_.Drawn()->MouseMove(p, owner_.HasCapture())) return;
    owner_.Events().OnMouseMove(Point{p.x(), p.y()});
}

void DialogWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // The mouse may come straight onto a button, with no move after it.
    if (owner_.Drawn() != nullptr) owner_.Drawn()->MouseMove(event->position().toPoint(), owner_.HasCapture());
}

void DialogWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (owner_.Drawn() != nullptr) owner_.Drawn()->MouseLeft();
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    DrawnClient* drawn = owner_.Drawn();
    if (drawn == nullptr) return QWidget::paintEvent(event);
    if (drawn->PaintsOnScreen()) return drawn->Paint(event->rect(), nullptr);
    QPainter painter(this);
    drawn->Paint(event->rect(), &painter);
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (owner_.Drawn() != nullptr) owner_.Drawn()->Resized();
}

QPaintEngine* DialogWidget::paintEngine() const {
    // The pixels of a window that paints on screen go to it past Qt's painting.
    if (testAttribute(Qt::WA_PaintOnScreen)) return nullptr;
    return QWidget::paintEngine();
}

bool DialogWidget::focusNextPrevChild(bool next) {
    // A drawn window moves its focus among its own buttons (Tab reaches keyPressEvent).
    if (owner_.Drawn() != nullptr) return false;
    return QWidget::focusNextPrevChild(next);
}

void DialogWidget::keyReleaseEvent(QKeyEvent* event) {
    if (owner_.Drawn() != nullptr && !event->isAutoRepeat() && owner_.Drawn()->Key(event->key(), true)) return;
    QWidget::keyReleaseEvent(event);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (owner_.Drawn() != nullptr && !event->isAutoRepeat() && owner_.Drawn()->Key(key, false)) return;
    if (owner_.IsChild() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        event->ignore();  // a page's window passes the dialog keys on to the dialog holding it
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            owner_.Events().OnCommand(IDOK, 0);
            return;
        case Qt::Key_Escape:
            owner_.Events().OnCommand(IDCANCEL, 0);
            return;
        case Qt::Key_F1:
            owner_.HelpKey();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

QtWindow::QtWindow(const DialogTemplate& dialog, DialogEvents& events, QtWindow* owner)
    : dialog_(dialog), events_(events), owner_(owner), timers_(MakeTimers()) {
    widget_ = std::make_unique<DialogWidget>(*this, owner != nullptr ? owner->Widget() : nullptr);
    widget_->setWindowFlags(FlagsFor(dialog, owner != nullptr));
    if (owner != nullptr) widget_->setWindowModality(Qt::ApplicationModal);
    widget_->setWindowTitle(ToQString(dialog.caption));
    const draw::ResolvedFont chosen = draw::ResolveFont(dialog.fontFace, dialog.fontPoints * 10);
    QFont font(QString::fromStdString(chosen.family));
    font.setPixelSize(chosen.pixels);
    widget_->setFont(font);
    widget_->setFixedSize(DluToPixelsX(dialog.cx), DluToPixelsY(dialog.cy));
    // A top-level window opens in the middle of the screen, an owned one centred on its owner: its
    // frame, taken to be as wide as the owner's, goes there once the window manager has drawn it.
    QRect area = owner != nullptr ? owner->Widget()->frameGeometry() : QRect();
    QSize frame;
    if (owner != nullptr) frame = area.size() - owner->Widget()->size();
    if (area.isEmpty() && QGuiApplication::primaryScreen() != nullptr) {
        area = QGuiApplication::primaryScreen()->availableGeometry();
    }
    if (!area.isEmpty()) {
        const QSize outer = widget_->size() + frame;
        widget_->move(area.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2));
        placeFrame_ = true;
    }
    lastPos_ = ownTarget_ = widget_->pos();
    if (dialog.id == kMainWindowTemplate && owner == nullptr) {
        MakeDrawn();
    } else {
        BuildControls();
    }
}

void QtWindow::MakeDrawn() {
    drawn_ = std::make_unique<DrawnClient>(dialog_, *widget_, [this](int id) { ControlClicked(id); });
    InstallDrawnAccessibility(DrawnClientOf);
    // The window takes the keys its buttons would.
    widget_->setFocusPolicy(Qt::StrongFocus);
    widget_->setAttribute(Qt::WA_OpaquePaintEvent);
}

QtWindow::QtWindow(const DialogTemplate& dialog, DialogEvents& events, QWidget* container, ChildWindow)
    : dialog_(dialog), events_(events), timers_(MakeTimers()), child_(true) {
    widget_ = std::make_unique<DialogWidget>(*this, container);
    // A page shows the dialog face, whatever lies under it in the window holding it.
    widget_->setAutoFillBackground(true);
    widget_->setFixedSize(DluToPixelsX(dialog.cx), DluToPixelsY(dialog.cy));
    widget_->hide();
    lastPos_ = ownTarget_ = widget_->pos();
    BuildControls();
}

std::unique_ptr<WindowTimers> QtWindow::MakeTimers() {
    return std::make_unique<WindowTimers>([this](std::uint32_t id) {
        if (!destroyed_) events_.OnTimer(id);
    });
}

QtWindow::~QtWindow() {
    timers_->KillAll();
    DetachDrawnControls();
}

void QtWindow::BuildControls() {
    int group = 0;
    for (const ControlTemplate& c : dialog_.controls) {
        QWidget* parent = widget_.get();
        QWidget* w = nullptr;
        const QString text = ToQString(c.text);
        const int id = c.id;
        if ((c.styles & style::Group) != 0) ++group;
        switch (c.kind) {
            case ControlKind::Static: {
                auto* label = new QLabel(StaticText(c.text, c.styles), parent);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = label;
                break;
            }
            case ControlKind::Frame:
                w = new FrameWidget(parent);
                break;
            case ControlKind::Picture: {
                auto* label = new QLabel(parent);
                if (c.text.size() > 1 && c.text[0] == '#') {
                    label->setPixmap(QPixmap::fromImage(PictureImage(ToQString(c.text.substr(1)).toInt())));
                }
                w = label;
                break;
            }
            case ControlKind::PushButton: {
                auto* button = new OwnerDrawButton(id, text, parent);
                if ((c.styles & style::DefaultButton) != 0) button->setDefault(true);
                QObject::connect(button, &QPushButton::clicked, [this, id] { ControlClicked(id); });
                w = button;
                break;
            }
            case ControlKind::CheckBox: {
                auto* box = new QCheckBox(text, parent);
                QObject::connect(box, &QCheckBox::clicked, [this, id] { ControlClicked(id); });
                w = box;
                break;
            }
            case ControlKind::RadioButton: {
                auto* radio =
                    new RadioWidget(text, parent, [this, id](bool forward) { return MoveInGroup(id, forward); });
                radio->setAutoExclusive(false);
                QObject::connect(radio, &QRadioButton::clicked, [this, id] {
                    SetCheck(id, 1);
                    ControlClicked(id);
                });
                w = radio;
                break;
            }
            case ControlKind::GroupBox:
                // A group box is a frame drawn under its group: never a target of the mouse.
                w = new QGroupBox(text, parent);
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
                break;
            case ControlKind::Edit: {
                auto* edit = new QLineEdit(text, parent);
                edit->setReadOnly((c.styles & style::ReadOnly) != 0);
                QObject::connect(edit, &QLineEdit::textEdited, [this, id] { events_.OnCommand(id, kEditChanged); });
                w = edit;
                break;
            }
            case ControlKind::Progress:
                w = new BarWidget(parent);
                break;
            case ControlKind::Slider: {
                w = new SliderWidget(parent, [this, id] {
                    if (!destroyed_) events_.OnSliderReleased(id);
                });
                break;
            }
            case ControlKind::Graph:
                w = new SurfaceWidget(id, parent);
                break;
            case ControlKind::Custom:
                w = new QWidget(parent);
                break;
        }
        w->setGeometry(DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.cx), DluToPixelsY(c.cy));
        // A static tall enough for more lines wraps its words, as a left-aligned static does.
        if (auto* label = qobject_cast<QLabel*>(w);
            label != nullptr && c.kind == ControlKind::Static && w->height() >= 2 * w->fontMetrics().lineSpacing()) {
            label->setWordWrap(true);
        }
        w->setObjectName(QStringLiteral("control%1").arg(id));
        if (w->focusPolicy() != Qt::NoFocus) {
            w->setFocusPolicy((c.styles & style::TabStop) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
        }
        // Texts, pictures and frames are transparent to the mouse: its moves over them reach the window
        // (a widget that does not track the mouse drops them instead of passing them on).
        if (c.kind == ControlKind::Static || c.kind == ControlKind::Picture || c.kind == ControlKind::Frame ||
            c.kind == ControlKind::GroupBox) {
            w->setMouseTracking(true);
        }
        w->setEnabled((c.styles & style::Disabled) == 0);
        w->setVisible((c.styles & style::Visible) != 0);
        if (id == kNoId) continue;
        controls_[id] = ControlEntry{c.kind, w, std::string(c.text), c.styles, group};
    }
}

// --- Visibility ---

void QtWindow::ApplyVisible() {
    applying_ = true;
    if (!show_.visible) {
        widget_->hide();
    } else if (show_.minimized) {
        widget_->showMinimized();
    } else {
        widget_->showNormal();
    }
    applying_ = false;
    ownChange_.start();
    if (show_.visible) WatchFrame();
    // As the window system does, a window hears of its place when it is first shown.
    if (show_.visible && !child_ && !shownOnce_) {
        shownOnce_ = true;
        events_.OnMove();
    }
}

void QtWindow::Changed(ShowChange /*change*/) {
    ApplyVisible();
}

void QtWindow::TryShow() {
    if (!destroyed_) TryShowWindow(show_, *this);
}

void QtWindow::ShowWindow(int cmd) {
    if (!destroyed_) ApplyShowCommand(cmd, show_, *this);
}

void QtWindow::WindowStateChanged() {
    if (applying_ || destroyed_) return;
    // Reports right after our own change echo an older state (without a window manager, Qt reads
    // back the state properties it wrote itself); the window keeps the state it was given.
    if (ownChange_.isValid() && ownChange_.elapsed() < kEchoMs) return;
    // The user or the window manager minimised or restored the window.
    const bool minimized = widget_->isMinimized();
    if (minimized == show_.minimized) return;
    // Openbox gives every window an iconify button and iconifies a dialog together with the windows
    // it belongs to. A window without a minimise box, or one that a modal dialog blocks, cannot be
    // minimised: it comes back at once, and openbox brings back the rest of its family with it.
    QWidget* modal = QApplication::activeModalWidget();
    const bool blocked = modal != nullptr && modal != widget_.get();
    if (minimized && ((dialog_.styles & dialog_style::MinimizeBox) == 0 || blocked)) {
        QTimer::singleShot(0, widget_.get(), [widget = widget_.get()] { widget->showNormal(); });
        return;
    }
    show_.minimized = minimized;
    events_.OnSize(minimized ? SIZE_MINIMIZED : SIZE_RESTORED);
}

WindowPlacement QtWindow::GetWindowPlacement() {
    return WindowPlacement{show_.minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL};
}

Rect QtWindow::GetWindowRect() {
    const QRect frame = widget_->frameGeometry();
    const QSize client = widget_->size();
    const QMargins margins = FrameMargins();
    return ToRect(QRect(frame.topLeft(), client.grownBy(margins)));
}

void QtWindow::MoveWindow(const Rect& r) {
    if (destroyed_) return;
    const QRect frame = widget_->frameGeometry();
    const QRect client = widget_->geometry();
    const QMargins margins = FrameMargins();
    const int width = std::max(1, r.Width() - margins.left() - margins.right());
    const int height = std::max(1, r.Height() - margins.top() - margins.bottom());
    outer_ = QSize(r.Width(), r.Height());
    frame_ = margins;
    if (client.width() != width || client.height() != height) widget_->setFixedSize(width, height);
    ownTarget_ = QPoint(r.left, r.top);
    // Before the window manager's frame is known the client lands on the point; the frame is put
    // there again once it is known (KeepOuterSize), so the position read back is the one given.
    if (frame == client) placeFrame_ = true;
    if (frame.topLeft() != ownTarget_) widget_->move(ownTarget_);
    Moved();
}

void QtWindow::Moved() {
    KeepOuterSize();
    if (destroyed_ || widget_->pos() == lastPos_) return;
    if (widget_->pos() != ownTarget_) {
        // The user dragged the window. The window manager shows neither the caption press nor the
        // proposed rectangle, so both are given after the fact: the press where the cursor holds the
        // window now, the rectangle where it is; a rewritten rectangle moves the window there.
        const QPoint cursor = QCursor::pos();
        events_.OnNcLButtonDown(kCaptionHit, Point{cursor.x(), cursor.y()});
        const Rect proposed = GetWindowRect();
        Rect r = proposed;
        events_.OnMoving(r);
        ownTarget_ = QPoint(r.left, r.top);
        if (!(r == proposed)) widget_->move(ownTarget_);
    }
    lastPos_ = widget_->pos();
    events_.OnMove();
}

void QtWindow::SetBand(ZOrder band) {
    if (band_ == band) return;
    band_ = band;
    const bool top = band == ZOrder::TopMost;
    if (widget_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == top) return;
    applying_ = true;
    widget_->setWindowFlag(Qt::WindowStaysOnTopHint, top);
    applying_ = false;
    // Changing the flags may unmap the window; it keeps the visibility it had.
    if (show_.visible && widget_->isHidden()) ApplyVisible();
}

void QtWindow::SetWindowPos(ZOrder after, int x, int y, int cx, int cy, std::uint32_t flags) {
    if (destroyed_) return;
    flags = PosChanging(flags);
    if (after == ZOrder::TopMost || after == ZOrder::NoTopMost) SetBand(after);
    if (after == ZOrder::Top && show_.visible) widget_->raise();
    const Rect current = GetWindowRect();
    Rect target = current;
    if ((flags & SWP_NOMOVE) == 0) target = Rect{x, y, x + current.Width(), y + current.Height()};
    if ((flags & SWP_NOSIZE) == 0) target.right = target.left + cx, target.bottom = target.top + cy;
    if (!(target == current)) MoveWindow(target);
    if ((flags & SWP_SHOWWINDOW) != 0 && !show_.visible) {
        show_.visible = true;
        events_.OnShowWindow(true);
        ApplyVisible();
    }
    if ((flags & SWP_HIDEWINDOW) != 0 && show_.visible) {
        show_.visible = false;
        events_.OnShowWindow(false);
        ApplyVisible();
    }
}

void QtWindow::SetForegroundWindow() {
    if (!show_.visible || destroyed_) return;
    widget_->raise();
    widget_->activateWindow();
}

void QtWindow::SetIcon(int iconId) {
    widget_->setWindowIcon(PictureIcon(iconId));
}

// The window manager's system menu cannot be extended from here.
bool QtWindow::AppendSystemMenu(std::uint32_t /*flags*/, std::uint32_t /*id*/, std::string_view /*text*/) {
    return false;
}

// --- Timers and the modal run ---

void QtWindow::SetTimer(std::uint32_t id, std::uint32_t intervalMs) {
    if (!destroyed_) timers_->Set(id, intervalMs);
}

void QtWindow::KillTimer(std::uint32_t id) {
    timers_->Kill(id);
}

Rect QtWindow::GetDesktopRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? ToRect(screen->geometry()) : Rect{};
}

Point QtWindow::GetCursorPos() {
    const QPoint p = QCursor::pos();
    return Point{p.x(), p.y()};
}

void QtWindow::RunModal() {
    if (ended_ || destroyed_) return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void QtWindow::EndDialog(int result) {
    if (ended_ || destroyed_) return;
    ended_ = true;
    result_ = result;
    if (loop_ != nullptr) loop_->quit();
}

QtPropertySheet* QtWindow::AttachSheet(std::unique_ptr<QtPropertySheet> sheet) {
    sheet_ = std::move(sheet);
    return sheet_.get();
}

void QtWindow::Destroy() {
    if (destroyed_ || destroying_) return;
    // The window hears of its end first, then the pages of its sheet; the controls still exist.
    destroying_ = true;
    events_.OnDestroy();
    if (sheet_ != nullptr) sheet_->DestroyPages();
    destroying_ = false;
    destroyed_ = true;
    show_.visible = false;
    timers_->KillAll();
    widget_->hide();
    if (loop_ != nullptr) loop_->quit();
}

// --- Controls ---

ControlEntry* QtWindow::Find(int id) {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

QWidget* QtWindow::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.widget;
}

bool QtWindow::MoveInGroup(int id, bool forward) {
    ControlEntry* from = Find(id);
    if (from == nullptr) return false;
    // The group's radio buttons in template order; the move wraps around and skips what cannot take it.
    std::vector<int> ring;
    for (const ControlTemplate& c : dialog_.controls) {
        const ControlEntry* e = Find(c.id);
        if (c.id == kNoId || e == nullptr || e->kind != ControlKind::RadioButton || e->group != from->group) continue;
        if (c.id == id || (e->widget->isEnabled() && !e->widget->isHidden())) ring.push_back(c.id);
    }
    if (ring.size() < 2) return false;
    const auto at = static_cast<std::ptrdiff_t>(std::find(ring.begin(), ring.end(), id) - ring.begin());
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    const int to = ring[static_cast<std::size_t>((at + (forward ? 1 : n - 1)) % n)];
    Find(to)->widget->setFocus(Qt::TabFocusReason);
    // An automatic radio button is chosen as the focus reaches it.
    SetCheck(to, 1);
    ControlClicked(to);
    return true;
}

void QtWindow::HelpKey() {
    QtWindow* root = this;
    while (root->owner_ != nullptr) root = root->owner_;
    if (!root->destroyed_) root->events_.OnCommand(ID_HELP, 0);
}

void QtWindow::ControlClicked(int id) {
    if (!destroyed_) events_.OnCommand(static_cast<std::uint32_t>(id), 0);
}

void QtWindow::SetText(int id, std::string_view text) {
    if (drawn_) {
        if (drawn_->GetText(id) == text) return;
        drawn_->SetText(id, text);
        NotifyDrawnTextChanged(*widget_, id);
        return;
    }
    ControlEntry* c = Find(id);
    if (c == nullptr) return;
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
        c->text = std::string(text);
        if (edit->text() != ToQString(text)) edit->setText(ToQString(text));
        return;
    }
    // Only a changed text is worth a repaint, and only a window that shows gets its texts laid out.
    if (c->text == text) return;
    c->text = std::string(text);
    c->stale = true;
    if (widget_->isVisible()) ShowText(*c);
}

void QtWindow::ShowText(ControlEntry& c) {
    c.stale = false;
    if (auto* label = qobject_cast<QLabel*>(c.widget)) {
        if (c.kind == ControlKind::Static) label->setText(StaticText(c.text, c.styles));
    } else if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) {
        button->setText(ToQString(c.text));
    } else if (auto* box = qobject_cast<QGroupBox*>(c.widget)) {
        box->setTitle(ToQString(c.text));
    }
}

void QtWindow::ShowStaleTexts() {
    for (auto& [id, c] : controls_) {
        if (c.stale) ShowText(c);
    }
}

std::string QtWindow::GetText(int id) {
    if (drawn_) return drawn_->GetText(id);
    ControlEntry* c = Find(id);
    if (c == nullptr) return {};
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) return edit->text().toStdString();
    return c->text;
}

void QtWindow::Enable(int id, bool enabled) {
    if (drawn_) return drawn_->Enable(id, enabled);
    if (ControlEntry* c = Find(id)) c->widget->setEnabled(enabled);
}

bool QtWindow::IsEnabled(int id) {
    if (drawn_) return drawn_->IsEnabled(id);
    ControlEntry* c = Find(id);
    return c != nullptr && !c->widget->testAttribute(Qt::WA_Disabled);
}

void QtWindow::Show(int id, bool shown) {
    if (drawn_) return drawn_->Show(id, shown);
    if (ControlEntry* c = Find(id)) c->widget->setVisible(shown);
}

bool QtWindow::IsShown(int id) {
    if (drawn_) return drawn_->IsShown(id);
    ControlEntry* c = Find(id);
    return c != nullptr && !c->widget->isHidden();
}

void QtWindow::SetCheck(int id, int state) {
    ControlEntry* c = Find(id);
    if (c == nullptr) return;
    if (auto* box = qobject_cast<QCheckBox*>(c->widget)) {
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : state != 0 ? Qt::Checked : Qt::Unchecked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(c->widget)) {
        radio->setChecked(state != 0);
        if (state == 0) return;
        for (auto& [otherId, other] : controls_) {
            if (otherId == id || other.group != c->group || other.kind != ControlKind::RadioButton) continue;
            static_cast<QRadioButton*>(other.widget)->setChecked(false);
        }
    }
}

int QtWindow::GetCheck(int id) {
    ControlEntry* c = Find(id);
    if (c == nullptr) return 0;
    if (auto* box = qobject_cast<QCheckBox*>(c->widget)) {
        return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(c->widget)) return radio->isChecked() ? 1 : 0;
    return 0;
}

Rect QtWindow::GetRect(int id) {
    if (drawn_) return drawn_->GetRect(id);
    ControlEntry* c = Find(id);
    return c == nullptr ? Rect{} : ToRect(c->widget->geometry());
}

void QtWindow::Move(int id, const Rect& r) {
    if (drawn_) return drawn_->Move(id, r);
    ControlEntry* c = Find(id);
    if (c != nullptr && c->widget->geometry() != ToQRect(r)) c->widget->setGeometry(ToQRect(r));
}

void QtWindow::SetFont(int id, const FontSpec& font) {
    if (drawn_) return drawn_->SetFont(id, font);
    ControlEntry* c = Find(id);
    if (c == nullptr) return;
    QFont f = c->widget->font();
    if (!font.face.empty()) f.setFamily(ToQString(font.face));
    if (font.tenthsOfPoint > 0) f.setPointSizeF(font.tenthsOfPoint / 10.0);
    if (f != c->widget->font()) c->widget->setFont(f);
}

void QtWindow::SetBarRange(int id, int low, int high) {
    if (drawn_) return drawn_->SetBarRange(id, low, high);
    ControlEntry* c = Find(id);
    if (c == nullptr) return;
    if (auto* bar = dynamic_cast<BarWidget*>(c->widget)) bar->SetRange(low, high);
    if (auto* slider = qobject_cast<QSlider*>(c->widget)) slider->setRange(low, high);
}

void QtWindow::SetBarPos(int id, int pos) {
    if (drawn_) return drawn_->SetBarPos(id, pos);
    ControlEntry* c = Find(id);
    if (c == nullptr) return;
    if (auto* bar = dynamic_cast<BarWidget*>(c->widget)) bar->SetPos(pos);
    if (auto* slider = qobject_cast<QSlider*>(c->widget)) slider->setValue(pos);
}

int QtWindow::GetBarPos(int id) {
    if (drawn_) return drawn_->GetBarPos(id);
    ControlEntry* c = Find(id);
    if (c == nullptr) return 0;
    if (auto* bar = dynamic_cast<BarWidget*>(c->widget)) return bar->Pos();
    if (auto* slider = qobject_cast<QSlider*>(c->widget)) return slider->value();
    return 0;
}

void QtWindow::SetBarColor(int id, Rgb color) {
    if (drawn_) return drawn_->SetBarColor(id, color);
    ControlEntry* c = Find(id);
    if (c == nullptr) return;
    if (auto* bar = dynamic_cast<BarWidget*>(c->widget)) bar->SetColors(ToQColor(color), bar->BackgroundColor());
}

void QtWindow::SetBarBkColor(int id, Rgb color) {
    if (drawn_) return drawn_->SetBarBkColor(id, color);
    ControlEntry* c = Find(id);
    if (c == nullptr) return;
    if (auto* bar = dynamic_cast<BarWidget*>(c->widget)) bar->SetColors(bar->BarColor(), ToQColor(color));
}

}  // namespace nubo::qt
