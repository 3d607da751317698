#include "settings/PrefsDlg.h"

#include "platform/WinTypes.h"
#include "resources/ControlIds.h"

namespace nubo {
namespace {

// The sheet's corner sits this far left of and above the frame's corner.
constexpr int kSheetOffset = 7;

}  // namespace

CPrefsDlg::CPrefsDlg(Platform& platform, ErrorReporter& errors, HelpHandler showHelp)
    : page1(platform, errors),
      page2(platform, errors),
      page3(platform, errors),
      page4(platform, errors),
      platform_(platform),
      showHelp_(std::move(showHelp)) {}

int CPrefsDlg::DoModal() {
    return platform_.dialogs.DoModal(kPrefsDialogId, nullptr, *this);
}

bool CPrefsDlg::OnInitDialog(Window& window) {
    window_ = &window;
    buttonOK.Attach(window.Items(), ctl::prefs::kOk, platform_.surfaces);
    buttonCancel.Attach(window.Items(), ctl::prefs::kCancel, platform_.surfaces);
    buttonHelp.Attach(window.Items(), ctl::prefs::kHelp, platform_.surfaces);
    const SheetPage pages[] = {
        {kGeneralPageId, &page1}, {kAppearancePageId, &page2}, {kTimingsPageId, &page3}, {kLoggingPageId, &page4}};
    sheet_ = platform_.dialogs.CreatePropertySheet(window, pages);
    if (sheet_ != nullptr) {
        const Rect frame = window.Items().GetRect(ctl::prefs::kSheetFrame);
        sheet_->MoveTo(Point{frame.left - kSheetOffset, frame.top - kSheetOffset});
    }
    return true;
}

void CPrefsDlg::OnOK() {
    // The sound paths are read from the General page's edits, whatever their check boxes say.
    if (Window* general = page1.window()) {
        page1.sound_on_connect_file = general->Items().GetText(ctl::general::kConnectFile);
        page1.sound_on_disconnect_file = general->Items().GetText(ctl::general::kDisconnectFile);
    }
    if (window_ != nullptr) window_->EndDialog(IDOK);
}

void CPrefsDlg::OnCancel() {
    if (window_ != nullptr) window_->EndDialog(IDCANCEL);
}

void CPrefsDlg::OnCommand(std::uint32_t id, int code) {
    if (code != 0) return;
    switch (id) {
        case IDOK:
            OnOK();
            break;
        case IDCANCEL:
            OnCancel();
            break;
        case ctl::prefs::kHelp:
            showHelp_();
            break;
        default:
            break;
    }
}

void CPrefsDlg::OnDestroy() {
    // The pages save themselves as the sheet goes with this window.
    sheet_ = nullptr;
    window_ = nullptr;
}

}  // namespace nubo
