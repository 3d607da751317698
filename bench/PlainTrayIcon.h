#pragma once
// The tray icon of both Qt counter loops: a plain square, the least a tray program shows.
#include <QIcon>
#include <QPixmap>

namespace nubo::bench {

inline QIcon PlainTrayIcon() {
    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    return QIcon(picture);
}

}  // namespace nubo::bench
