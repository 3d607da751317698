/*
 * Checks the built-in pictures by looking them up by id and reading their ARGB pixels. One test
 * compares dimensions and pixel counts, the other makes sure that the tray icons differ and carry
 * their telling colours.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "resources/Pictures.h"

namespace nubo {
namespace {

// Compares the alpha byte too, so a half-transparent red does not count as 0xFFFF0000.
bool Has(const Picture& p, std::uint32_t argb) {
    for (std::uint32_t c : p.argb) {
        if (c == argb) return true;
    }
    return false;
}

TEST(PicturesTest, EveryPictureHasItsSizeAndAllItsPixels) {
    struct Case {
        int id, width, height;
    };
    for (Case c : {Case{128, 16, 16}, {137, 16, 16}, {138, 16, 16}, {139, 16, 16}, {140, 16, 16}, {153, 57, 180}}) {
        const Picture* p = FindPicture(c.id);
        ASSERT_NE(p, nullptr) << c.id;
        EXPECT_EQ(p->width, c.width) << c.id;
        EXPECT_EQ(p->height, c.height) << c.id;
        EXPECT_EQ(p->argb.size(), static_cast<std::size_t>(c.width * c.height)) << c.id;
    }
    // Ids just beside the known ones, and 0, must give null rather than a neighbouring picture.
    for (int id : {0, 127, 129, 136, 141, 152, 154}) EXPECT_EQ(FindPicture(id), nullptr) << id;
}

TEST(PicturesTest, TrayPicturesTellTheirStatesApart) {
    // Equal pixel lists collapse into one entry, so a size of five means that no two icons are the
    // same.
    std::set<std::vector<std::uint32_t>> distinct;
    for (int id : {128, 137, 138, 139, 140}) {
        const Picture* p = FindPicture(id);
        distinct.insert(std::vector<std::uint32_t>(p->argb.begin(), p->argb.end()));
    }
    EXPECT_EQ(distinct.size(), 5u);
    constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF008000;
    EXPECT_TRUE(Has(*FindPicture(137), kRed));    // the cross
    EXPECT_TRUE(Has(*FindPicture(138), kGreen));  // the question mark
    EXPECT_FALSE(Has(*FindPicture(139), kRed));   // nothing wrong while on-line
    EXPECT_TRUE(Has(*FindPicture(140), kRed));    // the prohibition sign
    // Icons keep a transparent surround so the tray's own colour shows through.
    EXPECT_TRUE(Has(*FindPicture(139), 0x00000000));
}

}  // namespace
}  // namespace nubo
