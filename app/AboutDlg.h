#pragma once
// The about box: the banner, the program's name and version, the support address and Help.
#include <cstdint>
#include <functional>

#include "controls/XPButton.h"
#include "platform/DialogEvents.h"
#include "platform/Platform.h"

namespace nubo {

inline constexpr int kAboutDialogId = 100;

class CAboutDlg : public DialogEvents {
public:
    using HelpHandler = std::function<void()>;

    CAboutDlg(Platform& platform, HelpHandler showHelp);

    // Runs the box modally without a parent window; nothing comes back and nothing is stored.
    int DoModal();

    bool OnInitDialog(Window& window) override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(std::uint32_t id, int code) override;
    void DestroyWindow() override {}
    void OnDestroy() override { window_ = nullptr; }

private:
    Platform& platform_;
    HelpHandler showHelp_;
    Window* window_ = nullptr;
    CXPButton buttonOK;
    CXPButton buttonHelp;
};

}  // namespace nubo
