/*
 * Runs setup, start and later commands as one script, and keeps the window after its modal loop.
 * If loading or setup fails there is no window, and Dialog() must not be called.
 */
#include "tests/support/MainWindowRun.h"

namespace nubo::test {

MainWindowRun::MainWindowRun(std::string_view setup, std::string_view afterStart) {
    const std::string script = std::string(setup) + "\nstart\n" + std::string(afterStart);
    if (scenario_.Load(script) && scenario_.RunSetup()) {
        dialog_ = std::make_unique<CMonitorDlg>(sim_.Ports());
        dialog_->DoModal();
    }
    errorText_ = errors_.str();
}

std::vector<std::string> MainWindowRun::TraceLines() const {
    std::vector<std::string> lines;
    std::istringstream in(trace_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace nubo::test
