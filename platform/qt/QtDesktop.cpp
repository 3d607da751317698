#include "platform/qt/QtDesktop.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/qt/QtWindow.h"

namespace nubo::qt {

void EndProgram(QtDialogHost& dialogs, std::uint32_t exitCommand) {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (dialogs.TopWindow() == nullptr || modal != dialogs.TopWindow()->Widget()) {
            modal->close();
            // The nested loop unwinds first; try again from the outer one.
            QTimer::singleShot(0, qApp, [&dialogs, exitCommand] { EndProgram(dialogs, exitCommand); });
            return;
        }
    }
    if (QtWindow* top = dialogs.TopWindow()) top->Events().OnCommand(exitCommand, 0);
}

}  // namespace nubo::qt
