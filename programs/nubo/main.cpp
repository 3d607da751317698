// nubo: the dial-up link monitor on the Linux services and the Qt desktop.
// Command line: one optional argument, "/hide" (any letter case), which starts with the tray icon only.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/MonitorApp.h"
#include "app/MonitorDlg.h"
#include "platform/linux/LinuxServices.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtStart.h"
#include "platform/qt/QuitSignals.h"

namespace {

bool HaveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HaveDisplay()) {
        std::fputs(
            "nubo: no display to show the window on (DISPLAY is not set).\n"
            "Run it on your desktop, or under a virtual display:\n"
            "  Xvfb :5 -screen 0 1024x768x24 & DISPLAY=:5 nubo\n",
            stderr);
        return 1;
    }
    // The services read the command line as the user gave it; Qt takes its own options out of argv.
    std::vector<std::string> original(argv, argv + argc);
    std::vector<char*> originalArgv;
    for (std::string& a : original) originalArgv.push_back(a.data());
    originalArgv.push_back(nullptr);
    auto services = nubo::linux_platform::MakeLinuxServices(argc, originalArgv.data());

    nubo::qt::PrepareApplication();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("nubo"));

    nubo::qt::QtDesktop desktop(services->system().UserLanguage());
    services->SetMessageBoxes(desktop.messageBoxes);
    nubo::Platform ports =
        nubo::JoinPlatform(nubo::linux_platform::ServiceHalf(*services), nubo::qt::DesktopHalf(desktop));
    nubo::qt::EndProgramOnSignals(desktop.dialogs, nubo::kCmdExit);
    nubo::CMonitorApp monitor(ports);
    monitor.InitInstance();
    return 0;
}
