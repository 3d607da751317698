/*
 * Shows a modal box that receives its own events. DoModal passes this object to the dialog
 * service, OnInitDialog stores the window, and OnCommand routes OK and Cancel to the methods that
 * end the run through that window. Help goes to a callback instead.
 */
#include "app/AboutDlg.h"

#include "app/ErrorReporter.h"
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "resources/ControlIds.h"

namespace nubo {

CAboutDlg::CAboutDlg(Platform& platform, HelpHandler showHelp) : platform_(platform), showHelp_(std::move(showHelp)) {}

int CAboutDlg::DoModal() {
    return platform_.dialogs.DoModal(kAboutDialogId, nullptr, *this);
}

bool CAboutDlg::OnInitDialog(Window& window) {
    window_ = &window;
    buttonOK.Attach(window.Items(), ctl::about::kOk, platform_.surfaces);
    buttonHelp.Attach(window.Items(), ctl::about::kHelp, platform_.surfaces);
    window.Items().SetText(ctl::about::kAddress, SupportAddress());
    return true;
}

void CAboutDlg::OnOK() {
    if (window_ != nullptr) window_->EndDialog(IDOK);
}

void CAboutDlg::OnCancel() {
    if (window_ != nullptr) window_->EndDialog(IDCANCEL);
}

void CAboutDlg::OnCommand(std::uint32_t id, int code) {
    if (code != 0) return;
    if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    } else if (id == ctl::about::kHelp) {
        // The box stays open.
        showHelp_();
    }
}

void CMonitorDlg::OnAbout() {
    // Capturing `this` holds because the box is a local whose modal run ends before OnAbout
    // returns.
    CAboutDlg about(platform_, [this] { ShowHelp(); });
    about.DoModal();
}

}  // namespace nubo
