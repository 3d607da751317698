/*
 * Stands in for the desktop services a program calls, turning requests into trace lines and taking
 * the user's replies from queues in the world. Menu picks, message box answers and common dialog
 * answers are each taken from the front of their queue, so a scenario must queue them in the order
 * the program will ask. Tray, hot key and menu objects also keep state, which later calls check
 * and change. Several services consult the world's failure switches to imitate a refusal.
 */
#include "platform/sim/SimShell.h"

#include "platform/DialogEvents.h"
#include "platform/WinTypes.h"
#include "platform/sim/SimWindow.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {

void SimSound::PlayFile(std::string_view fileName) {
    if (!world_.Failing("sound")) world_.Trace("sound " + Quote(fileName));
}

int SimTray::NotifyIcon(TrayOp op, Window& owner, const TrayIconData& data) {
    if (world_.Failing("tray")) return 0;
    switch (op) {
        case TrayOp::Add:
            // One icon at most: a second Add fails until Delete has run, and Modify or Delete
            // without an icon fails too.
            if (present_) return 0;
            present_ = true;
            owner_ = &owner;
            current_ = data;
            world_.Trace("tray " + std::to_string(data.iconId) + " " + Quote(data.tip));
            return 1;
        case TrayOp::Modify:
            if (!present_) return 0;
            // An update with the same icon and tip succeeds silently, so repeated refreshes do not
            // fill the trace.
            if (current_.iconId != data.iconId || current_.tip != data.tip) {
                current_ = data;
                world_.Trace("tray " + std::to_string(data.iconId) + " " + Quote(data.tip));
            }
            return 1;
        case TrayOp::Delete:
            if (!present_) return 0;
            present_ = false;
            owner_ = nullptr;
            world_.Trace("tray delete");
            return 1;
    }
    return 0;
}

bool SimHotKeys::Register(Window& owner, int id, std::uint32_t /*modifiers*/, std::uint32_t /*virtualKey*/) {
    // An id is exclusive across all windows, not per window, and the key combination plays no part
    // in the conflict check.
    if (world_.Failing("hotkey") || held_.count(id) != 0) return false;
    held_[id] = &owner;
    return true;
}

void SimHotKeys::Unregister(Window& owner, int id) {
    auto it = held_.find(id);
    // A window can release only an id it holds itself; other requests are ignored.
    if (it != held_.end() && it->second == &owner) held_.erase(it);
}

Window* SimHotKeys::Holder(int id) const {
    auto it = held_.find(id);
    return it == held_.end() ? nullptr : it->second;
}

MenuHandle SimMenus::CreatePopupMenu() {
    const MenuHandle h{next_++};
    // Indexing the map inserts an empty menu, which makes the handle valid for AppendMenu.
    menus_[h];
    return h;
}

bool SimMenus::AppendMenu(MenuHandle menu, std::uint32_t flags, std::uint32_t item, std::string_view text) {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return false;
    it->second.push_back(SimMenuItem{flags, item, std::string(text)});
    return true;
}

// Searches depth first and returns the first match. For a popup entry `item` is the submenu's
// handle, so it is followed and never compared with the command id; separators are skipped.
SimMenuItem* SimMenus::FindItem(MenuHandle menu, std::uint32_t id) {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return nullptr;
    for (SimMenuItem& item : it->second) {
        if ((item.flags & MF_POPUP) != 0) {
            if (SimMenuItem* inner = FindItem(MenuHandle{item.item}, id)) return inner;
        } else if ((item.flags & MF_SEPARATOR) == 0 && item.item == id) {
            return &item;
        }
    }
    return nullptr;
}

int SimMenus::CheckMenuItem(MenuHandle menu, std::uint32_t id, std::uint32_t flags) {
    SimMenuItem* item = FindItem(menu, id);
    if (item == nullptr) return -1;
    const int previous = static_cast<int>(item->flags & MF_CHECKED);
    // Only the check bit is taken from the caller's flags, so graying and other bits survive. The
    // return value is the earlier check bit, or -1 when the item is not found.
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

int SimMenus::GetMenuState(MenuHandle menu, std::uint32_t id) {
    SimMenuItem* item = FindItem(menu, id);
    return item == nullptr ? -1 : static_cast<int>(item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED));
}

bool SimMenus::DestroyMenu(MenuHandle menu) {
    return menus_.erase(menu) != 0;
}

// Writes a checked command "Open" with id 5 as "[Open=5 checked]", a separator as "[-]", and a
// submenu recursively as "[More>{[A=1]}]".
std::string SimMenus::Describe(MenuHandle menu) const {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return "<none>";
    std::string out;
    for (const SimMenuItem& item : it->second) {
        if (!out.empty()) out += ' ';
        if ((item.flags & MF_SEPARATOR) != 0) {
            out += "[-]";
            continue;
        }
        out += "[" + item.text;
        if ((item.flags & MF_POPUP) != 0) {
            out += ">{" + Describe(MenuHandle{item.item}) + "}";
        } else {
            out += "=" + std::to_string(item.item);
        }
        if ((item.flags & MF_GRAYED) != 0) out += " grayed";
        if ((item.flags & MF_CHECKED) != 0) out += " checked";
        out += "]";
    }
    return out;
}

// Shows the menu by tracing it, then consumes one queued pick. A pick that is absent, grayed or
// disabled is traced as unavailable and sends no command. The owner must be a SimWindow, because
// it is cast to one without a check.
void SimMenus::TrackPopupMenu(MenuHandle menu, int x, int y, Window& owner) {
    world_.Trace("menu at " + std::to_string(x) + " " + std::to_string(y) + " " + Describe(menu));
    if (world_.menuPicks.empty()) return;  // dismissed
    const std::uint32_t pick = world_.menuPicks.front();
    world_.menuPicks.pop_front();
    SimMenuItem* item = FindItem(menu, pick);
    if (item == nullptr || (item->flags & (MF_GRAYED | MF_DISABLED)) != 0) {
        world_.Trace("menu pick " + std::to_string(pick) + " unavailable");
        return;
    }
    // The chosen command arrives after the menu's modal loop has ended.
    static_cast<SimWindow&>(owner).Events().OnCommand(pick, 0);
}

int SimMessageBoxes::Show(std::string_view text, std::string_view caption, std::uint32_t type) {
    // The low four bits select the button set; the icon and other style bits are masked off.
    const bool yesNo = (type & 0xF) == MB_YESNO;
    world_.Trace("msgbox " + Quote(caption) + " " + Quote(text) + (yesNo ? " yesno" : ""));
    // Without a queued answer the box closes at once with Yes or OK, whichever fits its buttons.
    QueuedAnswer answer{yesNo ? IDYES : IDOK, 0};
    if (!world_.answers.empty()) {
        answer = world_.answers.front();
        world_.answers.pop_front();
    }
    // Timer ticks go on while the box is open.
    if (answer.holdMs > 0) world_.RunUntil(world_.NowMs() + answer.holdMs);
    // The answer is forced to a button the box has: a queued IDOK on a yes/no box becomes IDNO,
    // and a plain box returns IDOK whatever was queued.
    if (yesNo && answer.button != IDYES && answer.button != IDNO) answer.button = IDNO;
    if (!yesNo) answer.button = IDOK;
    world_.Trace(std::string("msgbox closed ") + (answer.button == IDYES  ? "yes"
                                                  : answer.button == IDNO ? "no"
                                                                          : "ok"));
    return answer.button;
}

bool SimCommonDialogs::ChooseFile(Window* /*owner*/, const FileDialogRequest& request, std::string& path) {
    world_.Trace(std::string("filedialog ") + (request.open ? "open " : "save ") + Quote(request.filter));
    if (world_.dialogAnswers.empty()) return false;
    path = world_.dialogAnswers.front();
    world_.dialogAnswers.pop_front();
    // An empty queued answer also means Cancel, but unlike an empty queue it uses up an entry and
    // clears `path`.
    return !path.empty();
}

bool SimCommonDialogs::ChooseColor(Window* /*owner*/, Rgb initial, Rgb& chosen) {
    world_.Trace("colordialog " + std::to_string(initial));
    if (world_.dialogAnswers.empty()) return false;
    const std::string answer = world_.dialogAnswers.front();
    world_.dialogAnswers.pop_front();
    if (answer.empty()) return false;
    // Base 0 lets the scenario write the colour in decimal or hex: "255" and "0xFF" give the same
    // value.
    chosen = static_cast<Rgb>(std::stoul(answer, nullptr, 0));
    return true;
}

bool SimCommonDialogs::ChooseFont(Window* /*owner*/, const FontSpec& initial, FontSpec& chosen) {
    world_.Trace("fontdialog " + Quote(initial.face) + " " + std::to_string(initial.tenthsOfPoint));
    if (world_.dialogAnswers.empty()) return false;
    const std::string answer = world_.dialogAnswers.front();
    world_.dialogAnswers.pop_front();
    if (answer.empty()) return false;
    // The answer supplies only the face name; the size is carried over from the initial font.
    chosen = FontSpec{answer, initial.tenthsOfPoint};
    return true;
}

bool SimLauncher::Start(const LaunchRequest& request) {
    std::string argv;
    for (const std::string& a : request.argv) argv += (argv.empty() ? "" : ",") + Quote(a);
    world_.Trace("exec " + Quote(request.commandLine) + " argv=[" + argv + "] show=" + std::to_string(request.show));
    // The request is traced first, so a start that is made to fail still shows up in the trace.
    return !world_.Failing("exec");
}

void SimHelp::DisplayTopic(std::string_view helpFile) {
    world_.Trace("help " + Quote(helpFile));
}

std::string SimHostInfo::LocalAddress() {
    return world_.Failing("resolve") ? std::string() : address;
}

}  // namespace nubo::sim
