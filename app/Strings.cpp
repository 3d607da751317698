// The string table copy and the message-box routine.
#include "resources/Strings.h"

#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"

namespace nubo {
namespace {

// The entries LoadStrings keeps, in slot order; there is no 106 and the last three slots stay empty.
constexpr int kSlotIds[] = {102, 103, 104, 105, 129, 107, 108, 109, 110, 111, 112, 113, 114, 115,
                            116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128};

const std::string kEmpty;

}  // namespace

void CMonitorDlg::LoadStrings() {
    std::size_t slot = 0;
    for (int id : kSlotIds) texts[slot++] = std::string(LoadResourceString(id, language));
}

const std::string& CMonitorDlg::Str(int id) const {
    for (std::size_t slot = 0; slot < std::size(kSlotIds); ++slot) {
        if (kSlotIds[slot] == id) return texts[slot];
    }
    return kEmpty;
}

int CMonitorDlg::ShowError(std::string_view text, ErrorKind kind) {
    const std::string copy(text);
    const std::uint32_t type = (kind == ErrorKind::YesNo ? MB_YESNO : MB_OK) | MB_ICONEXCLAMATION;
    return platform_.messageBoxes.Show(copy, platform_.system.ApplicationTitle(), type);
}

}  // namespace nubo
