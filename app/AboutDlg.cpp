#include "app/AboutDlg.h"

#include "app/ErrorReporter.h"
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "resources/DialogTable.h"

namespace nubo {
namespace {

constexpr std::uint32_t kCmdAboutHelp = 1015;

}  // namespace

CAboutDlg::CAboutDlg(Platform& platform, HelpHandler showHelp) : platform_(platform), showHelp_(std::move(showHelp)) {}

int CAboutDlg::DoModal() {
    return platform_.dialogs.DoModal(kAboutDialogId, nullptr, *this);
}

bool CAboutDlg::OnInitDialog(Window& window) {
    window_ = &window;
    buttonOK.Attach(window.Items(), IDOK, platform_.surfaces);
    buttonHelp.Attach(window.Items(), kCmdAboutHelp, platform_.surfaces);
    window.Items().SetText(kAboutAddressId, SupportAddress());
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
    } else if (id == kCmdAboutHelp) {
        // The box stays open.
        showHelp_(window_);
    }
}

void CMonitorDlg::OnAbout() {
    CAboutDlg about(platform_, [this](Window* owner) { ShowHelp(owner); });
    about.DoModal();
}

}  // namespace nubo
