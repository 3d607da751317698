#pragma once
// Every window-side service on Qt, to be joined with the non-window services of a program.
#include "platform/Compose.h"
#include "platform/draw/PixelSurface.h"
#include "platform/qt/QtCommonDialogs.h"
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/QtHotKeys.h"
#include "platform/qt/QtMenus.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtTray.h"

namespace nubo::qt {

struct QtDesktop {
    explicit QtDesktop(Language language) : translations(language), dialogs(language) {}
    QtTranslations translations;
    QtDialogHost dialogs;
    QtMessageBoxes messageBoxes{&dialogs};
    QtCommonDialogs commonDialogs;
    QtTray tray;
    QtHotKeys hotKeys;
    QtMenus menus;
    // Memory surfaces are our own pixels, the same as the simulated platform's.
    draw::PixelSurfaceFactory surfaces;
};

// The desktop half of a Platform.
inline DesktopSet DesktopHalf(QtDesktop& d) {
    return DesktopSet{&d.dialogs, &d.messageBoxes, &d.commonDialogs, &d.tray, &d.hotKeys, &d.menus, &d.surfaces};
}

// Ends the program from outside a dialog: closes open message boxes and menus, then sends the
// innermost window the given command (the main window's Exit).
void EndProgram(QtDialogHost& dialogs, std::uint32_t exitCommand);

}  // namespace nubo::qt
