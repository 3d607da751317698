// The string table copy and the message-box routine.
#include "resources/Strings.h"

#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"

namespace nubo {
namespace {

// The entries LoadStrings keeps, in slot order; the last three slots stay empty.
constexpr int kSlotIds[] = {str::kUiFontFace,
                            str::kConnectSpeed,
                            str::kStatusConnectedSeconds,
                            str::kAverage,
                            str::kMenuQuickDial,
                            str::kStatusTrying,
                            str::kStatusDisconnected,
                            str::kReceivedTotal,
                            str::kCurrentRate,
                            str::kSentTotal,
                            str::kStatusConnectedFor,
                            str::kConnectSpeedReset,
                            str::kReceivedTotalReset,
                            str::kSentTotalReset,
                            str::kCurrentRateReset,
                            str::kAverageReset,
                            str::kTipSuspended,
                            str::kTipOffline,
                            str::kTipConnecting,
                            str::kTipOnline,
                            str::kMenuDisconnect,
                            str::kMenuSuspend,
                            str::kMenuPreferences,
                            str::kMenuHelp,
                            str::kMenuAbout,
                            str::kMenuExit,
                            str::kSeconds};

// Str returns a reference, so its empty result needs an object that outlives the call.
const std::string kEmpty;

}  // namespace

// Slot n of texts receives entry n of kSlotIds, and Str relies on that same order. The list has 27
// ids for 30 slots; growing it past 30 would write beyond the array.
void CMonitorDlg::LoadStrings() {
    std::size_t slot = 0;
    for (int id : kSlotIds) texts[slot++] = std::string(LoadResourceString(id, language));
}

const std::string& CMonitorDlg::Str(int id) const {
    // Searches the ids, not the texts: kConnectSpeed is the second id, so it yields texts[1]. An
    // id left out of kSlotIds gives the empty string, even if the resources have an entry for it.
    for (std::size_t slot = 0; slot < std::size(kSlotIds); ++slot) {
        if (kSlotIds[slot] == id) return texts[slot];
    }
    return kEmpty;
}

int CMonitorDlg::ShowError(std::string_view text, ErrorKind kind) {
    // The box is modal, so an owned copy keeps the text intact however long it stays open.
    const std::string copy(text);
    // Any kind other than YesNo gets a lone OK button; the exclamation icon is added in both
    // cases.
    const std::uint32_t type = (kind == ErrorKind::YesNo ? MB_YESNO : MB_OK) | MB_ICONEXCLAMATION;
    return platform_.messageBoxes.Show(copy, platform_.system.ApplicationTitle(), type);
}

}  // namespace nubo
