/*
 * Checks that packing a 32-bit number puts its lowest byte first and that unpacking the same four
 * bytes gives the number back. The cases 0x80000000 and 0xFFFFFFFF cover the top bit.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/LittleEndian.h"

namespace nubo {
namespace {

TEST(LittleEndian, LowByteFirstBothWays) {
    struct Case {
        std::uint32_t value;
        std::array<std::uint8_t, 4> bytes;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0}},
        {1, {1, 0, 0, 0}},
        {0x12345678u, {0x78, 0x56, 0x34, 0x12}},
        {0x80000000u, {0, 0, 0, 0x80}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackLe32(c.value), c.bytes) << c.value;
        EXPECT_EQ(UnpackLe32(c.bytes.data()), c.value) << c.value;
    }
}

}  // namespace
}  // namespace nubo
