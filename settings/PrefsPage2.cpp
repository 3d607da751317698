/*
 * Moves the Appearance page's settings between fields and controls. The window mode has two
 * fields: window_mode is the value copied in, and windowModeChoice follows the radios and is what
 * the preferences command reads back, with -1 for no choice. The skin path is part of the normal
 * exchange, and its controls are enabled only for the mode that loads a skin file.
 */
#include "settings/PrefsPage2.h"

#include "resources/ControlIds.h"

namespace nubo {
namespace {

using namespace ctl::appearance;

// In the order of the window modes 0, 1 and 2.
constexpr int kModeRadios[] = {kFullView, kGeneralView, kFromFile};

}  // namespace

bool CPrefsPage2::OnInitDialog(Window& window) {
    // The first exchange runs while the choice is still -1, so no radio is checked yet.
    CPrefsPage::OnInitDialog(window);
    // Now the choice takes the setting, and the second LoadControls below checks its radio: mode 2
    // checks kFromFile.
    windowModeChoice = window_mode;
    EnableSkinControls(window_mode == 2);
    Items().SetText(kSkinFile, skin_file);
    for (std::size_t i = 0; i < kColorButtons.size(); ++i) colorButtons[i].Attach(window, kColorButtons[i]);
    Bind(buttonBrowse, kSkinBrowse);
    Bind(buttonFont, kSelectFont);
    LoadControls();
    return true;
}

// Refills the controls from the fields on each activation; before the page has a window there is
// nothing to fill.
bool CPrefsPage2::OnSetActive() {
    if (window_ != nullptr) LoadControls();
    return true;
}

void CPrefsPage2::LoadControls() {
    Controls& items = Items();
    items.SetCheck(kAlwaysOnTop, Flag(always_on_top));
    items.SetCheck(kHideUnderMouse, Flag(hide_under_mouse));
    // At most one radio gets checked; a choice outside 0 to 2 checks none.
    for (int i = 0; i < 3; ++i) items.SetCheck(kModeRadios[i], windowModeChoice == i ? 1 : 0);
    items.SetText(kSkinFile, skin_file);
}

void CPrefsPage2::SaveControls() {
    if (window_ == nullptr) return;
    Controls& items = Items();
    always_on_top = items.GetCheck(kAlwaysOnTop);
    hide_under_mouse = items.GetCheck(kHideUnderMouse);
    // Starts from -1 so that a page with no radio checked reports no choice, and OnPreferences
    // then keeps the current mode. With only kGeneralView checked the loop stops at i = 1.
    windowModeChoice = -1;
    for (int i = 0; i < 3; ++i) {
        if (items.GetCheck(kModeRadios[i]) != 0) {
            windowModeChoice = i;
            break;
        }
    }
    // Text typed into the edit is taken over here, even while the edit is disabled by another
    // mode.
    skin_file = items.GetText(kSkinFile);
}

void CPrefsPage2::EnableSkinControls(bool enabled) {
    Items().Enable(kSkinBrowse, enabled);
    Items().Enable(kSkinFile, enabled);
}

void CPrefsPage2::BrowseSkin() {
    FileDialogRequest request;
    request.open = true;
    request.filter = "Nubo skin files (*.skn)|*.skn|All files (*.*)|*.*";
    request.initialPath = "*.skn";
    std::string path;
    if (!platform_.commonDialogs.ChooseFile(nullptr, request, path)) return;
    skin_file = path;
    // Without this the next SaveControls would read the old text from the edit and undo the
    // choice.
    if (window_ != nullptr) Items().SetText(kSkinFile, path);
}

void CPrefsPage2::ChooseFont() {
    // The font is asked for but goes nowhere.
    FontSpec chosen;
    platform_.commonDialogs.ChooseFont(nullptr, FontSpec{}, chosen);
}

void CPrefsPage2::OnCommand(std::uint32_t id, int code) {
    if (code != 0 || window_ == nullptr) return;
    switch (id) {
        case kFromFile:
            // Only the enabled state changes on a radio click; windowModeChoice is updated later
            // by SaveControls.
            EnableSkinControls(true);
            break;
        case kFullView:
        case kGeneralView:
            EnableSkinControls(false);
            break;
        case kSkinBrowse:
            BrowseSkin();
            break;
        case kSelectFont:
            ChooseFont();
            break;
        default:
            // A colour button's click is the button's own.
            for (std::size_t i = 0; i < kColorButtons.size(); ++i) {
                // The colour ids live in an array and cannot be case labels, so they are searched
                // here; an id that matches none is ignored.
                if (static_cast<int>(id) == kColorButtons[i]) colorButtons[i].OnClicked();
            }
            break;
    }
}

}  // namespace nubo
