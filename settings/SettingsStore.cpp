// Loading the settings record at start-up and writing it back after the preferences' OK.
#include "app/MonitorDlg.h"
#include "settings/RegistryKey.h"
#include "settings/RegistryValues.h"
#include "settings/SettingsKey.h"

namespace nubo {
namespace {

// Pairs a stored name with a pointer to the Settings member it belongs to, so one loop can serve
// all the numbers. A new number needs an entry in both the read and the write table; with only one
// it would be loaded but not saved, or the reverse.
struct NumberField {
    std::string_view name;
    std::int32_t Settings::*field;
};
// The same pairing for texts, kept apart because a member pointer carries the member's type.
struct TextField {
    std::string_view name;
    std::string Settings::*field;
};

// The order in which they are read.
constexpr NumberField kReadNumbers[] = {
    {"sound_on_connect", &Settings::sound_on_connect},
    {"sound_on_disconnect", &Settings::sound_on_disconnect},
    {"advanced_log", &Settings::advanced_log},
    {"always_on_top", &Settings::always_on_top},
    {"advanced_menu", &Settings::advanced_menu},
    {"hide_under_mouse", &Settings::hide_under_mouse},
    {"minimize_to_tray", &Settings::minimize_to_tray},
    {"auto_open", &Settings::auto_open},
    {"timer_graph", &Settings::timer_graph},
    {"timer_avg", &Settings::timer_avg},
    {"timer_led", &Settings::timer_led},
    {"timer_text", &Settings::timer_text},
    {"timer_title", &Settings::timer_title},
    {"timer_cl", &Settings::timer_cl},
    {"window_mode", &Settings::window_mode},
};
constexpr TextField kReadTexts[] = {
    {"sound_on_connect_file", &Settings::sound_on_connect_file},
    {"sound_on_disconnect_file", &Settings::sound_on_disconnect_file},
    {"log_file", &Settings::log_file},
    {"skin_file", &Settings::skin_file},
};

// The order in which they are written.
constexpr NumberField kWriteNumbers[] = {
    {"advanced_log", &Settings::advanced_log},
    {"always_on_top", &Settings::always_on_top},
    {"advanced_menu", &Settings::advanced_menu},
    {"hide_under_mouse", &Settings::hide_under_mouse},
    {"minimize_to_tray", &Settings::minimize_to_tray},
    {"auto_open", &Settings::auto_open},
    {"sound_on_connect", &Settings::sound_on_connect},
    {"sound_on_disconnect", &Settings::sound_on_disconnect},
    {"timer_graph", &Settings::timer_graph},
    {"timer_avg", &Settings::timer_avg},
    {"timer_led", &Settings::timer_led},
    {"timer_text", &Settings::timer_text},
    {"timer_title", &Settings::timer_title},
    {"timer_cl", &Settings::timer_cl},
    {"window_mode", &Settings::window_mode},
};
constexpr TextField kWriteTexts[] = {
    {"log_file", &Settings::log_file},
    {"sound_on_connect_file", &Settings::sound_on_connect_file},
    {"sound_on_disconnect_file", &Settings::sound_on_disconnect_file},
    {"skin_file", &Settings::skin_file},
};

}  // namespace

// Overlays stored values on the record's current ones, then applies the always-on-top choice to
// the window. The inner block ends before the window call, so both keys are closed by then.
void CMonitorDlg::LoadSettings() {
    Registry& registry = platform_.registry;
    {
        RegistryKey key = RegistryKey::Create(registry, HKEY_CURRENT_USER, kSettingsKeyPath);
        // Without the key the record keeps its values and the window is left alone.
        if (!key) return;
        for (const NumberField& f : kReadNumbers) {
            // A value that cannot be read leaves its field as it was: with no timer_graph stored,
            // the built-in 300 stays.
            if (auto v = QueryNumber(registry, key.Get(), f.name)) settings.*f.field = *v;
        }
        for (const TextField& f : kReadTexts) {
            if (auto v = QueryText(registry, key.Get(), f.name)) settings.*f.field = std::move(*v);
        }
        RegistryKey autostart = RegistryKey::Create(registry, HKEY_CURRENT_USER, kAutostartKeyPath);
        // Only presence matters: even an empty text gives 1, because the optional then holds an
        // empty string. If the key cannot be opened, run_on_startup keeps its value.
        if (autostart) settings.run_on_startup = QueryText(registry, autostart.Get(), kAutostartValueName) ? 1 : 0;
    }
    const ZOrder band = settings.always_on_top != 0 ? ZOrder::TopMost : ZOrder::NoTopMost;
    // The zeros for position and size are ignored because of the no-move and no-size flags; the
    // call changes the stacking band and shows the window.
    window_->SetWindowPos(band, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

// Writes every field except run_on_startup, which has no entry in the write tables. Values go out
// one by one, with no rollback if a later one fails.
void CMonitorDlg::SaveSettings() {
    Registry& registry = platform_.registry;
    RegistryKey key = RegistryKey::Create(registry, HKEY_CURRENT_USER, kSettingsKeyPath);
    if (!key) return;
    // The member access f.field binds before the .* operator, so this reads the member of settings
    // that the entry points to.
    for (const NumberField& f : kWriteNumbers) SetNumber(registry, key.Get(), f.name, settings.*f.field);
    for (const TextField& f : kWriteTexts) SetText(registry, key.Get(), f.name, settings.*f.field);
}

}  // namespace nubo
