// Template 158: the Logging page of the preferences. The check box sits on the group box's top edge
// and reads as its title.
#include "resources/ControlIds.h"
#include "resources/DialogTable.h"

namespace nubo {
namespace {

namespace logging = ctl::logging;
using namespace style;
// Plain statics take neither a tab stop nor an id, since the program has no need to reach them.
constexpr std::uint32_t kText = Visible;
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;
constexpr std::uint32_t kEdit = Visible | TabStop | Border | AutoHScroll;

// The group box's title is only spaces because the check box at the same height, y = 10, supplies
// the words. The file name edit and both buttons start disabled until code enables them. In the
// long static, adjacent literals join into one string, so the space before the first closing quote
// keeps two words apart.
constexpr ControlTemplate kEnglish[] = {
    {kNoId, ControlKind::GroupBox, "   ", 10, 10, 225, 165, Visible},
    {logging::kAdvancedLog, ControlKind::CheckBox, "Log all your connections", 20, 10, 93, 10, Visible | TabStop},
    {kNoId, ControlKind::Static, "Log filename:", 25, 30, 43, 8, kText},
    {logging::kLogFile, ControlKind::Edit, "", 25, 45, 130, 14, kEdit | Disabled},
    {logging::kBrowse, ControlKind::PushButton, "Browse...", 165, 45, 50, 14, kButton | Disabled},
    {logging::kClearLog, ControlKind::PushButton, "Clear log", 165, 70, 50, 14, kButton | Disabled},
    {kNoId, ControlKind::Static,
     "The log is plain text, one record per connection. Open it in any text editor or spreadsheet to see "
     "how long and how fast you were on-line.",
     25, 130, 190, 35, kText},
};

// The explanation is longer in Russian, so its static starts at y = 115 with a height of 50
// instead of 130 with 35. Both end at 165, inside the group box, whose bottom edge is at 175.
// Apart from this and the wider captions, the layout is that of kEnglish.
constexpr ControlTemplate kRussian[] = {
    {kNoId, ControlKind::GroupBox, "   ", 10, 10, 225, 165, Visible},
    {logging::kAdvancedLog, ControlKind::CheckBox, "Записывать информацию о всех соединениях", 20, 10, 172, 10,
     Visible | TabStop},
    {kNoId, ControlKind::Static, "Имя файла со статистикой:", 25, 30, 95, 8, kText},
    {logging::kLogFile, ControlKind::Edit, "", 25, 45, 130, 14, kEdit | Disabled},
    {logging::kBrowse, ControlKind::PushButton, "Browse...", 165, 45, 50, 14, kButton | Disabled},
    {logging::kClearLog, ControlKind::PushButton, "Очистить", 165, 70, 50, 14, kButton | Disabled},
    {kNoId, ControlKind::Static,
     "Статистика записывается простым текстом, по одной записи на соединение. Её можно открыть любым "
     "текстовым редактором или электронной таблицей и посмотреть, сколько и как быстро вы работали.",
     25, 115, 190, 50, kText},
};

namespace ds = dialog_style;
constexpr std::uint32_t kStyles = ds::Child | ds::Caption;

}  // namespace

// Both templates share the id 158 and differ only in caption and control table.
const DialogTemplate kLoggingPageEnglish{158, "Logging", 247, 186, "MS Sans Serif", 8, kStyles, kEnglish};
const DialogTemplate kLoggingPageRussian{158, "Статистика", 247, 186, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
