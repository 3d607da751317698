// Template 154: the preferences dialog, a frame that marks where the property sheet goes.
#include "resources/ControlIds.h"
#include "resources/DialogTable.h"

namespace nubo {
namespace {

namespace prefs = ctl::prefs;
using namespace style;
// CPrefsDlg attaches a themed button to each control with this style.
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;

// The frame ends at 7 + 198 = 205, above the button row at 214. CPrefsDlg::OnInitDialog reads its
// rectangle to place the sheet, so moving the frame moves the pages.
constexpr ControlTemplate kEnglish[] = {
    {prefs::kOk, ControlKind::PushButton, "OK", 88, 214, 50, 14, kButton | DefaultButton},
    {prefs::kCancel, ControlKind::PushButton, "Cancel", 148, 214, 50, 14, kButton},
    {prefs::kSheetFrame, ControlKind::Frame, "", 7, 7, 253, 198, Visible},
    {prefs::kHelp, ControlKind::PushButton, "Help", 208, 214, 50, 14, kButton},
};

// Ids and rectangles must match the English table, since the dialog code finds its controls by id
// in either language.
constexpr ControlTemplate kRussian[] = {
    {prefs::kOk, ControlKind::PushButton, "OK", 88, 214, 50, 14, kButton | DefaultButton},
    {prefs::kCancel, ControlKind::PushButton, "Отмена", 148, 214, 50, 14, kButton},
    {prefs::kSheetFrame, ControlKind::Frame, "", 7, 7, 253, 198, Visible},
    {prefs::kHelp, ControlKind::PushButton, "Помощь", 208, 214, 50, 14, kButton},
};

namespace ds = dialog_style;
constexpr std::uint32_t kStyles = ds::Visible | ds::Caption | ds::SysMenu | ds::ModalFrame;

}  // namespace

// Both templates carry id 154, the kPrefsDialogId that DoModal passes, so the id alone does not
// tell the languages apart.
const DialogTemplate kPrefsDialogEnglish{154, "Preferences", 265, 234, "MS Sans Serif", 8, kStyles, kEnglish};
const DialogTemplate kPrefsDialogRussian{154, "Настройки", 265, 234, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
