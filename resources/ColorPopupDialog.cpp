// Template 5100: the colour popup, in English only.
#include "resources/DialogTable.h"

namespace nubo {
namespace {

using namespace style;
constexpr std::uint32_t kCell = Visible | TabStop | OwnerDraw;

// Twenty cells in five rows of four, numbered row by row. With n = id - 5101 the column is n % 4
// and the row n / 4: 5110 gives n = 9, column 1, row 2, at (13, 24). Columns are 12 units apart,
// and so are the rows after the first step of 11. The last button lacks OwnerDraw and spans the
// grid's full width, from 1 to 48.
constexpr ControlTemplate kControls[] = {
    {5101, ControlKind::PushButton, "", 1, 1, 11, 10, kCell},
    {5102, ControlKind::PushButton, "", 13, 1, 11, 10, kCell},
    {5103, ControlKind::PushButton, "", 25, 1, 11, 10, kCell},
    {5104, ControlKind::PushButton, "", 37, 1, 11, 10, kCell},
    {5105, ControlKind::PushButton, "", 1, 12, 11, 10, kCell},
    {5106, ControlKind::PushButton, "", 13, 12, 11, 10, kCell},
    {5107, ControlKind::PushButton, "", 25, 12, 11, 10, kCell},
    {5108, ControlKind::PushButton, "", 37, 12, 11, 10, kCell},
    {5109, ControlKind::PushButton, "", 1, 24, 11, 10, kCell},
    {5110, ControlKind::PushButton, "", 13, 24, 11, 10, kCell},
    {5111, ControlKind::PushButton, "", 25, 24, 11, 10, kCell},
    {5112, ControlKind::PushButton, "", 37, 24, 11, 10, kCell},
    {5113, ControlKind::PushButton, "", 1, 36, 11, 10, kCell},
    {5114, ControlKind::PushButton, "", 13, 36, 11, 10, kCell},
    {5115, ControlKind::PushButton, "", 25, 36, 11, 10, kCell},
    {5116, ControlKind::PushButton, "", 37, 36, 11, 10, kCell},
    {5117, ControlKind::PushButton, "", 1, 48, 11, 10, kCell},
    {5118, ControlKind::PushButton, "", 13, 48, 11, 10, kCell},
    {5119, ControlKind::PushButton, "", 25, 48, 11, 10, kCell},
    {5120, ControlKind::PushButton, "", 37, 48, 11, 10, kCell},
    {5121, ControlKind::PushButton, "Other...", 1, 60, 47, 11, Visible | TabStop},
};

namespace ds = dialog_style;

}  // namespace

// Has no Caption style, which goes with the empty caption. It stands for both languages in the
// lookup table.
const DialogTemplate kColorPopupDialog{5100, "", 49, 73, "MS Sans Serif", 8, ds::Visible | ds::ModalFrame, kControls};

}  // namespace nubo
