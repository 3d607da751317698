#pragma once
// The Logging page: the connection log on or off, its file, and emptying that file on request.
#include <cstdint>
#include <string>

#include "settings/PrefsPage.h"

namespace nubo {

class CPrefsPage4 : public CPrefsPage {
public:
    using CPrefsPage::CPrefsPage;

    bool OnInitDialog(Window& window) override;
    void OnCommand(std::uint32_t id, int code) override;

    std::int32_t advanced_log = 0;
    std::string log_file;

protected:
    void LoadControls() override;
    void SaveControls() override;

private:
    void EnableLogControls();
    CXPButton buttonClearLog;
    CXPButton buttonBrowse;
    void Browse();
    // Empties the file named in the edit box at once, after asking; Cancel later does not undo it.
    void ClearLog();
};

}  // namespace nubo
