/*
 * Keeps four intervals in step in three places: the fields in milliseconds, the slider positions,
 * and the label texts in seconds. Releasing a slider copies its position into its own field, while
 * a preset moves all four sliders and reads them back. Both then format the labels from the fields
 * and only after that push them to the window, because LoadControls shows the stored texts and
 * never looks at the sliders.
 */
#include "settings/PrefsPage3.h"

#include <cstdio>

#include "resources/ControlIds.h"

namespace nubo {
namespace {

using namespace ctl::timings;

// Parallel to labels: both run text, graph, check, average, the order in which UpdateLabels fills
// them. Reordering one alone would show an interval in the wrong place.
constexpr std::array<int, 4> kLabelIds = {kTextLabel, kGraphLabel, kCheckLabel, kAverageLabel};

struct SliderRange {
    int id;
    int low;
    int high;
};
// In the order the ranges are set.
constexpr SliderRange kRanges[] = {
    {kCheckSlider, 100, 10000},
    {kGraphSlider, 100, 5000},
    {kTextSlider, 100, 3000},
    {kAverageSlider, 1000, 30000},
};

}  // namespace

std::string IntervalLabel(std::int32_t ms) {
    // Only exactly -1 counts as off; 0 gives "0.0 sec" and 300 gives "0.3 sec".
    if (ms == -1) return "N/A";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f sec", static_cast<double>(ms) * 0.001);
    return buffer;
}

void CPrefsPage3::UpdateLabels() {
    labels = {IntervalLabel(timer_text), IntervalLabel(timer_graph), IntervalLabel(timer_cl), IntervalLabel(timer_avg)};
}

void CPrefsPage3::LoadControls() {
    for (std::size_t i = 0; i < kLabelIds.size(); ++i) Items().SetText(kLabelIds[i], labels[i]);
}

void CPrefsPage3::SaveControls() {
    if (window_ == nullptr) return;
    for (std::size_t i = 0; i < kLabelIds.size(); ++i) labels[i] = Items().GetText(kLabelIds[i]);
}

bool CPrefsPage3::OnInitDialog(Window& window) {
    CPrefsPage::OnInitDialog(window);
    Controls& items = Items();
    // Ranges go in before the positions, since a position is clamped to the range in force.
    for (const SliderRange& r : kRanges) items.SetSliderRange(r.id, r.low, r.high);
    // A field that is off leaves its slider disabled; the control clamps the others into range.
    const std::pair<int, std::int32_t> thumbs[] = {
        {kAverageSlider, timer_avg}, {kGraphSlider, timer_graph}, {kTextSlider, timer_text}, {kCheckSlider, timer_cl}};
    for (const auto& [id, value] : thumbs) {
        if (value == -1) {
            items.Enable(id, false);
        } else {
            items.SetSliderPos(id, value);
        }
    }
    Bind(buttonFast, kFast);
    Bind(buttonSlow, kSlow);
    Bind(buttonDefaults, kDefaults);
    return true;
}

void CPrefsPage3::ReadPositions() {
    Controls& items = Items();
    timer_text = items.GetSliderPos(kTextSlider);
    timer_graph = items.GetSliderPos(kGraphSlider);
    timer_cl = items.GetSliderPos(kCheckSlider);
    timer_avg = items.GetSliderPos(kAverageSlider);
}

void CPrefsPage3::ApplyPreset(const TimingPreset& preset) {
    if (window_ == nullptr) return;
    Controls& items = Items();
    items.SetSliderPos(kCheckSlider, preset.timer_cl);
    items.SetSliderPos(kGraphSlider, preset.timer_graph);
    items.SetSliderPos(kTextSlider, preset.timer_text);
    items.SetSliderPos(kAverageSlider, preset.timer_avg);
    // The fields are taken from the sliders, not from the preset, so they hold what the controls
    // accepted. The default preset ends with labels of 0.3, 0.3, 1.0 and 5.0 sec.
    ReadPositions();
    UpdateLabels();
    LoadControls();
}

void CPrefsPage3::OnSliderReleased(int id) {
    if (window_ == nullptr) return;
    const int pos = Items().GetSliderPos(id);
    switch (id) {
        case kTextSlider:
            timer_text = pos;
            break;
        case kGraphSlider:
            timer_graph = pos;
            break;
        case kCheckSlider:
            timer_cl = pos;
            break;
        case kAverageSlider:
            timer_avg = pos;
            break;
        default:
            // An unknown slider changes no field, so the labels need no refresh.
            return;
    }
    UpdateLabels();
    LoadControls();
}

void CPrefsPage3::OnCommand(std::uint32_t id, int code) {
    if (code != 0) return;
    switch (id) {
        case kDefaults:
            ApplyPreset(kPresetDefaults);
            break;
        case kSlow:
            ApplyPreset(kPresetSlow);
            break;
        case kFast:
            ApplyPreset(kPresetFast);
            break;
        default:
            break;
    }
}

}  // namespace nubo
