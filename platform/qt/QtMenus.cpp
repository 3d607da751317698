/*
 * Builds popup menus out of QMenu objects and addresses them by number. `menus_` owns each QMenu
 * under its handle, and every call finds its menu there first, failing or doing nothing for an
 * unknown handle. Command items carry their id as a property of the QAction; the item calls search
 * by it, and TrackPopupMenu reads it from the chosen action to send OnCommand.
 */
#include "platform/qt/QtMenus.h"

#include <QAction>
#include <QMenu>

#include "platform/WinTypes.h"
#include "platform/qt/QtWindow.h"

namespace nubo::qt {
namespace {

// Set on command items alone. Separators and submenu entries lack it, so a valid property tells a
// command with id 0 from an item that has none.
constexpr const char* kCommandProperty = "nuboCommand";

// The command item `id` in `menu` or its submenus.
QAction* FindAction(QMenu* menu, std::uint32_t id) {
    // Depth first, in menu order: of two items with the same id the first one met is found. An
    // entry that opens a submenu is searched through but cannot be the result.
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindAction(sub, id)) return found;
            continue;
        }
        const QVariant command = action->property(kCommandProperty);
        if (command.isValid() && command.toUInt() == id) return action;
    }
    return nullptr;
}

}  // namespace

QtMenus::QtMenus() = default;
QtMenus::~QtMenus() = default;

QMenu* QtMenus::Find(MenuHandle menu) const {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : it->second.get();
}

MenuHandle QtMenus::CreatePopupMenu() {
    // The counter moves on with each menu, so the handle of a destroyed menu is not handed to the
    // next one.
    const MenuHandle handle{next_++};
    menus_[handle] = std::make_unique<QMenu>();
    return handle;
}

bool QtMenus::AppendMenu(MenuHandle menu, std::uint32_t flags, std::uint32_t item, std::string_view text) {
    QMenu* target = Find(menu);
    if (target == nullptr) return false;
    const QString label = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if ((flags & MF_SEPARATOR) != 0) {
        target->addSeparator();
        return true;
    }
    QAction* action = nullptr;
    if ((flags & MF_POPUP) != 0) {
        // For a submenu `item` is a menu handle, not a command id. QMenu does not take over the
        // submenu's ownership, so it stays in `menus_`.
        QMenu* sub = Find(MenuHandle{item});
        if (sub == nullptr || sub == target) return false;
        sub->setTitle(label);
        action = target->addMenu(sub);
    } else {
        action = target->addAction(label);
        action->setProperty(kCommandProperty, item);
        // Checkable comes before checked, because a QAction can be checked only while it is
        // checkable.
        action->setCheckable((flags & MF_CHECKED) != 0);
        action->setChecked((flags & MF_CHECKED) != 0);
    }
    action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    return true;
}

int QtMenus::CheckMenuItem(MenuHandle menu, std::uint32_t id, std::uint32_t flags) {
    QMenu* target = Find(menu);
    QAction* action = target != nullptr ? FindAction(target, id) : nullptr;
    if (action == nullptr) return -1;
    const int previous = action->isChecked() ? static_cast<int>(MF_CHECKED) : static_cast<int>(MF_UNCHECKED);
    const bool checked = (flags & MF_CHECKED) != 0;
    // An item once checkable stays so: unchecking it removes the mark but not the ability to bear
    // one.
    action->setCheckable(checked || action->isCheckable());
    action->setChecked(checked);
    return previous;
}

int QtMenus::GetMenuState(MenuHandle menu, std::uint32_t id) {
    QMenu* target = Find(menu);
    QAction* action = target != nullptr ? FindAction(target, id) : nullptr;
    if (action == nullptr) return -1;
    std::uint32_t state = 0;
    // Disabled items report MF_GRAYED, whichever of MF_GRAYED and MF_DISABLED they were appended
    // with.
    if (!action->isEnabled()) state |= MF_GRAYED;
    if (action->isChecked()) state |= MF_CHECKED;
    return static_cast<int>(state);
}

bool QtMenus::DestroyMenu(MenuHandle menu) {
    return menus_.erase(menu) != 0;
}

void QtMenus::TrackPopupMenu(MenuHandle menu, int x, int y, Window& owner) {
    QMenu* target = Find(menu);
    auto* window = dynamic_cast<QtWindow*>(&owner);
    if (target == nullptr || window == nullptr) return;
    // exec runs an event loop of its own: the window's timers keep ticking.
    QAction* chosen = target->exec(QPoint(x, y));
    // Null means the menu was dismissed without a choice. The window is asked again because it may
    // have been destroyed while that loop ran.
    if (chosen == nullptr || window->Destroyed()) return;
    const QVariant command = chosen->property(kCommandProperty);
    if (command.isValid()) window->Events().OnCommand(command.toUInt(), 0);
}

}  // namespace nubo::qt
