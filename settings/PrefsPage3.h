#pragma once
// The Timings page: four intervals on sliders whose positions are milliseconds, their labels in
// seconds, and three presets. timer_led and timer_title pass through unchanged.
#include <array>
#include <cstdint>
#include <string>

#include "settings/PrefsPage.h"

namespace nubo {

struct TimingPreset {
    std::int32_t timer_cl;
    std::int32_t timer_graph;
    std::int32_t timer_text;
    std::int32_t timer_avg;
};

inline constexpr TimingPreset kPresetDefaults{1000, 300, 300, 5000};
inline constexpr TimingPreset kPresetSlow{5000, 1000, 500, 10000};
inline constexpr TimingPreset kPresetFast{500, 100, 100, 3000};

// "%.1f sec" of an interval, or "N/A" for exactly -1.
std::string IntervalLabel(std::int32_t ms);

class CPrefsPage3 : public CPrefsPage {
public:
    using CPrefsPage::CPrefsPage;

    bool OnInitDialog(Window& window) override;
    void OnCommand(std::uint32_t id, int code) override;
    void OnSliderReleased(int id) override;

    // Formats the four labels from the slider-backed fields.
    void UpdateLabels();
    // Reads every slider's position into its field.
    void ReadPositions();
    void ApplyPreset(const TimingPreset& preset);

    std::int32_t timer_led = -1;
    std::int32_t timer_cl = -1;
    std::int32_t timer_title = -1;
    std::int32_t timer_graph = -1;
    std::int32_t timer_text = -1;
    std::int32_t timer_avg = -1;
    // Texts of statics 1066, 1067, 1069 and 1071.
    std::array<std::string, 4> labels;

protected:
    // Only the labels are exchanged; the fields change by a release or a preset alone.
    void LoadControls() override;
    void SaveControls() override;

private:
    CXPButton buttonFast;
    CXPButton buttonSlow;
    CXPButton buttonDefaults;
};

}  // namespace nubo
