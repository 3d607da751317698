// Template 157: the Timings page of the preferences. The interval labels keep English texts.
#include "resources/ControlIds.h"
#include "resources/DialogTable.h"

namespace nubo {
namespace {

namespace timings = ctl::timings;
using namespace style;
// Captions and value labels take no TabStop, so the keyboard skips them.
constexpr std::uint32_t kText = Visible;
// Sliders are reached with Tab in the order of the table: text, graph, check, averages, then the
// buttons.
constexpr std::uint32_t kSlider = Visible | TabStop;
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;

// Four rows 20 units apart, each with a caption, a slider and a value label. A slider starts 2
// units above its texts (13 against 15) to line up with them. Sliders span 91 to 171 and values
// start at 180, so a caption starting at 15 may be at most 76 wide. Captions use kNoId because no
// code addresses them; sliders and value labels need their own ids.
constexpr ControlTemplate kEnglish[] = {
    {kNoId, ControlKind::Static, "Update text", 15, 15, 38, 8, kText},
    {timings::kTextSlider, ControlKind::Slider, "", 91, 13, 80, 15, kSlider},
    {timings::kTextLabel, ControlKind::Static, "0.3 sec", 180, 15, 34, 8, kText},
    {kNoId, ControlKind::Static, "Redraw graph", 15, 35, 46, 8, kText},
    {timings::kGraphSlider, ControlKind::Slider, "", 91, 33, 80, 15, kSlider},
    {timings::kGraphLabel, ControlKind::Static, "0.5 sec", 180, 35, 34, 8, kText},
    {kNoId, ControlKind::Static, "Check for connection", 15, 55, 69, 8, kText},
    {timings::kCheckSlider, ControlKind::Slider, "", 91, 53, 80, 15, kSlider},
    {timings::kCheckLabel, ControlKind::Static, "2 sec", 180, 55, 34, 8, kText},
    {kNoId, ControlKind::Static, "Update averages", 15, 75, 56, 8, kText},
    {timings::kAverageSlider, ControlKind::Slider, "", 91, 73, 80, 15, kSlider},
    {timings::kAverageLabel, ControlKind::Static, "0.3 sec", 180, 75, 34, 8, kText},
    {kNoId, ControlKind::Static,
     "Do not make \"Redraw graph\" less than \"Update text\"\nDo not make \"Update averages\" less than \"Update "
     "text\"",
     15, 100, 210, 20, kText},
    {timings::kDefaults, ControlKind::PushButton, "Reset to defaults", 15, 135, 80, 14, kButton},
    {timings::kSlow, ControlKind::PushButton, "Slow", 105, 135, 55, 14, kButton},
    {timings::kFast, ControlKind::PushButton, "Fast", 170, 135, 55, 14, kButton},
};

// Same ids, order and slider positions as the English table, so the page code works with either.
// Only texts and some widths differ: the widest caption here ends at 15 + 68 = 83, still left of
// the sliders at 91, and the hint ends at 15 + 225 = 240 inside the page width of 247.
constexpr ControlTemplate kRussian[] = {
    {kNoId, ControlKind::Static, "Обновлять текст", 15, 15, 58, 8, kText},
    {timings::kTextSlider, ControlKind::Slider, "", 91, 13, 80, 15, kSlider},
    {timings::kTextLabel, ControlKind::Static, "0.3 sec", 180, 15, 34, 8, kText},
    {kNoId, ControlKind::Static, "Рисовать график", 15, 35, 60, 8, kText},
    {timings::kGraphSlider, ControlKind::Slider, "", 91, 33, 80, 15, kSlider},
    {timings::kGraphLabel, ControlKind::Static, "0.5 sec", 180, 35, 34, 8, kText},
    {kNoId, ControlKind::Static, "Проверять статус", 15, 55, 62, 8, kText},
    {timings::kCheckSlider, ControlKind::Slider, "", 91, 53, 80, 15, kSlider},
    {timings::kCheckLabel, ControlKind::Static, "2 sec", 180, 55, 34, 8, kText},
    {kNoId, ControlKind::Static, "Обновлять средние", 15, 75, 68, 8, kText},
    {timings::kAverageSlider, ControlKind::Slider, "", 91, 73, 80, 15, kSlider},
    {timings::kAverageLabel, ControlKind::Static, "0.3 sec", 180, 75, 34, 8, kText},
    {kNoId, ControlKind::Static,
     "Не делайте \"Рисовать график\" меньше, чем \"Обновлять текст\"\nНе делайте \"Обновлять средние\"  -- // --", 15,
     100, 225, 20, kText},
    {timings::kDefaults, ControlKind::PushButton, "По умолчанию", 15, 135, 80, 14, kButton},
    {timings::kSlow, ControlKind::PushButton, "Медленно", 105, 135, 55, 14, kButton},
    {timings::kFast, ControlKind::PushButton, "Быстро", 170, 135, 55, 14, kButton},
};

namespace ds = dialog_style;
// A page is a child window inside the property sheet, so it has neither the system menu nor the
// modal frame of the dialog around it.
constexpr std::uint32_t kStyles = ds::Child | ds::Caption;

}  // namespace

// Id 157 is kTimingsPageId, which CPrefsDlg pairs with page3 when it creates the sheet. The size
// of 247 x 186 stays within the 253 x 198 frame of template 154; a larger page could run into the
// buttons below.
const DialogTemplate kTimingsPageEnglish{157, "Timings", 247, 186, "MS Sans Serif", 8, kStyles, kEnglish};
const DialogTemplate kTimingsPageRussian{157, "Тайминги", 247, 186, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
