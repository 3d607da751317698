#include "platform/qt/QtSurfaceWidget.h"

#include <QPainter>
#include <QPalette>
#include <bit>

namespace nubo::qt {

QImage SurfaceImage(const Surface& surface) {
    const int w = surface.Width();
    const int h = surface.Height();
    if (w <= 0 || h <= 0 || surface.Bits() == nullptr) return {};
    const auto* bytes = reinterpret_cast<const uchar*>(surface.Bits());
    const qsizetype stride = static_cast<qsizetype>(w) * 4;
    if constexpr (std::endian::native == std::endian::little) {
        return QImage(bytes, w, h, stride, QImage::Format_RGBX8888);
    } else {
        // As a 32-bit value the pixel is 0x00BBGGRR: red and blue change places.
        return QImage(bytes, w, h, stride, QImage::Format_RGB32).rgbSwapped();
    }
}

SurfaceWidget::SurfaceWidget(int id, QWidget* parent) : QFrame(parent), id_(id) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
}

void SurfaceWidget::SetEvents(ControlEvents* events) {
    if (events_ == events) return;
    events_ = events;
    update();
}

void SurfaceWidget::Attach(const Surface* surface) {
    if (attached_ == surface) return;
    attached_ = surface;
    // Shown pixels cover the inside: the background need not be filled first.
    setAutoFillBackground(surface == nullptr);
    setAttribute(Qt::WA_OpaquePaintEvent, surface != nullptr);
    update();
}

void SurfaceWidget::Invalidate() {
    update();
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    // The program brings its surface up to date, then the frame and the pixels are shown.
    if (events_ != nullptr) events_->OnPaint(id_);
    QFrame::paintEvent(event);
    if (attached_ == nullptr) return;
    const QImage image = SurfaceImage(*attached_);
    if (image.isNull()) return;
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    if (image.width() < inside.width() || image.height() < inside.height()) painter.fillRect(inside, Qt::white);
    painter.drawImage(inside.topLeft(), image);
}

}  // namespace nubo::qt
