#pragma once
// The colour popup of template 5100: twenty cells and "Other...", remembering for the whole run
// which cells were chosen last, so that a custom colour replaces the least recently chosen one.
#include <array>
#include <cstdint>

#include "platform/Controls.h"
#include "platform/DialogEvents.h"
#include "platform/Geometry.h"
#include "platform/Surface.h"

namespace nubo {

class CColorButton;
struct Platform;
class Window;

inline constexpr int kColorPopupDialogId = 5100;
inline constexpr int kFirstColorCell = 5101;
inline constexpr int kColorCellCount = 20;
inline constexpr int kColorOther = 5121;

// Shared by every popup of the program for the whole run; never stored.
std::array<Rgb, kColorCellCount>& PopupColors();
// Age of each cell: 1 is the latest choice, 20 the oldest; always a permutation of 1 to 20.
std::array<std::uint8_t, kColorCellCount>& PopupRecency();
// Both tables as at the start of the program.
void ResetPopupTables();

class CColorPopup : public DialogEvents, public ControlEvents {
public:
    CColorPopup(Platform& platform, CColorButton& owner);
    ~CColorPopup() override = default;
    CColorPopup(const CColorPopup&) = delete;
    CColorPopup& operator=(const CColorPopup&) = delete;

    // Runs the popup modally, without a parent window; returns IDOK or IDCANCEL.
    int DoModal();

    bool OnInitDialog(Window& window) override;
    void DestroyWindow() override;
    void OnCommand(std::uint32_t id, int code) override;
    void OnOK() override;
    void OnCancel() override;
    void OnLButtonDown(Point client) override;
    void OnLButtonUp(Point client) override;
    void DrawItem(const DrawItemInfo& item) override;

    // Top-left corner of a popup of `size` for an owner button at `button` (screen pixels): under
    // the button, above it when it would leave the screen at the bottom, shifted left at the right.
    static Point Placement(const Rect& button, Size size, const Rect& screen);

    // The cell chosen last; -1 before the first choice.
    int m_selected = -1;

private:
    void Close(int result);
    void Choose(int index);
    void Other();
    // The control under a client point; hidden and disabled ones count only when asked.
    int ChildAt(Point client, bool all);

    Platform& platform_;
    CColorButton& owner_;
    Window* window_ = nullptr;
};

}  // namespace nubo
