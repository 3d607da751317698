#include "platform/qt/SliderWidget.h"

#include <QMouseEvent>
#include <algorithm>

namespace nubo::qt {

SliderWidget::SliderWidget(QWidget* parent, std::function<void()> released)
    : QSlider(Qt::Horizontal, parent), released_(std::move(released)) {
    // A page (a click on the groove, Page Up / Down) is a fifth of the range, a line is one unit.
    QObject::connect(this, &QAbstractSlider::rangeChanged,
                     [this](int low, int high) { setPageStep(std::max(1, (high - low) / 5)); });
}

void SliderWidget::mousePressEvent(QMouseEvent* event) {
    QSlider::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void SliderWidget::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    // The report comes once the position is final, whether the thumb was dragged or the groove paged.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (released_) released_();
}

}  // namespace nubo::qt
