/*
 * Names the per-user registry keys the settings code opens, and the value whose presence means
 * autostart.
 */
#pragma once
#include <string_view>

namespace nubo {

// Below HKEY_CURRENT_USER.
inline constexpr std::string_view kSettingsKeyPath = "Software\\Brindle\\Nubo";
inline constexpr std::string_view kAutostartKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::string_view kAutostartValueName = "Tarvelo";

}  // namespace nubo
