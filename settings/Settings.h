#pragma once
// Every user option, one field per stored value and named like it, with its built-in default.
#include <cstdint>
#include <string>

namespace nubo {

struct Settings {
    // Numbers and flags, in the order they are read at start-up. A flag is on when nonzero.
    std::int32_t sound_on_connect = 0;
    std::int32_t sound_on_disconnect = 0;
    std::int32_t advanced_log = 0;
    std::int32_t always_on_top = 1;
    std::int32_t advanced_menu = 0;
    std::int32_t hide_under_mouse = 0;
    std::int32_t minimize_to_tray = 1;
    std::int32_t auto_open = 1;
    // Intervals in milliseconds; -1 (or below) means off.
    std::int32_t timer_graph = 300;
    std::int32_t timer_avg = 5000;
    std::int32_t timer_led = -1;
    std::int32_t timer_text = 300;
    std::int32_t timer_title = -1;
    std::int32_t timer_cl = 1000;
    std::int32_t window_mode = 0;
    // Paths, exactly as the user gave them.
    std::string sound_on_connect_file = "Connect.wav";
    std::string sound_on_disconnect_file = "DisConnect.wav";
    std::string log_file = "Nubo15.log";
    std::string skin_file = "main.skn";
    // Kept as the presence of the autostart value, not under the settings key.
    std::int32_t run_on_startup = 0;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace nubo
