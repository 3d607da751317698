// Template 155: the General page of the preferences.
#include "resources/DialogTable.h"

namespace nubo {
namespace {

using namespace style;
constexpr std::uint32_t kCheck = Visible | TabStop;
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;
constexpr std::uint32_t kEdit = Visible | TabStop | Border | AutoHScroll;

constexpr ControlTemplate kEnglish[] = {
    {1044, ControlKind::CheckBox, "Open/close window on (dis)connect", 10, 10, 130, 10, kCheck},
    {1047, ControlKind::CheckBox, "Play sound on connect", 10, 31, 89, 10, kCheck},
    {1048, ControlKind::Edit, "", 20, 44, 150, 14, kEdit | Disabled},
    {1049, ControlKind::PushButton, "Browse...", 180, 45, 50, 14, kButton | Disabled},
    {1050, ControlKind::CheckBox, "Play sound on disconnect", 10, 71, 97, 10, kCheck},
    {1051, ControlKind::Edit, "", 20, 84, 150, 14, kEdit | Disabled},
    {1052, ControlKind::PushButton, "Browse...", 180, 85, 50, 14, kButton | Disabled},
    {1056, ControlKind::CheckBox, "Minimize to tray", 10, 111, 64, 10, kCheck},
    {1059, ControlKind::CheckBox, "Run on Windows startup", 10, 130, 94, 10, kCheck},
    {1075, ControlKind::CheckBox, "Advanced menu", 10, 150, 70, 10, kCheck},
};

constexpr ControlTemplate kRussian[] = {
    {1044, ControlKind::CheckBox, "[С/раз]вертывать окно Nubo при [от]соединении", 10, 10, 180, 10, kCheck},
    {1047, ControlKind::CheckBox, "Проигрывать звук при соединении", 10, 31, 135, 10, kCheck},
    {1048, ControlKind::Edit, "", 20, 44, 150, 14, kEdit | Disabled},
    {1049, ControlKind::PushButton, "Browse...", 180, 45, 50, 14, kButton | Disabled},
    {1050, ControlKind::CheckBox, "Проигрывать звук при отсоединении", 10, 71, 142, 10, kCheck},
    {1051, ControlKind::Edit, "", 20, 84, 150, 14, kEdit | Disabled},
    {1052, ControlKind::PushButton, "Browse...", 180, 85, 50, 14, kButton | Disabled},
    {1056, ControlKind::CheckBox, "Сворачиваться в трей", 10, 111, 91, 10, kCheck},
    {1059, ControlKind::CheckBox, "Запускаться вместе с системой", 10, 130, 127, 10, kCheck},
    {1075, ControlKind::CheckBox, "Сложное (большое) меню", 10, 150, 110, 10, kCheck},
};

namespace ds = dialog_style;
constexpr std::uint32_t kStyles = ds::Child | ds::Caption;

}  // namespace

const DialogTemplate kGeneralPageEnglish{155, "General", 247, 186, "MS Sans Serif", 8, kStyles, kEnglish};
const DialogTemplate kGeneralPageRussian{155, "Общие", 247, 186, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
