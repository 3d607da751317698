// Template 102: the main window.
#include "resources/ControlIds.h"
#include "resources/DialogTable.h"

namespace nubo {
namespace {

namespace mw = ctl::main_window;
using namespace style;
constexpr std::uint32_t kText = Visible;
// kMinimize adds DefaultButton, and its id is IDOK, so pressing Enter in a standard dialog
// minimizes the window and doesn't disconnect.
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;

// The texts describe a disconnected state and stand until the program writes real values by id.
// Each bar runs from x = 5 to 65, and its mark at x = 35 is therefore half way along, not at the
// end. Bar and mark are separate controls, so moving one means moving the other: kReceiveBar at y
// = 25 is 6 high, and its mark starts at 31. The entries are not in screen order: Preferences
// comes before Disconnect although it is lower, which matters for Tab if the controls are created
// in table order.
constexpr ControlTemplate kEnglish[] = {
    {mw::kReceivedTotal, ControlKind::Static, "Receiving data: N/A", 5, 15, 170, 8, kText},
    {mw::kReceiveAverage, ControlKind::Static, "Average: N/A", 70, 35, 105, 8, kText},
    {mw::kSendAverage, ControlKind::Static, "Average: N/A", 70, 68, 105, 8, kText},
    {mw::kSentTotal, ControlKind::Static, "Sending data: N/A", 5, 49, 170, 8, kText},
    {mw::kSendRate, ControlKind::Static, "Current: N/A", 70, 60, 105, 8, kText},
    {mw::kReceiveRate, ControlKind::Static, "Current: N/A", 70, 25, 105, 8, kText},
    {mw::kConnectSpeed, ControlKind::Static, "100% (Disconnected)", 25, 81, 150, 8, kText},
    {mw::kMinimize, ControlKind::PushButton, "Minimize", 125, 95, 50, 15, kButton | DefaultButton},
    {mw::kStatus, ControlKind::Static, "Status: Disconnected", 5, 5, 170, 8, kText},
    {mw::kSendAverageBarMark, ControlKind::Frame, "", 35, 76, 1, 5, Visible},
    {mw::kSendBarMark, ControlKind::Frame, "", 35, 65, 1, 5, Visible},
    {mw::kReceiveAverageBarMark, ControlKind::Frame, "", 35, 41, 1, 5, Visible},
    {mw::kReceiveBarMark, ControlKind::Frame, "", 35, 31, 1, 5, Visible},
    {mw::kPreferences, ControlKind::PushButton, "Preferences", 125, 135, 50, 15, kButton},
    {mw::kDisconnect, ControlKind::PushButton, "Disconnect", 125, 115, 50, 15, kButton},
    {mw::kReceiveAverageBar, ControlKind::Progress, "", 5, 35, 60, 6, Visible},
    {mw::kSendAverageBar, ControlKind::Progress, "", 5, 70, 60, 6, Visible},
    {mw::kSendBar, ControlKind::Progress, "", 5, 60, 60, 6, Visible},
    {mw::kReceiveBar, ControlKind::Progress, "", 5, 25, 60, 6, Visible},
    {mw::kGraph, ControlKind::Graph, "", 5, 95, 115, 55, Visible | Sunken},
};

// Every position and size equals its counterpart in kEnglish, and only the texts change. A
// translation must therefore fit the English box, such as the 50 units of a button. Texts that the
// program writes later have the same limits, for example 105 units for a rate.
constexpr ControlTemplate kRussian[] = {
    {mw::kReceivedTotal, ControlKind::Static, "Прием данных: Н/Д", 5, 15, 170, 8, kText},
    {mw::kReceiveAverage, ControlKind::Static, "Средние: Н/Д", 70, 35, 105, 8, kText},
    {mw::kSendAverage, ControlKind::Static, "Средние: Н/Д", 70, 68, 105, 8, kText},
    {mw::kSentTotal, ControlKind::Static, "Передача данных: Н/Д", 5, 49, 170, 8, kText},
    {mw::kSendRate, ControlKind::Static, "Сейчас: Н/Д", 70, 60, 105, 8, kText},
    {mw::kReceiveRate, ControlKind::Static, "Сейчас: Н/Д", 70, 25, 105, 8, kText},
    {mw::kConnectSpeed, ControlKind::Static, "100% (Отключен)", 25, 81, 150, 8, kText},
    {mw::kMinimize, ControlKind::PushButton, "Свернуть", 125, 95, 50, 15, kButton | DefaultButton},
    {mw::kStatus, ControlKind::Static, "Состояние: Отсоединен", 5, 5, 170, 8, kText},
    {mw::kSendAverageBarMark, ControlKind::Frame, "", 35, 76, 1, 5, Visible},
    {mw::kSendBarMark, ControlKind::Frame, "", 35, 65, 1, 5, Visible},
    {mw::kReceiveAverageBarMark, ControlKind::Frame, "", 35, 41, 1, 5, Visible},
    {mw::kReceiveBarMark, ControlKind::Frame, "", 35, 31, 1, 5, Visible},
    {mw::kPreferences, ControlKind::PushButton, "Настройки", 125, 135, 50, 15, kButton},
    {mw::kDisconnect, ControlKind::PushButton, "Отсоед.", 125, 115, 50, 15, kButton},
    {mw::kReceiveAverageBar, ControlKind::Progress, "", 5, 35, 60, 6, Visible},
    {mw::kSendAverageBar, ControlKind::Progress, "", 5, 70, 60, 6, Visible},
    {mw::kSendBar, ControlKind::Progress, "", 5, 60, 60, 6, Visible},
    {mw::kReceiveBar, ControlKind::Progress, "", 5, 25, 60, 6, Visible},
    {mw::kGraph, ControlKind::Graph, "", 5, 95, 115, 55, Visible | Sunken},
};

namespace ds = dialog_style;
// Unlike the property pages, this window carries Visible and so needs no separate step to appear.
// ClipChildren keeps the parent's painting off the areas of its children, which helps against
// flicker when bars and graph are redrawn often.
constexpr std::uint32_t kStyles =
    ds::Visible | ds::ClipChildren | ds::Caption | ds::SysMenu | ds::MinimizeBox | ds::ModalFrame | ds::SystemModal;

}  // namespace

// The size leaves a margin round the controls: the buttons end at x = 125 + 50 = 175 of 182, and
// the graph at y = 95 + 55 = 150 of 157. In pixels that is 273 x 255 by the DluToPixels functions.
const DialogTemplate kMainDialogEnglish{102, "Tarvelo 1.5", 182, 157, "MS Sans Serif", 8, kStyles, kEnglish};
// The caption is the same in both languages, so a window title can't tell which template was used.
const DialogTemplate kMainDialogRussian{102, "Tarvelo 1.5", 182, 157, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
