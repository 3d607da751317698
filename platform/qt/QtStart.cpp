#include "platform/qt/QtStart.h"

#include <QGuiApplication>

namespace nubo::qt {

void PrepareApplication() {
    // The plain event dispatcher costs less per timer wake-up than the GLib one.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    // The theme named in the environment is loaded first, then the desktop's own when the
    // application takes the desktop's settings; neither is wanted.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QGuiApplication::setDesktopSettingsAware(false);
    // On X11, Qt's shared-memory path waits for the server to finish each put before the next
    // paint: a round trip and a wake-up per paint. Plain puts of the changed rectangles need neither.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace nubo::qt
