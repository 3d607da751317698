#pragma once
// The outside programs of the advanced menu: one table that both the menu and the command
// dispatcher read.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Launcher.h"
#include "platform/WinTypes.h"

namespace nubo {

struct LaunchTool {
    std::uint32_t command;
    std::string_view menuText;
    std::string_view program;
    std::string_view argument;  // empty: none
    int show;
    // Where the item sits: the "Launch" submenu (after a separator when asked) or the popup menu itself.
    bool inLaunchMenu;
    bool separatorBefore;
};

// In menu order.
inline constexpr std::array<LaunchTool, 9> kLaunchTools{{
    {207, "Dialer", "dialer", "", SW_SHOWNORMAL, true, false},
    {208, "Internet Explorer", "iexplore", "", SW_SHOWNORMAL, true, false},
    {211, "Outlook", "msimn", "", SW_SHOWNORMAL, true, false},
    {213, "Hyper Terminal", "hypertrm", "", SW_SHOWNORMAL, true, false},
    {212, "Telnet", "telnet", "", SW_SHOWNORMAL, true, true},
    {214, "netstat -a", "netstat1.bat", "-a", SW_HIDE, true, false},
    {215, "netstat -s", "netstat1.bat", "-s", SW_HIDE, true, false},
    {216, "netstat -r", "netstat1.bat", "-r", SW_HIDE, true, false},
    {209, "Modem properties", "control", "modem.cpl", SW_SHOWNORMAL, false, false},
}};

// The tool behind `command`, or nullptr.
constexpr const LaunchTool* FindLaunchTool(std::uint32_t command) {
    for (const LaunchTool& tool : kLaunchTools) {
        if (tool.command == command) return &tool;
    }
    return nullptr;
}

// What the launcher is asked to start for `tool`: the command line and its words.
inline LaunchRequest RequestFor(const LaunchTool& tool) {
    LaunchRequest request;
    request.commandLine = std::string(tool.program);
    request.argv.emplace_back(tool.program);
    if (!tool.argument.empty()) {
        request.commandLine += ' ';
        request.commandLine += tool.argument;
        request.argv.emplace_back(tool.argument);
    }
    request.show = tool.show;
    return request;
}

}  // namespace nubo
