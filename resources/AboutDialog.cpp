// Template 100: the about box.
#include "resources/ControlIds.h"
#include "resources/DialogTable.h"

namespace nubo {
namespace {

namespace about = ctl::about;
using namespace style;
constexpr std::uint32_t kText = Visible;
// OK adds DefaultButton to this set and Help doesn't, so Enter has one default to go to. OwnerDraw
// means the button's look comes from the program's drawing code, not from the system.
constexpr std::uint32_t kButton = Visible | TabStop | OwnerDraw;

// The address static carries an id of its own so that the dialog can fill in the build's address.
constexpr ControlTemplate kEnglish[] = {
    {kNoId, ControlKind::Picture, "#153", 10, 14, 37, 110, Visible | Border},
    {kNoId, ControlKind::GroupBox, "About", 55, 10, 175, 145, Visible},
    {kNoId, ControlKind::Static, "Tarvelo version 1.5", 65, 25, 119, 8, kText | NoPrefix},
    {kNoId, ControlKind::Static, "For more information, see Help, or:", 65, 89, 108, 8, kText},
    {kNoId, ControlKind::Static, "Technical support e-mail:", 65, 130, 80, 8, kText},
    {about::kAddress, ControlKind::Static, "", 70, 140, 68, 8, kText},
    {about::kOk, ControlKind::PushButton, "OK", 185, 130, 35, 14, kButton | DefaultButton},
    {about::kHelp, ControlKind::PushButton, "Help", 170, 210, 50, 14, kButton},
};

// Matches kEnglish entry for entry in ids, kinds and positions; only texts and two widths differ,
// such as 142 units instead of 108 for the longer help line. Code that works by id needs no
// language check, so a control added to one table belongs in the other as well.
constexpr ControlTemplate kRussian[] = {
    {kNoId, ControlKind::Picture, "#153", 10, 14, 37, 110, Visible | Border},
    {kNoId, ControlKind::GroupBox, " О Tarvelo ", 55, 10, 175, 145, Visible},
    {kNoId, ControlKind::Static, "Tarvelo версии 1.5", 65, 25, 119, 8, kText | NoPrefix},
    {kNoId, ControlKind::Static, "Если есть вопросы, смотри Помощь или:", 65, 89, 142, 8, kText},
    {kNoId, ControlKind::Static, "e-mail поддержки:", 65, 130, 60, 8, kText},
    {about::kAddress, ControlKind::Static, "", 70, 140, 68, 8, kText},
    {about::kOk, ControlKind::PushButton, "OK", 185, 130, 35, 14, kButton | DefaultButton},
    {about::kHelp, ControlKind::PushButton, "Помощь", 170, 210, 50, 14, kButton},
};

namespace ds = dialog_style;
constexpr std::uint32_t kStyles = ds::Visible | ds::Caption | ds::SysMenu | ds::Center | ds::ModalFrame;

}  // namespace

// The template refers to its control table through a span, which is valid for the whole run
// because the constexpr array has static storage.
const DialogTemplate kAboutDialogEnglish{100, "About Nubo", 237, 236, "MS Sans Serif", 8, kStyles, kEnglish};
// Carries the same id, 100, as the English one: the lookup compares the English id and then
// returns its partner.
const DialogTemplate kAboutDialogRussian{100, "О Nubo", 237, 236, "MS Sans Serif", 8, kStyles, kRussian};

}  // namespace nubo
