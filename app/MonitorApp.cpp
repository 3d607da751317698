/*
 * Reads the command line, hands its findings to the main window, runs that window modally and
 * answers the standard Help command when the window passes it on.
 */
#include "app/MonitorApp.h"

#include "app/HelpFile.h"
#include "app/MonitorDlg.h"

namespace nubo {

std::string ExePathFromCommandLine(std::string_view commandLine) {
    if (commandLine.size() < 2) return {};
    // Starts at 1 to step over the opening quote: for "C:\n.exe" in quotes the closing one is at
    // 9, so 8 characters are taken.
    const std::size_t quote = commandLine.find('"', 1);
    if (quote == std::string_view::npos) return {};
    return std::string(commandLine.substr(1, quote - 1));
}

bool IsHideSwitch(std::string_view arguments) {
    constexpr std::string_view kSwitch = "/hide";
    if (arguments.size() != kSwitch.size()) return false;
    for (std::size_t i = 0; i < kSwitch.size(); ++i) {
        char c = arguments[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kSwitch[i]) return false;
    }
    return true;
}

bool CMonitorApp::InitInstance() {
    const std::string exePath = ExePathFromCommandLine(platform_.system.CommandLine());
    CMonitorDlg dialog(platform_);
    if (IsHideSwitch(platform_.system.Arguments())) dialog.startHidden = true;
    // Set before DoModal, since the window's start-up runs inside that call.
    dialog.exePath = exePath;
    dialog.RouteUnhandledCommandsTo(this);
    dialog.DoModal();
    return false;
}

bool CMonitorApp::OnCmdMsg(std::uint32_t id, int code) {
    if (code != 0 || id != kCmdStandardHelp) return false;
    platform_.help.DisplayTopic(kHelpFile);
    return true;
}

}  // namespace nubo
