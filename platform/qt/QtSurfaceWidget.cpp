/*
 * Shows a program-drawn surface in a sunken white frame. Each paint first lets the program draw
 * through OnPaint, then converts the attached surface into shown_ and draws that inside the
 * border. The surface is only pointed to, so it must outlive its attachment.
 */
#include "platform/qt/QtSurfaceWidget.h"

#include <QPainter>
#include <QPalette>

namespace nubo::qt {

void CopySurfacePixels(const Surface& surface, QImage& image) {
    const int w = surface.Width();
    const int h = surface.Height();
    // An empty surface gives a null image, which paintEvent takes as nothing to draw.
    if (w <= 0 || h <= 0 || surface.Bits() == nullptr) {
        image = QImage();
        return;
    }
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32) {
        image = QImage(w, h, QImage::Format_RGB32);
    }
    const Rgb* source = surface.Bits();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const Rgb p = *source++;
            // Swaps red and blue and sets full alpha: 0x00112233 becomes 0xFF332211. The source is
            // read as one unbroken run of w * h pixels.
            row[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
    }
}

QImage SurfaceImage(const Surface& surface) {
    QImage image;
    CopySurfacePixels(surface, image);
    return image;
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
    // Attaching the same surface again does not repaint; new pixels in it need Invalidate.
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
    // Tested after OnPaint, so a surface attached during that call is shown in this same paint.
    if (attached_ == nullptr) return;
    CopySurfacePixels(*attached_, shown_);
    if (shown_.isNull()) return;
    const QImage& image = shown_;
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    // With a surface attached Qt no longer fills the background, so the area a smaller image
    // leaves uncovered is painted here.
    if (image.width() < inside.width() || image.height() < inside.height()) painter.fillRect(inside, Qt::white);
    painter.drawImage(inside.topLeft(), image);
}

}  // namespace nubo::qt
