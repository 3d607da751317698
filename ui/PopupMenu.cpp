// The popup menu with the phone book's quick-dial entries and, with advanced_menu, outside tools.
#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "resources/Strings.h"
#include "ui/LaunchTools.h"

namespace nubo {
namespace {

constexpr std::size_t kPhoneBookCapacity = 100;
constexpr std::uint32_t kMaxQuickDial = 99;

}  // namespace

// Overwrites the menu handles without destroying what they held, so menus from an earlier call
// have to go through DestroyMenus first.
void CMonitorDlg::BuildPopupMenu() {
    Menus& menus = platform_.menus;
    popupMenu = menus.CreatePopupMenu();
    quickDialMenu = menus.CreatePopupMenu();

    std::vector<std::string> names;
    quickDialCount = 0;
    // Any result but 0 leaves the count at 0 and the quick-dial submenu empty; the submenu is
    // still attached below.
    if (platform_.ras.EnumEntries(kPhoneBookCapacity, names) == 0) {
        quickDialCount = static_cast<std::uint32_t>(names.size());
        // Counting starts at 1, so the first name goes to slot 1 under kCmdQuickDialFirst + 1, and
        // slot and command id share one number. Names past the 99th get no item, though
        // quickDialCount includes them.
        for (std::uint32_t i = 1; i <= quickDialCount && i <= kMaxQuickDial; ++i) {
            quickDialEntries[i] = names[i - 1];
            menus.AppendMenu(quickDialMenu, MF_STRING, kCmdQuickDialFirst + i, quickDialEntries[i]);
        }
    }

    menus.AppendMenu(popupMenu, MF_POPUP, quickDialMenu.value(), Str(str::kMenuQuickDial));
    menus.AppendMenu(popupMenu, MF_STRING, kCmdDisconnect, Str(str::kMenuDisconnect));
    menus.AppendMenu(popupMenu, MF_SEPARATOR, 0, {});
    menus.AppendMenu(popupMenu, MF_STRING | MF_GRAYED, kCmdSuspend, Str(str::kMenuSuspend));
    menus.AppendMenu(popupMenu, MF_STRING, kCmdPreferences, Str(str::kMenuPreferences));
    menus.AppendMenu(popupMenu, MF_STRING, kCmdHelp, Str(str::kMenuHelp));
    menus.AppendMenu(popupMenu, MF_STRING, kCmdAbout, Str(str::kMenuAbout));
    // launchMenu is created only here; without advanced_menu this function leaves it untouched,
    // which is why DestroyMenus tests each handle.
    if (settings.advanced_menu != 0) {
        launchMenu = menus.CreatePopupMenu();
        for (const LaunchTool& tool : kLaunchTools) {
            if (!tool.inLaunchMenu) continue;
            if (tool.separatorBefore) menus.AppendMenu(launchMenu, MF_SEPARATOR, 0, {});
            menus.AppendMenu(launchMenu, MF_STRING, tool.command, tool.menuText);
        }
        menus.AppendMenu(popupMenu, MF_SEPARATOR, 0, {});
        menus.AppendMenu(popupMenu, MF_POPUP, launchMenu.value(), "Launch");
        // The second pass puts the remaining tools straight into the popup, so "Modem properties"
        // lands below "Launch" wherever it stands in the table.
        for (const LaunchTool& tool : kLaunchTools) {
            if (!tool.inLaunchMenu) menus.AppendMenu(popupMenu, MF_STRING, tool.command, tool.menuText);
        }
    }
    menus.AppendMenu(popupMenu, MF_SEPARATOR, 0, {});
    menus.AppendMenu(popupMenu, MF_STRING, kCmdExit, Str(str::kMenuExit));
}

void CMonitorDlg::DestroyMenus() {
    // Resetting each handle lets a second call find nothing to destroy and makes ShowPopupMenu
    // return early until the menus are built again.
    for (MenuHandle* menu : {&popupMenu, &quickDialMenu, &launchMenu}) {
        if (*menu) platform_.menus.DestroyMenu(*menu);
        *menu = MenuHandle{};
    }
}

void CMonitorDlg::ShowPopupMenu() {
    if (window_ == nullptr || !popupMenu) return;
    const Point cursor = window_->GetCursorPos();
    platform_.menus.TrackPopupMenu(popupMenu, cursor.x, cursor.y, *window_);
}

}  // namespace nubo
