// The window manager's frame: it becomes known only after the window is first shown, and the
// program's sizes are outer sizes, frame included.
#include <QTimer>

#include "platform/qt/QtWindow.h"

namespace nubo::qt {

QMargins QtWindow::FrameMargins() const {
    const QRect frame = widget_->frameGeometry();
    const QRect client = widget_->geometry();
    // The window manager draws its frame in device pixels, the same at any scale; the outer sizes
    // the program gives are made for the frame as it is at unit scale, so the frame counts at that
    // size and the client keeps its own.
    const qreal scale = widget_->devicePixelRatioF();
    const auto unit = [scale](int logical) { return static_cast<int>(logical * scale + 0.5); };
    return QMargins(unit(client.left() - frame.left()), unit(client.top() - frame.top()),
                    unit(frame.right() - client.right()), unit(frame.bottom() - client.bottom()));
}

void QtWindow::KeepOuterSize() {
    if (destroyed_) return;
    if (placeFrame_ && widget_->frameGeometry() != widget_->geometry()) {
        placeFrame_ = false;
        if (widget_->frameGeometry().topLeft() != ownTarget_) widget_->move(ownTarget_);
    }
    if (outer_.isEmpty()) return;
    const QRect client = widget_->geometry();
    const QMargins margins = FrameMargins();
    if (margins == frame_) return;
    frame_ = margins;
    const QSize inside(std::max(1, outer_.width() - margins.left() - margins.right()),
                       std::max(1, outer_.height() - margins.top() - margins.bottom()));
    if (client.size() != inside) widget_->setFixedSize(inside);
}

void QtWindow::WatchFrame() {
    constexpr int kLookMs = 100;
    constexpr int kLooks = 20;
    if (!frameWatch_) {
        frameWatch_ = std::make_unique<QTimer>();
        QObject::connect(frameWatch_.get(), &QTimer::timeout, [this] {
            KeepOuterSize();
            if (--frameLooks_ <= 0) frameWatch_->stop();
        });
    }
    frameLooks_ = kLooks;
    frameWatch_->start(kLookMs);
}

}  // namespace nubo::qt
