/*
 * Copies a resource picture pixel by pixel into a QImage, or draws a simple shape by id when the
 * picture is missing or its data does not fit its size, so callers get an image either way.
 */
#include "platform/qt/Icons.h"

#include <QPainter>

#include "resources/Pictures.h"

namespace nubo::qt {
namespace {

// Tray icons tell the state by colour: off-line gray, connecting amber, on-line green, suspended blue.
QColor StandInColor(int id) {
    switch (id) {
        case 137:
            return QColor(128, 128, 128);
        case 138:
            return QColor(224, 160, 0);
        case 139:
            return QColor(0, 160, 64);
        case 140:
            return QColor(64, 96, 192);
        default:
            return QColor(0, 96, 160);
    }
}

QImage StandIn(int id) {
    if (id == 153) {
        QImage banner(57, 180, QImage::Format_ARGB32);
        banner.fill(QColor(0, 64, 128));
        return banner;
    }
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the corners around the disc have to be cleared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(32, 32, 32), 1));
    painter.setBrush(StandInColor(id));
    // With the one-pixel pen the disc reaches from 1 to 15, which leaves a pixel free on each side
    // of the 16.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return image;
}

}  // namespace

QImage PictureImage(int id) {
    const Picture* picture = FindPicture(id);
    // A 16 by 16 picture needs 256 values; with fewer, the copy below would read past the end.
    if (picture == nullptr || picture->width <= 0 || picture->height <= 0 ||
        picture->argb.size() < static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height)) {
        return StandIn(id);
    }
    QImage image(picture->width, picture->height, QImage::Format_ARGB32);
    for (int y = 0; y < picture->height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture->width; ++x) {
            row[x] = picture->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->width) +
                                   static_cast<std::size_t>(x)];
        }
    }
    return image;
}

QIcon PictureIcon(int id) {
    return QIcon(QPixmap::fromImage(PictureImage(id)));
}

}  // namespace nubo::qt
