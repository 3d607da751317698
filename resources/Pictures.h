#pragma once
// The program's pictures: icons 128 and 137-140 (16 x 16) and the banner bitmap 153 (57 x 180).
#include <cstdint>
#include <span>

namespace nubo {

struct Picture {
    int width = 0;
    int height = 0;
    std::span<const std::uint32_t> argb;  // row by row from the top, 0xAARRGGBB
};

// The picture with resource id `id`, or nullptr when there is none.
const Picture* FindPicture(int id);

}  // namespace nubo
