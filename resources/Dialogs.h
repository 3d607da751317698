#pragma once
// Dialog templates as data: ids, kinds, texts, positions in dialog units and styles.
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "resources/Language.h"

namespace nubo {

enum class ControlKind {
    Static,      // text
    Frame,       // gray frame, no text
    Picture,     // bitmap resource named by its text ("#153")
    PushButton,  // owner-drawn themed push button
    CheckBox,
    RadioButton,
    GroupBox,
    Edit,
    Progress,
    Slider,
    Graph,   // the traffic graph's custom static
    Custom,  // a child the dialog builds itself (for example the property-sheet frame)
};

namespace style {
inline constexpr std::uint32_t Visible = 1u << 0;
inline constexpr std::uint32_t Disabled = 1u << 1;
inline constexpr std::uint32_t TabStop = 1u << 2;
inline constexpr std::uint32_t DefaultButton = 1u << 3;
inline constexpr std::uint32_t OwnerDraw = 1u << 4;
inline constexpr std::uint32_t Sunken = 1u << 5;
inline constexpr std::uint32_t Border = 1u << 6;
inline constexpr std::uint32_t NoPrefix = 1u << 7;
inline constexpr std::uint32_t Group = 1u << 8;
inline constexpr std::uint32_t ReadOnly = 1u << 9;
inline constexpr std::uint32_t AutoHScroll = 1u << 10;
}  // namespace style

namespace dialog_style {
inline constexpr std::uint32_t Visible = 1u << 0;
inline constexpr std::uint32_t Caption = 1u << 1;
inline constexpr std::uint32_t SysMenu = 1u << 2;
inline constexpr std::uint32_t MinimizeBox = 1u << 3;
inline constexpr std::uint32_t ModalFrame = 1u << 4;
inline constexpr std::uint32_t Center = 1u << 5;
inline constexpr std::uint32_t SystemModal = 1u << 6;
inline constexpr std::uint32_t ClipChildren = 1u << 7;
inline constexpr std::uint32_t Child = 1u << 8;  // a property page
}  // namespace dialog_style

inline constexpr int kNoId = -1;

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text;
    int x, y, cx, cy;  // dialog units
    std::uint32_t styles;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int cx, cy;  // dialog units
    std::string_view fontFace;
    int fontPoints;
    std::uint32_t styles;
    std::span<const ControlTemplate> controls;
};

// Template `id` in `language`; nullptr when there is none.
const DialogTemplate* FindDialogTemplate(int id, Language language);

// Dialog units to pixels, by the fixed factors of the skin format: the product in double precision,
// truncated toward zero. A product beyond the 32-bit range stops at its end instead of overflowing.
constexpr int ScaleDialogUnits(int dlu, double factor) {
    const double pixels = dlu * factor;
    if (pixels >= 2147483647.0) return std::numeric_limits<int>::max();
    if (pixels <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(pixels);
}
constexpr int DluToPixelsX(int dlu) {
    return ScaleDialogUnits(dlu, 1.5);
}
constexpr int DluToPixelsY(int dlu) {
    return ScaleDialogUnits(dlu, 1.63);
}

}  // namespace nubo
