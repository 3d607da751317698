#include "platform/qt/ControlWidgets.h"

#include <QPainter>
#include <QPalette>

namespace nubo::qt {

QColor ToQColor(Rgb color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

BarWidget::BarWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int BarWidget::FilledWidth() const {
    if (high_ <= low_ || pos_ <= low_) return 0;
    const long long span = static_cast<long long>(high_) - low_;
    const long long done = static_cast<long long>(std::min(pos_, high_)) - low_;
    return static_cast<int>(done * width() / span);
}

void BarWidget::SetRange(int low, int high) {
    low_ = low;
    high_ = high;
    if (FilledWidth() != painted_) update();
}

void BarWidget::SetPos(int pos) {
    pos_ = pos;
    // Only a change of the filled width is worth a repaint.
    if (FilledWidth() != painted_) update();
}

void BarWidget::SetColors(QColor bar, QColor background) {
    if (bar == bar_ && background == background_) return;
    bar_ = bar;
    background_ = background;
    update();
}

void BarWidget::resizeEvent(QResizeEvent* /*event*/) {
    painted_ = -1;
}

void BarWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int filled = FilledWidth();
    painter.fillRect(0, 0, width(), height(), background_);
    if (filled > 0) painter.fillRect(0, 0, filled, height(), bar_);
    painted_ = filled;
}

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) {}

void FrameWidget::paintEvent(QPaintEvent* /*event*/) {
    // A frame is its one-pixel outline; inside, the face of what holds it shows (a tick mark one or two
    // pixels wide is all outline).
    QPainter painter(this);
    const QColor grey(128, 128, 128);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, grey);
    painter.fillRect(0, h - 1, w, 1, grey);
    painter.fillRect(0, 0, 1, h, grey);
    painter.fillRect(w - 1, 0, 1, h, grey);
}

}  // namespace nubo::qt
