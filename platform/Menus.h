#pragma once
// Popup menus. A chosen item arrives at the owner window as OnCommand(id, 0).
#include <cstdint>
#include <string_view>

#include "platform/Handle.h"

namespace nubo {

class Window;

// A popup menu of the menu service.
using MenuHandle = Handle<struct MenuKind>;

class Menus {
public:
    virtual ~Menus() = default;
    virtual MenuHandle CreatePopupMenu() = 0;
    // `item` is the command id, or the submenu's handle with MF_POPUP.
    virtual bool AppendMenu(MenuHandle menu, std::uint32_t flags, std::uint32_t item, std::string_view text) = 0;
    // Returns the previous check state (MF_CHECKED or MF_UNCHECKED), or -1 when there is no such item.
    virtual int CheckMenuItem(MenuHandle menu, std::uint32_t id, std::uint32_t flags) = 0;
    // MF_* state bits of an item, or -1 when there is no such item.
    virtual int GetMenuState(MenuHandle menu, std::uint32_t id) = 0;
    virtual bool DestroyMenu(MenuHandle menu) = 0;
    // Shows the menu modally with its top left at a screen position; any mouse button chooses;
    // timer ticks go on meanwhile.
    virtual void TrackPopupMenu(MenuHandle menu, int x, int y, Window& owner) = 0;
};

}  // namespace nubo
