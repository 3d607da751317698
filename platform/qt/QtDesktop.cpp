#include "platform/qt/QtDesktop.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/WinTypes.h"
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
    // Dialogs above the main window end as Cancel, innermost first; the main window then exits.
    QtWindow* top = dialogs.TopWindow();
    if (top == nullptr) return;
    if (dialogs.Depth() > 1) {
        if (!top->Ended() && !top->Destroyed()) top->Events().OnCommand(IDCANCEL, 0);
        // A dialog that refuses Cancel (a page that keeps the sheet open) is ended all the same.
        if (!top->Ended() && !top->Destroyed()) top->EndDialog(IDCANCEL);
        QTimer::singleShot(0, qApp, [&dialogs, exitCommand] { EndProgram(dialogs, exitCommand); });
        return;
    }
    top->Events().OnCommand(exitCommand, 0);
}

}  // namespace nubo::qt
