/*
 * Runs a modal palette that closes on a choice, an OK or a cancel, and keeps the colours and their
 * ages in tables shared by all popups. OnInitDialog places the window and takes the mouse capture,
 * so presses outside also arrive and cancel it. Presses inside go to the child control under the
 * pointer, whose command comes back through OnCommand to Choose or Other. Both end in Choose,
 * which updates the ages and closes with IDOK, leaving the cell index in m_selected for the owner.
 */
#include "controls/ColorPopup.h"

#include <algorithm>

#include "controls/ColorButton.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "platform/WinTypes.h"

namespace nubo {
namespace {

// The twenty static colours of the default palette.
constexpr std::array<Rgb, kColorCellCount> kInitialColors{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
    0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};
// New custom colours thus fill the table from its middle outwards.
constexpr std::array<std::uint8_t, kColorCellCount> kInitialRecency{1,  3,  5,  7,  9,  11, 13, 15, 17, 19,
                                                                    20, 18, 16, 14, 12, 10, 8,  6,  4,  2};

// The two tables run in parallel: recency[i] is the age of the colour in colors[i].
std::array<Rgb, kColorCellCount> colors = kInitialColors;
std::array<std::uint8_t, kColorCellCount> recency = kInitialRecency;

// Right and bottom edges are outside, so a point on the border of two adjoining cells belongs to
// just one.
bool Contains(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

std::array<Rgb, kColorCellCount>& PopupColors() {
    return colors;
}
std::array<std::uint8_t, kColorCellCount>& PopupRecency() {
    return recency;
}

void ResetPopupTables() {
    colors = kInitialColors;
    recency = kInitialRecency;
}

CColorPopup::CColorPopup(Platform& platform, CColorButton& owner) : platform_(platform), owner_(owner) {}

int CColorPopup::DoModal() {
    return platform_.dialogs.DoModal(kColorPopupDialogId, nullptr, *this);
}

// For a button at (1000, 740)-(1060, 765), a 200 x 180 popup and a 1024 x 768 screen, 765 + 180
// passes the bottom, so y becomes 740 - 180 = 560; 1000 + 200 passes the right by 176, so x
// becomes 824.
Point CColorPopup::Placement(const Rect& button, Size size, const Rect& screen) {
    Point p{button.left, button.bottom};
    if (p.y + size.cy > screen.bottom) p.y = button.top - size.cy;
    if (p.x + size.cx > screen.right) p.x -= p.x + size.cx - screen.right;
    return p;
}

bool CColorPopup::OnInitDialog(Window& window) {
    window_ = &window;
    for (int i = 0; i < kColorCellCount; ++i) window.Items().SetControlEvents(kFirstColorCell + i, this);
    const Rect own = window.GetWindowRect();
    const Point p = Placement(owner_.ScreenRect(), Size{own.Width(), own.Height()}, window.GetDesktopRect());
    window.SetWindowPos(ZOrder::Top, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Every click, also outside the popup, comes here.
    window.SetCapture();
    return true;
}

// The null pointer marks the popup as closed; Close, Other and the mouse handlers test it and then
// do nothing.
void CColorPopup::DestroyWindow() {
    window_ = nullptr;
}

void CColorPopup::Close(int result) {
    if (window_ == nullptr) return;
    window_->ReleaseCapture();
    window_->EndDialog(result);
}

// Only cells younger than the chosen one age by a step, which keeps the ages a permutation.
// Choosing a cell of age 3 turns ages 1 and 2 into 2 and 3, leaves 4 to 20 alone and gives the
// chosen cell age 1.
void CColorPopup::Choose(int index) {
    m_selected = index;
    const std::uint8_t age = recency[static_cast<std::size_t>(index)];
    for (std::uint8_t& other : recency) {
        if (other < age) ++other;
    }
    recency[static_cast<std::size_t>(index)] = 1;
    Close(IDOK);
}

void CColorPopup::Other() {
    if (window_ == nullptr) return;
    // The colour dialog needs the mouse for itself. If it is cancelled, the popup takes the
    // capture back and stays open.
    window_->ReleaseCapture();
    Rgb chosen = 0;
    if (!platform_.commonDialogs.ChooseColor(nullptr, 0, chosen)) {
        window_->SetCapture();
        return;
    }
    // Table entries use 24 bits, so the top byte is cleared before comparing. A colour already in
    // the table is reused and not entered twice.
    chosen &= 0xFFFFFF;
    auto found = std::find(colors.begin(), colors.end(), chosen);
    if (found == colors.end()) {
        // One cell always has age 20, so this search finds it. At the start that is index 10; once
        // it is chosen, index 9 ages from 19 to 20 and is next.
        found = colors.begin() + (std::find(recency.begin(), recency.end(), kColorCellCount) - recency.begin());
        *found = chosen;
    }
    Choose(static_cast<int>(found - colors.begin()));
}

void CColorPopup::OnCommand(std::uint32_t id, int /*code*/) {
    // The signed subtraction makes ids below the first cell negative, so the range test rejects
    // them; 5121 gives 20 and falls through to Other.
    const int cell = static_cast<int>(id) - kFirstColorCell;
    if (cell >= 0 && cell < kColorCellCount) return Choose(cell);
    if (id == static_cast<std::uint32_t>(kColorOther)) Other();
}

// Leaves m_selected as it was, so the owner sees the earlier choice, or -1 if there was none.
void CColorPopup::OnOK() {
    Close(IDOK);
}
void CColorPopup::OnCancel() {
    Close(IDCANCEL);
}

// Relies on the cells and the "Other..." button having consecutive ids. Returns 0 when no control
// is hit.
int CColorPopup::ChildAt(Point client, bool all) {
    Controls& items = window_->Items();
    for (int id = kFirstColorCell; id <= kColorOther; ++id) {
        if (!all && !items.IsShown(id)) continue;
        if (Contains(items.GetRect(id), client)) return id;
    }
    return 0;
}

void CColorPopup::OnLButtonDown(Point client) {
    if (window_ == nullptr) return;
    // The window rectangle is in screen pixels, so the client point is converted before the test.
    if (!Contains(window_->GetWindowRect(), window_->ClientToScreen(client))) return Close(IDCANCEL);
    // The pressed cell or button takes the capture and reports its click on release.
    if (const int child = ChildAt(client, false); child != 0) window_->Items().PressButton(child);
}

void CColorPopup::OnLButtonUp(Point client) {
    // Once a pressed child holds the capture, the release is that child's to handle.
    if (window_ == nullptr || !window_->HasCapture()) return;
    if (const int child = ChildAt(client, true); child != 0) window_->Items().PressButton(child);
}

void CColorPopup::DrawItem(const DrawItemInfo& item) {
    const int cell = item.id - kFirstColorCell;
    if (cell < 0 || cell >= kColorCellCount) return;
    // One pixel larger, so the null pen's fill covers the whole cell.
    const Rect r{item.rect.left, item.rect.top, item.rect.right + 1, item.rect.bottom + 1};
    const Pen oldPen = item.surface.SelectPen(Pen{PenStyle::Null, 0, 0});
    const Brush oldBrush = item.surface.SelectBrush(Brush{BrushStyle::Solid, colors[static_cast<std::size_t>(cell)]});
    item.surface.Rectangle(r);
    item.surface.SelectBrush(oldBrush);
    item.surface.SelectPen(oldPen);
}

}  // namespace nubo
