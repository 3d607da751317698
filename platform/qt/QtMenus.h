#pragma once
#include <map>
#include <memory>

#include "platform/Menus.h"

class QMenu;

namespace nubo::qt {

// Popup menus on QMenu. A submenu stays its own menu: destroying one never destroys another.
class QtMenus : public Menus {
public:
    QtMenus();
    ~QtMenus() override;
    MenuHandle CreatePopupMenu() override;
    bool AppendMenu(MenuHandle menu, std::uint32_t flags, std::uint32_t item, std::string_view text) override;
    int CheckMenuItem(MenuHandle menu, std::uint32_t id, std::uint32_t flags) override;
    int GetMenuState(MenuHandle menu, std::uint32_t id) override;
    bool DestroyMenu(MenuHandle menu) override;
    void TrackPopupMenu(MenuHandle menu, int x, int y, Window& owner) override;
    QMenu* Find(MenuHandle menu) const;

private:
    std::map<MenuHandle, std::unique_ptr<QMenu>> menus_;
    std::uint32_t next_ = 0x500;
};

}  // namespace nubo::qt
