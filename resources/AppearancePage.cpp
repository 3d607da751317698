// Template 156: the Appearance page of the preferences. The colour and font controls stay hidden.
#include "resources/ControlIds.h"
#include "resources/DialogTable.h"

namespace nubo {
namespace {

namespace appearance = ctl::appearance;
using namespace style;
// Group is added on kFullView to open the radio group and on kAlwaysOnTop to end it. The two radio
// buttons between them carry Visible alone, following the Win32 custom that Tab enters a group
// once and the arrow keys move inside it.
constexpr std::uint32_t kCheck = Visible | TabStop;
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;
// Leaving out the Visible bit is what hides these buttons. The group box and the statics that
// belong to them use a style of 0 for the same effect, and kSelectFont spells out the same two
// bits itself.
constexpr std::uint32_t kColorButton = TabStop | OwnerDraw;  // never visible
// Used for the skin file name; with AutoHScroll a path wider than the 135-unit field scrolls
// sideways instead of stopping the typing.
constexpr std::uint32_t kEdit = Visible | TabStop | Border | AutoHScroll;

// Ids are unique only inside one template: kSkinFile is 1048, which is also the log file's edit on
// the Logging page, so a control must be looked up in its own page's window. The texts "Button1"
// and "Button2" each occur twice, which leaves the id as the only way to tell the colour buttons
// apart. kHideUnderMouse, kSkinBrowse and kSkinFile start disabled and take no input until code
// enables them.
constexpr ControlTemplate kEnglish[] = {
    {appearance::kFullView, ControlKind::RadioButton, "Full view", 20, 25, 43, 10, kCheck | Group},
    {appearance::kGeneralView, ControlKind::RadioButton, "General view (without graph)", 20, 40, 106, 10, Visible},
    {appearance::kFromFile, ControlKind::RadioButton, "From file", 20, 55, 42, 10, Visible},
    {appearance::kAlwaysOnTop, ControlKind::CheckBox, "Always on top", 10, 110, 60, 10, kCheck | Group},
    {appearance::kHideUnderMouse, ControlKind::CheckBox, "Hide under mouse", 10, 131, 73, 10, kCheck | Disabled},
    {kNoId, ControlKind::GroupBox, "Nubo window style", 10, 10, 225, 85, Visible},
    {appearance::kColorButtons[0], ControlKind::PushButton, "Button1", 210, 120, 30, 14, kColorButton},
    {appearance::kColorButtons[1], ControlKind::PushButton, "Button2", 210, 135, 30, 14, kColorButton},
    {kNoId, ControlKind::GroupBox, "Graph colors", 140, 110, 105, 75, 0},
    {kNoId, ControlKind::Static, "Current send", 145, 120, 41, 8, 0},
    {kNoId, ControlKind::Static, "Current receive", 145, 130, 49, 8, 0},
    {appearance::kColorButtons[2], ControlKind::PushButton, "Button1", 210, 150, 30, 14, kColorButton},
    {appearance::kColorButtons[3], ControlKind::PushButton, "Button2", 210, 165, 30, 14, kColorButton},
    {kNoId, ControlKind::Static, "Average send", 145, 140, 45, 8, 0},
    {kNoId, ControlKind::Static, "Average receive", 145, 150, 53, 8, 0},
    {appearance::kSelectFont, ControlKind::PushButton, "Select font...", 10, 151, 90, 14, TabStop | OwnerDraw},
    {appearance::kSkinBrowse, ControlKind::PushButton, "Browse...", 175, 70, 50, 15, kButton | Disabled},
    {appearance::kSkinFile, ControlKind::Edit, "", 30, 70, 135, 14, kEdit | Disabled},
};

// Same order, ids and positions as kEnglish. The window style group and the two check boxes are
// translated, with widths to suit, such as 96 units instead of 43 for kFullView; the remaining
// texts stay in English.
constexpr ControlTemplate kRussian[] = {
    {appearance::kFullView, ControlKind::RadioButton, "Полный (по умолчанию)", 20, 25, 96, 10, kCheck | Group},
    {appearance::kGeneralView, ControlKind::RadioButton, "Без графика", 20, 40, 59, 10, Visible},
    {appearance::kFromFile, ControlKind::RadioButton, "Загрузить из файла", 20, 55, 84, 10, Visible},
    {appearance::kAlwaysOnTop, ControlKind::CheckBox, "Поверх всех окон", 10, 110, 76, 10, kCheck | Group},
    {appearance::kHideUnderMouse, ControlKind::CheckBox, "Прятать под мышью", 10, 131, 85, 10, kCheck | Disabled},
    {kNoId, ControlKind::GroupBox, "Стиль окна Nubo ", 10, 10, 225, 85, Visible},
    {appearance::kColorButtons[0], ControlKind::PushButton, "Button1", 210, 120, 30, 14, kColorButton},
    {appearance::kColorButtons[1], ControlKind::PushButton, "Button2", 210, 135, 30, 14, kColorButton},
    {kNoId, ControlKind::GroupBox, "Graph colors", 140, 110, 105, 75, 0},
    {kNoId, ControlKind::Static, "Current send", 145, 120, 41, 8, 0},
    {kNoId, ControlKind::Static, "Current receive", 145, 130, 49, 8, 0},
    {appearance::kColorButtons[2], ControlKind::PushButton, "Button1", 210, 150, 30, 14, kColorButton},
    {appearance::kColorButtons[3], ControlKind::PushButton, "Button2", 210, 165, 30, 14, kColorButton},
    {kNoId, ControlKind::Static, "Average send", 145, 140, 45, 8, 0},
    {kNoId, ControlKind::Static, "Average receive", 145, 150, 53, 8, 0},
    {appearance::kSelectFont, ControlKind::PushButton, "Select font...", 10, 151, 90, 14, TabStop | OwnerDraw},
    {appearance::kSkinBrowse, ControlKind::PushButton, "Browse...", 175, 70, 50, 15, kButton | Disabled},
    {appearance::kSkinFile, ControlKind::Edit, "", 30, 70, 135, 14, kEdit | Disabled},
};

namespace ds = dialog_style;
// Visible is absent, so the template alone doesn't show the page; whatever hosts it has to.
constexpr std::uint32_t kStyles = ds::Child | ds::Caption;

}  // namespace

// The size equals that of the General and Logging pages, so they fill the same area. The lowest
// and rightmost control, the "Graph colors" box, ends at 140 + 105 = 245 and 110 + 75 = 185, just
// inside 247 x 186.
const DialogTemplate kAppearancePageEnglish{156, "Appearance", 247, 186, "MS Sans Serif", 8, kStyles, kEnglish};
const DialogTemplate kAppearancePageRussian{156, "Внешность", 247, 186, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
