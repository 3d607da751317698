/*
 * Declares one small class per shell service, each deriving from the platform interface that the
 * program calls. They all hold a reference to the same SimWorld, which carries the trace, the
 * failure switches and the queued answers, so the world must outlive them. Extra public members
 * beyond the interfaces, such as Holder and Describe, let a scenario inspect what the program has
 * set up.
 */
#pragma once
// The simulated desktop shell: sounds, the tray, hot keys, menus, message boxes, program starts,
// help and the host's address. Each call that the user would notice leaves a trace line.
#include <map>
#include <string>
#include <vector>

#include "platform/CommonDialogs.h"
#include "platform/Help.h"
#include "platform/HostInfo.h"
#include "platform/HotKeys.h"
#include "platform/Launcher.h"
#include "platform/Menus.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "platform/Tray.h"

namespace nubo::sim {

class SimWorld;

class SimSound : public Sound {
public:
    explicit SimSound(SimWorld& world) : world_(world) {}
    void PlayFile(std::string_view fileName) override;

private:
    SimWorld& world_;
};

// Models a single notification icon, moved between absent and present by Add and Delete.
class SimTray : public Tray {
public:
    explicit SimTray(SimWorld& world) : world_(world) {}
    int NotifyIcon(TrayOp op, Window& owner, const TrayIconData& data) override;
    bool Present() const { return present_; }
    // Not owned: the pointer is set by Add and becomes null again on Delete.
    Window* Owner() const { return owner_; }
    // Keeps the last stored data even after Delete, so check Present first.
    const TrayIconData& Current() const { return current_; }

private:
    SimWorld& world_;
    bool present_ = false;
    Window* owner_ = nullptr;
    TrayIconData current_;
};

class SimHotKeys : public HotKeys {
public:
    explicit SimHotKeys(SimWorld& world) : world_(world) {}
    bool Register(Window& owner, int id, std::uint32_t modifiers, std::uint32_t virtualKey) override;
    void Unregister(Window& owner, int id) override;
    // The window that holds hot key `id`, if any.
    Window* Holder(int id) const;

private:
    SimWorld& world_;
    // Maps a hot key id to the window that registered it. The windows are not owned, so a window
    // should unregister before it goes away.
    std::map<int, Window*> held_;
};

// One menu entry. The flags decide how `item` is read: a submenu's handle when MF_POPUP is set,
// otherwise the command id.
struct SimMenuItem {
    std::uint32_t flags = 0;
    std::uint32_t item = 0;
    std::string text;
};

// Holds all menus in one flat map; a submenu is an ordinary menu whose handle is stored in its
// parent's item.
class SimMenus : public Menus {
public:
    explicit SimMenus(SimWorld& world) : world_(world) {}
    MenuHandle CreatePopupMenu() override;
    bool AppendMenu(MenuHandle menu, std::uint32_t flags, std::uint32_t item, std::string_view text) override;
    int CheckMenuItem(MenuHandle menu, std::uint32_t id, std::uint32_t flags) override;
    int GetMenuState(MenuHandle menu, std::uint32_t id) override;
    bool DestroyMenu(MenuHandle menu) override;
    void TrackPopupMenu(MenuHandle menu, int x, int y, Window& owner) override;
    // One line describing the menu and its submenus.
    std::string Describe(MenuHandle menu) const;
    // Counts submenus as well as top-level menus, so a test can compare it before and after to
    // find menus that were not destroyed.
    std::size_t LiveMenus() const { return menus_.size(); }

private:
    // The returned pointer goes into the menu's vector, so appending to that menu may invalidate
    // it.
    SimMenuItem* FindItem(MenuHandle menu, std::uint32_t id);
    SimWorld& world_;
    std::map<MenuHandle, std::vector<SimMenuItem>> menus_;
    std::uint32_t next_ = 0x500;
};

// Show returns without real user input, but a queued answer with a hold time first advances the
// simulated clock, so timers can run inside the call.
class SimMessageBoxes : public MessageBoxes {
public:
    explicit SimMessageBoxes(SimWorld& world) : world_(world) {}
    int Show(std::string_view text, std::string_view caption, std::uint32_t type) override;

private:
    SimWorld& world_;
};

// The common dialogs answer from a queue the scenario fills; an empty queue means Cancel.
class SimCommonDialogs : public CommonDialogs {
public:
    explicit SimCommonDialogs(SimWorld& world) : world_(world) {}
    bool ChooseFile(Window* owner, const FileDialogRequest& request, std::string& path) override;
    bool ChooseColor(Window* owner, Rgb initial, Rgb& chosen) override;
    bool ChooseFont(Window* owner, const FontSpec& initial, FontSpec& chosen) override;

private:
    SimWorld& world_;
};

// Starts no process: the command line, arguments and show mode are only traced, and the result
// comes from the "exec" failure switch.
class SimLauncher : public Launcher {
public:
    explicit SimLauncher(SimWorld& world) : world_(world) {}
    bool Start(const LaunchRequest& request) override;

private:
    SimWorld& world_;
};

class SimHelp : public Help {
public:
    explicit SimHelp(SimWorld& world) : world_(world) {}
    void DisplayTopic(std::string_view helpFile) override;

private:
    SimWorld& world_;
};

class SimHostInfo : public HostInfo {
public:
    explicit SimHostInfo(SimWorld& world) : world_(world) {}
    std::string LocalAddress() override;
    // Public so that a scenario can replace it; LocalAddress returns it unless "resolve" is
    // failing, when it returns an empty string.
    std::string address = "10.0.0.5";

private:
    SimWorld& world_;
};

}  // namespace nubo::sim
