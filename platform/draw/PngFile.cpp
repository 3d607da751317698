// PNG output of a surface, for looking at what the program drew.
#include <QImage>
#include <QString>

#include "platform/draw/PixelSurface.h"

namespace nubo::draw {

bool WritePng(const Surface& surface, const std::string& path) {
    if (surface.Width() <= 0 || surface.Height() <= 0) return false;
    QImage image(surface.Width(), surface.Height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const Rgb c = surface.GetPixel(x, y);
            image.setPixel(x, y, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
        }
    }
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace nubo::draw
