#pragma once
// The Appearance page: the window's layout, the skin file, and the two window-behaviour flags.
#include <array>
#include <cstdint>
#include <string>

#include "controls/ColorButton.h"
#include "settings/PrefsPage.h"

namespace nubo {

class CPrefsPage2 : public CPrefsPage {
public:
    using CPrefsPage::CPrefsPage;

    bool OnInitDialog(Window& window) override;
    bool OnSetActive() override;
    void OnCommand(std::uint32_t id, int code) override;

    // The current mode, copied in only to set the page up.
    std::int32_t window_mode = 0;
    std::int32_t always_on_top = 0;
    std::int32_t hide_under_mouse = 0;
    // 0 full view, 1 general view, 2 from file; -1 while no radio is checked, and until the page
    // has been shown.
    std::int32_t windowModeChoice = -1;
    std::string skin_file;

protected:
    void LoadControls() override;
    void SaveControls() override;

private:
    void EnableSkinControls(bool enabled);
    // The colour buttons of the hidden "Graph colors" group: they draw and pick colours, and
    // nothing reads or stores what they hold.
    std::array<CColorButton, 4> colorButtons{CColorButton(platform_), CColorButton(platform_), CColorButton(platform_),
                                             CColorButton(platform_)};
    CXPButton buttonBrowse;
    CXPButton buttonFont;
    void BrowseSkin();
    void ChooseFont();
};

}  // namespace nubo
