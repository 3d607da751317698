/*
 * Ties the log file controls to the logging checkbox. Browsing only fills the edit box; the fields
 * follow when the page saves or the checkbox is clicked. Clearing acts on the file at once after a
 * Yes, and takes the path standing in the edit box, which may differ from log_file.
 */
#include "settings/PrefsPage4.h"

#include "platform/WinTypes.h"
#include "resources/ControlIds.h"

namespace nubo {
namespace {

using namespace ctl::logging;

}  // namespace

bool CPrefsPage4::OnInitDialog(Window& window) {
    CPrefsPage::OnInitDialog(window);
    Bind(buttonClearLog, kClearLog);
    Bind(buttonBrowse, kBrowse);
    // Works from advanced_log, so that field must be filled before the page opens.
    EnableLogControls();
    return true;
}

void CPrefsPage4::LoadControls() {
    Items().SetCheck(kAdvancedLog, Flag(advanced_log));
    Items().SetText(kLogFile, log_file);
}

void CPrefsPage4::SaveControls() {
    if (window_ == nullptr) return;
    advanced_log = Items().GetCheck(kAdvancedLog);
    log_file = Items().GetText(kLogFile);
}

void CPrefsPage4::EnableLogControls() {
    const bool on = advanced_log != 0;
    Items().Enable(kBrowse, on);
    Items().Enable(kClearLog, on);
    Items().Enable(kLogFile, on);
}

void CPrefsPage4::Browse() {
    FileDialogRequest request;
    request.open = true;
    request.filter = "Log files (*.log)|*.log|All files (*.*)|*.*";
    request.initialPath = "*.log";
    std::string path;
    // A dialog that returns no choice leaves the edit box as it was.
    if (!platform_.commonDialogs.ChooseFile(nullptr, request, path)) return;
    // The field takes it at the page's next save.
    if (window_ != nullptr) Items().SetText(kLogFile, path);
}

void CPrefsPage4::ClearLog() {
    const std::string path = Items().GetText(kLogFile);
    if (errors_.ShowError("Are you shure you want to erase this file:\n" + path, ErrorKind::YesNo) != IDYES) return;
    if (auto error = platform_.files.Truncate(path)) {
        errors_.ShowError(SorryMessage("clear the log file " + path, ":\n" + error->text), ErrorKind::Notice);
    }
}

void CPrefsPage4::OnCommand(std::uint32_t id, int code) {
    if (code != 0 || window_ == nullptr) return;
    switch (id) {
        case kAdvancedLog:
            // The click has changed only the checkbox. Saving first brings its state into
            // advanced_log, which EnableLogControls reads; otherwise the controls would follow the
            // previous state.
            SaveControls();
            EnableLogControls();
            break;
        case kBrowse:
            Browse();
            break;
        case kClearLog:
            ClearLog();
            break;
        default:
            break;
    }
}

}  // namespace nubo
