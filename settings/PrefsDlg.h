#pragma once
// The preferences dialog: a property sheet with the four pages placed over frame 1073, and the
// dialog's own OK, Cancel and Help below it. The sheet has no buttons and no Apply step.
#include <cstdint>
#include <functional>

#include "app/ErrorReporter.h"
#include "platform/DialogEvents.h"
#include "platform/Platform.h"
#include "settings/PrefsPage1.h"
#include "settings/PrefsPage2.h"
#include "settings/PrefsPage3.h"
#include "settings/PrefsPage4.h"

namespace nubo {

inline constexpr int kPrefsDialogId = 154;
inline constexpr int kGeneralPageId = 155;
inline constexpr int kAppearancePageId = 156;
inline constexpr int kTimingsPageId = 157;
inline constexpr int kLoggingPageId = 158;

class CPrefsDlg : public DialogEvents {
public:
    using HelpHandler = std::function<void()>;

    // `showHelp` opens the help file.
    CPrefsDlg(Platform& platform, ErrorReporter& errors, HelpHandler showHelp);
    CPrefsDlg(const CPrefsDlg&) = delete;
    CPrefsDlg& operator=(const CPrefsDlg&) = delete;

    // Runs the dialog modally without a parent window; IDOK or IDCANCEL.
    int DoModal();

    bool OnInitDialog(Window& window) override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(std::uint32_t id, int code) override;
    void OnDestroy() override;
    void DestroyWindow() override {}

    CPrefsPage1 page1;  // General
    CPrefsPage2 page2;  // Appearance
    CPrefsPage3 page3;  // Timings
    CPrefsPage4 page4;  // Logging

private:
    Platform& platform_;
    HelpHandler showHelp_;
    Window* window_ = nullptr;
    PropertySheet* sheet_ = nullptr;  // owned by the dialog's window
    CXPButton buttonOK;
    CXPButton buttonCancel;
    CXPButton buttonHelp;
};

}  // namespace nubo
