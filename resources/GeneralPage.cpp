// Template 155: the General page of the preferences.
#include "resources/ControlIds.h"
#include "resources/DialogTable.h"

namespace nubo {
namespace {

namespace general = ctl::general;
using namespace style;
constexpr std::uint32_t kCheck = Visible | TabStop;
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;
// A sound file's path may be wider than the 150-unit field; AutoHScroll lets it scroll while
// typing.
constexpr std::uint32_t kEdit = Visible | TabStop | Border | AutoHScroll;

// Each sound check box is followed by the edit and the Browse button that belong to it. Those four
// start disabled, in step with check boxes that are not yet ticked, and need code to enable them.
// Some ids return on other pages, such as 1052, which is kDisconnectBrowse here and kSkinBrowse on
// the Appearance page, so they mean something only within this template.
constexpr ControlTemplate kEnglish[] = {
    {general::kAutoOpen, ControlKind::CheckBox, "Open/close window on (dis)connect", 10, 10, 130, 10, kCheck},
    {general::kSoundOnConnect, ControlKind::CheckBox, "Play sound on connect", 10, 31, 89, 10, kCheck},
    {general::kConnectFile, ControlKind::Edit, "", 20, 44, 150, 14, kEdit | Disabled},
    {general::kConnectBrowse, ControlKind::PushButton, "Browse...", 180, 45, 50, 14, kButton | Disabled},
    {general::kSoundOnDisconnect, ControlKind::CheckBox, "Play sound on disconnect", 10, 71, 97, 10, kCheck},
    {general::kDisconnectFile, ControlKind::Edit, "", 20, 84, 150, 14, kEdit | Disabled},
    {general::kDisconnectBrowse, ControlKind::PushButton, "Browse...", 180, 85, 50, 14, kButton | Disabled},
    {general::kMinimizeToTray, ControlKind::CheckBox, "Minimize to tray", 10, 111, 64, 10, kCheck},
    {general::kRunOnStartup, ControlKind::CheckBox, "Run on Windows startup", 10, 130, 94, 10, kCheck},
    {general::kAdvancedMenu, ControlKind::CheckBox, "Advanced menu", 10, 150, 70, 10, kCheck},
};

// Keeps the ids, order and positions of kEnglish, so the page's code can serve both languages.
// Only the check boxes are translated and widened: the first takes 180 units instead of 130 and
// ends at 190, still inside the page's 247. A new text needs its width checked in the same way,
// because nothing here measures it.
constexpr ControlTemplate kRussian[] = {
    {general::kAutoOpen, ControlKind::CheckBox, "[С/раз]вертывать окно Nubo при [от]соединении", 10, 10, 180, 10,
     kCheck},
    {general::kSoundOnConnect, ControlKind::CheckBox, "Проигрывать звук при соединении", 10, 31, 135, 10, kCheck},
    {general::kConnectFile, ControlKind::Edit, "", 20, 44, 150, 14, kEdit | Disabled},
    {general::kConnectBrowse, ControlKind::PushButton, "Browse...", 180, 45, 50, 14, kButton | Disabled},
    {general::kSoundOnDisconnect, ControlKind::CheckBox, "Проигрывать звук при отсоединении", 10, 71, 142, 10, kCheck},
    {general::kDisconnectFile, ControlKind::Edit, "", 20, 84, 150, 14, kEdit | Disabled},
    {general::kDisconnectBrowse, ControlKind::PushButton, "Browse...", 180, 85, 50, 14, kButton | Disabled},
    {general::kMinimizeToTray, ControlKind::CheckBox, "Сворачиваться в трей", 10, 111, 91, 10, kCheck},
    {general::kRunOnStartup, ControlKind::CheckBox, "Запускаться вместе с системой", 10, 130, 127, 10, kCheck},
    {general::kAdvancedMenu, ControlKind::CheckBox, "Сложное (большое) меню", 10, 150, 110, 10, kCheck},
};

namespace ds = dialog_style;
// Child marks a property page, and without Visible the page stays hidden until its host shows it.
constexpr std::uint32_t kStyles = ds::Child | ds::Caption;

}  // namespace

// In pixels, DluToPixelsX makes 247 units 370 (370.5 truncated) and DluToPixelsY makes 186 units
// 303.
const DialogTemplate kGeneralPageEnglish{155, "General", 247, 186, "MS Sans Serif", 8, kStyles, kEnglish};
const DialogTemplate kGeneralPageRussian{155, "Общие", 247, 186, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
