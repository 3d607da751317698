#pragma once
// The General page: behaviour on (dis)connect, sounds, tray, autostart, the extended menu.
#include <cstdint>
#include <string>

#include "settings/PrefsPage.h"

namespace nubo {

class CPrefsPage1 : public CPrefsPage {
public:
    using CPrefsPage::CPrefsPage;

    bool OnInitDialog(Window& window) override;
    void OnCommand(std::uint32_t id, int code) override;

    // The edits are not exchanged: the page fills them, the dialog reads them back on OK.
    std::string sound_on_connect_file;
    std::string sound_on_disconnect_file;
    std::int32_t auto_open = 0;
    std::int32_t sound_on_connect = 0;
    std::int32_t sound_on_disconnect = 0;
    std::int32_t minimize_to_tray = 0;
    std::int32_t run_on_startup = 0;
    std::int32_t advanced_menu = 0;

protected:
    void LoadControls() override;
    void SaveControls() override;

private:
    void EnableSoundControls();
    CXPButton buttonDisconnectBrowse;
    CXPButton buttonConnectBrowse;
    void Browse(int editId, std::string& field);
};

}  // namespace nubo
