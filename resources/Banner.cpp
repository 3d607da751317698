// Bitmap 153: a 57 x 180 banner, dark blue fading to light blue, with "NUBO 1.5" reading upwards
// in large letters of a 5 x 7 pixel font.
#include <array>
#include <string_view>

#include "resources/PictureData.h"

namespace nubo {
namespace {

constexpr int kWidth = 57;
constexpr int kHeight = 180;
// Each font pixel becomes a 3 x 3 block, so a 5 x 7 letter covers 15 x 21 pixels.
constexpr int kScale = 3;
// Every character used here needs a case in GlyphOf, or it comes out blank.
constexpr std::string_view kText = "NUBO 1.5";

using Glyph = std::array<std::string_view, 7>;

// Gives seven rows from top to bottom, five characters each, with 'X' for a set pixel. The space
// in kText has no case and takes the default, an empty glyph that still uses up its width.
Glyph GlyphOf(char c) {
    switch (c) {
        case 'N':
            return {"X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"};
        case 'U':
            return {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."};
        case 'B':
            return {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."};
        case 'O':
            return {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."};
        case '1':
            return {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."};
        case '.':
            return {".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."};
        case '5':
            return {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."};
        default:
            return {".....", ".....", ".....", ".....", ".....", ".....", "....."};
    }
}

// Alpha is fixed at 255, fully opaque. The parts are shifted without masking, so each must lie in
// 0 to 255 or it would spill into its neighbour.
std::uint32_t Argb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

struct BannerImage {
    BannerImage() {
        for (int y = 0; y < kHeight; ++y) {
            // Multiplying before dividing matters, since y / kHeight alone is 0 in every row. Row
            // 0 gives (0, 32, 128), row 90 gives (32, 80, 191) and row 179 gives (63, 127, 254).
            const std::uint32_t shade = Argb(64 * y / kHeight, 32 + 96 * y / kHeight, 128 + 127 * y / kHeight);
            for (int x = 0; x < kWidth; ++x) pixels[static_cast<std::size_t>(y * kWidth + x)] = shade;
        }
        // Turned a quarter to the left: the letters' tops face the left edge, the text starts at the bottom.
        const int length = (static_cast<int>(kText.size()) * 6 - 1) * kScale;
        // The letters' height lies across the banner: (57 - 21) / 2 = 18, so they cover columns 18
        // to 38.
        const int left = (kWidth - 7 * kScale) / 2;
        // Eight characters of six columns, less the last gap, make 47 * 3 = 141 pixels. The text
        // therefore starts at row 179 - 19 = 160 and climbs to row 20.
        const int bottom = kHeight - 1 - (kHeight - length) / 2;
        // A dark shadow one pixel right and down first, then the white letters over it.
        for (int pass = 0; pass < 2; ++pass) {
            const int shift = pass == 0 ? 1 : 0;
            const std::uint32_t color = pass == 0 ? Argb(0, 0, 64) : Argb(255, 255, 255);
            for (std::size_t i = 0; i < kText.size(); ++i) {
                const Glyph glyph = GlyphOf(kText[i]);
                for (int gy = 0; gy < 7; ++gy) {
                    for (int gx = 0; gx < 5; ++gx) {
                        if (glyph[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] != 'X') continue;
                        for (int a = 0; a < kScale; ++a) {
                            for (int b = 0; b < kScale; ++b) {
                                // Distance from the start of the text. Six columns a character
                                // leave one blank column between letters: the 'U' at index 1
                                // starts at 6 * 3 = 18, which is row 142.
                                const int along = (static_cast<int>(i) * 6 + gx) * kScale + a;
                                // The quarter turn happens here: a glyph's row moves x to the
                                // right, while its column moves y upwards.
                                Plot(left + gy * kScale + b + shift, bottom - along + shift, color);
                            }
                        }
                    }
                }
            }
        }
        picture.argb = pixels;
    }
    void Plot(int x, int y, std::uint32_t color) {
        // Clips to the image, so a longer text or a larger scale is cut off at the edge instead of
        // writing outside the array.
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels[static_cast<std::size_t>(y * kWidth + x)] = color;
    }

    std::array<std::uint32_t, kWidth * kHeight> pixels{};
    Picture picture{kWidth, kHeight, {}};
};

}  // namespace

const Picture& Banner() {
    // Drawn on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const BannerImage banner;
    return banner.picture;
}

}  // namespace nubo
