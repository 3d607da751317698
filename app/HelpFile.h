#pragma once
#include <cstdint>
#include <string_view>

namespace nubo {

// The program's guide: every Help command opens this one file.
inline constexpr std::string_view kHelpFile = "%systemroot%\\help\\nubo.chm";

// The standard Help command (F1 in the platform's dialogs and menus).
inline constexpr std::uint32_t kCmdStandardHelp = 0xE146;

}  // namespace nubo
