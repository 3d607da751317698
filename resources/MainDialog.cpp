// Template 102: the main window.
#include "resources/DialogTable.h"

namespace nubo {
namespace {

using namespace style;
constexpr std::uint32_t kText = Visible;
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;

constexpr ControlTemplate kEnglish[] = {
    {1019, ControlKind::Static, "Receiving data: N/A", 5, 15, 170, 8, kText},
    {1018, ControlKind::Static, "Average: N/A", 70, 35, 105, 8, kText},
    {1016, ControlKind::Static, "Average: N/A", 70, 68, 105, 8, kText},
    {1015, ControlKind::Static, "Sending data: N/A", 5, 49, 170, 8, kText},
    {1007, ControlKind::Static, "Current: N/A", 70, 60, 105, 8, kText},
    {1006, ControlKind::Static, "Current: N/A", 70, 25, 105, 8, kText},
    {1005, ControlKind::Static, "100% (Disconnected)", 25, 81, 150, 8, kText},
    {1, ControlKind::PushButton, "Minimize", 125, 95, 50, 15, kButton | DefaultButton},
    {1012, ControlKind::Static, "Status: Disconnected", 5, 5, 170, 8, kText},
    {1064, ControlKind::Frame, "", 35, 76, 1, 5, Visible},
    {1063, ControlKind::Frame, "", 35, 65, 1, 5, Visible},
    {1062, ControlKind::Frame, "", 35, 41, 1, 5, Visible},
    {1061, ControlKind::Frame, "", 35, 31, 1, 5, Visible},
    {1010, ControlKind::PushButton, "Preferences", 125, 135, 50, 15, kButton},
    {1000, ControlKind::PushButton, "Disconnect", 125, 115, 50, 15, kButton},
    {1017, ControlKind::Progress, "", 5, 35, 60, 6, Visible},
    {1013, ControlKind::Progress, "", 5, 70, 60, 6, Visible},
    {1011, ControlKind::Progress, "", 5, 60, 60, 6, Visible},
    {1008, ControlKind::Progress, "", 5, 25, 60, 6, Visible},
    {1002, ControlKind::Graph, "", 5, 95, 115, 55, Visible | Sunken},
};

constexpr ControlTemplate kRussian[] = {
    {1019, ControlKind::Static, "Прием данных: Н/Д", 5, 15, 170, 8, kText},
    {1018, ControlKind::Static, "Средние: Н/Д", 70, 35, 105, 8, kText},
    {1016, ControlKind::Static, "Средние: Н/Д", 70, 68, 105, 8, kText},
    {1015, ControlKind::Static, "Передача данных: Н/Д", 5, 49, 170, 8, kText},
    {1007, ControlKind::Static, "Сейчас: Н/Д", 70, 60, 105, 8, kText},
    {1006, ControlKind::Static, "Сейчас: Н/Д", 70, 25, 105, 8, kText},
    {1005, ControlKind::Static, "100% (Отключен)", 25, 81, 150, 8, kText},
    {1, ControlKind::PushButton, "Свернуть", 125, 95, 50, 15, kButton | DefaultButton},
    {1012, ControlKind::Static, "Состояние: Отсоединен", 5, 5, 170, 8, kText},
    {1064, ControlKind::Frame, "", 35, 76, 1, 5, Visible},
    {1063, ControlKind::Frame, "", 35, 65, 1, 5, Visible},
    {1062, ControlKind::Frame, "", 35, 41, 1, 5, Visible},
    {1061, ControlKind::Frame, "", 35, 31, 1, 5, Visible},
    {1010, ControlKind::PushButton, "Настройки", 125, 135, 50, 15, kButton},
    {1000, ControlKind::PushButton, "Отсоед.", 125, 115, 50, 15, kButton},
    {1017, ControlKind::Progress, "", 5, 35, 60, 6, Visible},
    {1013, ControlKind::Progress, "", 5, 70, 60, 6, Visible},
    {1011, ControlKind::Progress, "", 5, 60, 60, 6, Visible},
    {1008, ControlKind::Progress, "", 5, 25, 60, 6, Visible},
    {1002, ControlKind::Graph, "", 5, 95, 115, 55, Visible | Sunken},
};

namespace ds = dialog_style;
constexpr std::uint32_t kStyles =
    ds::Visible | ds::ClipChildren | ds::Caption | ds::SysMenu | ds::MinimizeBox | ds::ModalFrame | ds::SystemModal;

}  // namespace

const DialogTemplate kMainDialogEnglish{102, "Tarvelo 1.5", 182, 157, "MS Sans Serif", 8, kStyles, kEnglish};
const DialogTemplate kMainDialogRussian{102, "Tarvelo 1.5", 182, 157, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
