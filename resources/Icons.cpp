// The 16 x 16 icons, drawn as text: one character a pixel, with the palette below.
#include <array>
#include <string_view>

#include "resources/PictureData.h"

namespace nubo {
namespace {

constexpr int kSide = 16;
using Rows = std::array<std::string_view, kSide>;

std::uint32_t PaletteColor(char c) {
    switch (c) {
        case 'k':
            return 0xFF000000;  // black
        case 'g':
            return 0xFF808080;  // gray
        case 'l':
            return 0xFFC0C0C0;  // light gray
        case 'w':
            return 0xFFFFFFFF;  // white
        case 'b':
            return 0xFF000080;  // navy
        case 'B':
            return 0xFF0000FF;  // blue
        case 'r':
            return 0xFFFF0000;  // red
        case 'G':
            return 0xFF00FF00;  // green
        case 'd':
            return 0xFF008000;  // dark green
        case 'y':
            return 0xFFFFFF00;  // yellow
        default:
            return 0x00000000;  // transparent
    }
}

// clang-format off
// The main icon: a monitor showing a receive and a send line.
constexpr Rows kMain{
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kllllllllllllk.",
    ".klbbbbbbbbbblk.",
    ".klbbbbbbbbGblk.",
    ".klbbbbbbbGbblk.",
    ".klbbGbbbGbbblk.",
    ".klbGbGbGbbbrlk.",
    ".klGbbbGbbbrblk.",
    ".klbrrbbbbrbblk.",
    ".klrbbrrrrbbblk.",
    ".kllllllllllllk.",
    ".kkkkkkkkkkkkkk.",
    "......kllk......",
    "...kkkkkkkkkk...",
    "...kggggggggk...",
};

// Two computers joined by a cable.
constexpr Rows kOnline{
    "kkkkkkk.........",
    "kBBBBBk.........",
    "kBwBBBk.........",
    "kBBBBBk.........",
    "kkkkkkk.........",
    "..klk...........",
    ".kkkkk..........",
    "...y............",
    "...y.....kkkkkkk",
    "...y.....kBBBBBk",
    "...y.....kBwBBBk",
    "...y.....kBBBBBk",
    "...y.....kkkkkkk",
    "...y.......klk..",
    "...yyyyyyykkkkk.",
    "................",
};

// The cable cut, a red cross between its ends.
constexpr Rows kOffline{
    "kkkkkkk.........",
    "kbbbbbk.........",
    "kbbbbbk.........",
    "kbbbbbk.........",
    "kkkkkkk.........",
    "..klk...........",
    ".kkkkk..........",
    "...g............",
    "...g.....kkkkkkk",
    "...g.r...kbbbbbk",
    "...g..r.rkbbbbbk",
    "...g...r.kbbbbbk",
    "...g..r.rkkkkkkk",
    "...g.r...r.klk..",
    "...gg.....kkkkk.",
    "................",
};

// Still being set up: a green question mark over the two computers.
constexpr Rows kConnecting{
    "kkkkkkk...ddd...",
    "kbbbbbk..d...d..",
    "kbbbbbk......d..",
    "kbbbbbk.....d...",
    "kkkkkkk....d....",
    "..klk...........",
    ".kkkkk.....d....",
    "...g............",
    "...g.....kkkkkkk",
    "...g.....kbbbbbk",
    "...g.....kbbbbbk",
    "...g.....kbbbbbk",
    "...g.....kkkkkkk",
    "...g.......klk..",
    "...g.g.g.gkkkkk.",
    "................",
};

// clang-format on

struct Icon {
    std::array<std::uint32_t, kSide * kSide> pixels{};
    Picture picture{kSide, kSide, {}};
};

void Decode(const Rows& rows, Icon& icon) {
    for (int y = 0; y < kSide; ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < kSide; ++x) {
            const char c = static_cast<std::size_t>(x) < row.size() ? row[static_cast<std::size_t>(x)] : '.';
            icon.pixels[static_cast<std::size_t>(y * kSide + x)] = PaletteColor(c);
        }
    }
    icon.picture.argb = icon.pixels;
}

// The prohibition sign: a red ring with a bar from top left to bottom right, over the computers.
void AddProhibition(Icon& icon) {
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double dx = x - 7.5;
            const double dy = y - 7.5;
            const double d2 = dx * dx + dy * dy;
            const bool ring = d2 >= 5.6 * 5.6 && d2 <= 7.6 * 7.6;
            const bool bar = d2 < 6.0 * 6.0 && (x - y <= 1 && y - x <= 1);
            if (ring || bar) icon.pixels[static_cast<std::size_t>(y * kSide + x)] = PaletteColor('r');
        }
    }
}

struct IconSet {
    IconSet() {
        Decode(kMain, main);
        Decode(kOffline, offline);
        Decode(kConnecting, connecting);
        Decode(kOnline, online);
        Decode(kOnline, suspended);
        AddProhibition(suspended);
    }
    Icon main, offline, connecting, online, suspended;
};

}  // namespace

const Picture* FindIcon(int id) {
    static const IconSet icons;
    switch (id) {
        case 128:
            return &icons.main.picture;
        case 137:
            return &icons.offline.picture;
        case 138:
            return &icons.connecting.picture;
        case 139:
            return &icons.online.picture;
        case 140:
            return &icons.suspended.picture;
        default:
            return nullptr;
    }
}

}  // namespace nubo
