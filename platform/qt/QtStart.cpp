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
}

}  // namespace nubo::qt
