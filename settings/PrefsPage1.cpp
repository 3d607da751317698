/*
 * Moves the General page's settings between its fields and its controls. The check boxes go
 * through LoadControls and SaveControls, while the two sound paths take their own way: they are
 * written to the edits at start and after browsing, and CPrefsDlg::OnOK reads them back. The sound
 * flags also decide which path controls are enabled.
 */
#include "settings/PrefsPage1.h"

#include "resources/ControlIds.h"

namespace nubo {
namespace {

using namespace ctl::general;

}  // namespace

bool CPrefsPage1::OnInitDialog(Window& window) {
    // Has to come first: it sets window_, which Items() and Bind() dereference, and loads the
    // check boxes.
    CPrefsPage::OnInitDialog(window);
    Bind(buttonDisconnectBrowse, kDisconnectBrowse);
    Bind(buttonConnectBrowse, kConnectBrowse);
    Items().SetText(kConnectFile, sound_on_connect_file);
    Items().SetText(kDisconnectFile, sound_on_disconnect_file);
    EnableSoundControls();
    return true;
}

// Flag turns any nonzero setting into 1, so a stored 5 shows as a checked box.
void CPrefsPage1::LoadControls() {
    Controls& items = Items();
    items.SetCheck(kAutoOpen, Flag(auto_open));
    items.SetCheck(kSoundOnConnect, Flag(sound_on_connect));
    items.SetCheck(kSoundOnDisconnect, Flag(sound_on_disconnect));
    items.SetCheck(kMinimizeToTray, Flag(minimize_to_tray));
    items.SetCheck(kRunOnStartup, Flag(run_on_startup));
    items.SetCheck(kAdvancedMenu, Flag(advanced_menu));
}

void CPrefsPage1::SaveControls() {
    // Without a window there is nothing to read, and the fields keep the values copied in.
    if (window_ == nullptr) return;
    Controls& items = Items();
    auto_open = items.GetCheck(kAutoOpen);
    sound_on_connect = items.GetCheck(kSoundOnConnect);
    sound_on_disconnect = items.GetCheck(kSoundOnDisconnect);
    minimize_to_tray = items.GetCheck(kMinimizeToTray);
    run_on_startup = items.GetCheck(kRunOnStartup);
    advanced_menu = items.GetCheck(kAdvancedMenu);
}

// Goes by the fields and not by the boxes, so they must be up to date before the call.
void CPrefsPage1::EnableSoundControls() {
    Controls& items = Items();
    items.Enable(kConnectFile, sound_on_connect != 0);
    items.Enable(kConnectBrowse, sound_on_connect != 0);
    items.Enable(kDisconnectFile, sound_on_disconnect != 0);
    items.Enable(kDisconnectBrowse, sound_on_disconnect != 0);
}

void CPrefsPage1::Browse(int editId, std::string& field) {
    FileDialogRequest request;
    request.open = true;
    request.filter = "Wave files (*.wav)|*.wav|All files (*.*)|*.*";
    request.initialPath = "*.wav";
    std::string path;
    // A cancelled dialog leaves both the field and the edit as they were.
    if (!platform_.commonDialogs.ChooseFile(nullptr, request, path)) return;
    field = path;
    // The edit must follow the field, because OK reads the path from the edit.
    if (window_ != nullptr) Items().SetText(editId, path);
}

void CPrefsPage1::OnCommand(std::uint32_t id, int code) {
    if (code != 0 || window_ == nullptr) return;
    switch (id) {
        case kSoundOnConnect:
        case kSoundOnDisconnect:
            // The click has changed only the box; saving first brings the new state into the
            // fields that EnableSoundControls reads.
            SaveControls();
            EnableSoundControls();
            break;
        case kConnectBrowse:
            Browse(kConnectFile, sound_on_connect_file);
            break;
        case kDisconnectBrowse:
            Browse(kDisconnectFile, sound_on_disconnect_file);
            break;
        default:
            break;
    }
}

}  // namespace nubo
