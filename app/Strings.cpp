// The string table copy, the message-box routine and text formatting.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "resources/Strings.h"

#ifndef NUBO_SUPPORT_ADDRESS
#define NUBO_SUPPORT_ADDRESS "support@nubo.example.org"
#endif

namespace nubo {
namespace {

// The entries LoadStrings keeps, in slot order; there is no 106 and the last three slots stay empty.
constexpr int kSlotIds[] = {102, 103, 104, 105, 129, 107, 108, 109, 110, 111, 112, 113, 114, 115,
                            116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128};

const std::string kEmpty;

}  // namespace

std::string_view SupportAddress() { return NUBO_SUPPORT_ADDRESS; }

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

int CMonitorDlg::ShowError(std::string_view text, int kind) {
    const std::string copy(text);
    const std::uint32_t type = (kind == 1 ? MB_YESNO : MB_OK) | MB_ICONEXCLAMATION;
    return platform_.messageBoxes.Show(copy, platform_.system.ApplicationTitle(), type);
}

std::string FormatString(const std::string& format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format.c_str(), args);
    va_end(args);
    std::string out;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format.c_str(), again);
        out.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
    return out;
}

}  // namespace nubo
