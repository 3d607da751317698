// The window manager's frame: it becomes known only after the window is first shown, and the
// program's sizes are outer sizes, frame included.
#include <QTimer>

#include "platform/qt/QtWindow.h"

namespace nubo::qt {

void QtWindow::KeepOuterSize() {
    if (destroyed_) return;
    const QRect frame = widget_->frameGeometry();
    const QRect client = widget_->geometry();
    if (placeFrame_ && frame != client) {
        placeFrame_ = false;
        if (frame.topLeft() != ownTarget_) widget_->move(ownTarget_);
    }
    if (outer_.isEmpty()) return;
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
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
